#pragma once
// ScratchVariable : ScratchElement. A reporter block: a rounded or hexagonal value block that
// sits in a typed slot of another block.
#include <vector>

#include "blocks/elements/ScratchDrag.h"
#include "blocks/elements/ScratchElement.h"
#include "engine/ui/EventHandlers.h"

class ScratchVariableConnector;

class ScratchVariable : public ScratchElement,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
  static constexpr float NearestLimit = ScratchDrag::NearestLimit;

  // Flags: what a reporter gives, or what a slot accepts.
  enum Type : int { None = 0, Number = 1, Boolean = 2, String = 4 };

  Type type = None;

  // Sets the horizontal padding from the first and last part (boolean: 10 beside a boolean
  // field, 40 beside a drop-down; number: 8 beside a number field).
  void Build() override;

  // The slot holding it: the nearest value connector on its own object or above.
  ScratchVariableConnector* parent() const;

  // Dragging: a grey copy previews the empty slot of its type it would go into; let go, it is
  // plugged in there, or lies free, or is deleted over the palette's bin.
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // The empty slot of its type within reach; null for none.
  ScratchVariableConnector* FindPlace() const;
  // Takes the preview out of its slot.
  void PlaceholderDisconnect();
  ScratchVariable* placeholder() const { return placeholder_.Get(); }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  ScratchDrag drag_;
  engine::Ref<ScratchVariable> placeholder_;
  std::vector<engine::Ref<ScratchVariableConnector>> anotherConnectors_;
  engine::Ref<ScratchVariableConnector> lastConnector_, sameConnector_;
};
