#pragma once
// ObjectCreator (component): a dock or palette item that makes a new editor element when it is
// dragged out, puts it on the root canvas with its middle under the finger (or over its picture,
// below) and hands it the rest of the drag. The element's own drop handlers (the toolkit's names,
// "OnPointerDown" ... "OnEndDrag") decide where it lands. Serves the state-machine dock, the block
// palette and the flow dock.
//
// In vertical-drag mode (items in a sideways scrolling list) an element is made only once the drag
// has moved CreateDistance / 5 pixels vertically, and never once it has moved CreateDistance
// sideways first: that drag scrolls the list through the item's PassDrag instead.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "link/ModuleType.h"

class PassDrag;

// A part of an element that takes the item's element index when the element is made: the
// editors' action and trigger tiles and flow nodes. The first part of each role in the new tree
// takes it, before the tree wakes, so the element's own set-up reads it.
class IDockElement {
public:
  virtual ~IDockElement() = default;
  virtual std::string_view dockRole() const = 0;  // "action", "trigger", "flow action", ...
  virtual void TakeElementIndex(int index) = 0;
};

class ObjectCreator : public engine::Component,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
  engine::Template templ;                          // what is built when no instantiateFunc is set
  std::function<engine::GameObject*()> instantiateFunc;  // makes the element instead (block palette)
  bool verticalDragEvent = false;
  std::uint64_t requirement = 0;  // handed to the element's ModuleRequirement
  ModuleType moduleType = ModuleType::None;
  int elementIndex = 0;           // the module index or entry number of what is made
  float CreateDistance = 40;      // pixels
  // What the item shows of the element it makes, when that is not the item itself (the block
  // palette draws its block inside a larger cell): a new element starts over it, corner on
  // corner and as large, so that the point the finger took is the same point of the element.
  engine::Ref<engine::GameObject> picture;

  // The element made last while it still exists. Setting null forgets it; other values are ignored.
  engine::GameObject* LastCreated() const { return lastCreated_.Get(); }
  void SetLastCreated(engine::GameObject* value);
  // The element being dragged out right now, or null.
  engine::GameObject* inHand() const { return inHand_.Get(); }

  // Raised after every drop of a new element; the code workspace stops a running program on it.
  static engine::Event<>& ElementDropped();

  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

protected:
  // Takes the item's module data from a ModuleVisible beside it.
  void Awake() override;

private:
  void PointerDown(engine::PointerEventData& e);
  void PointerUp(engine::PointerEventData& e);
  engine::GameObject* Make();
  void HandDataTo(engine::GameObject* root) const;
  PassDrag* passDrag() const;

  engine::Ref<engine::GameObject> inHand_;
  engine::Ref<engine::GameObject> lastCreated_;
  bool neverCreate_ = false;
};
