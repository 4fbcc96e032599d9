#pragma once
// ComponentCreator : engine::Component. One entry of the component menu: a drag of CreateDistance
// along its creating direction (sideways out of a vertical menu) makes its control under the
// finger, which then follows the finger onto the grid; a drag across it scrolls the menu instead.
// An entry that does not wait for a drag (allowClick false) creates as soon as it is touched. An
// entry has at most one control on the grid and hides from the menu while it has.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "live/MenuEntries.h"
#include "live/ZukiComponent.h"

class Grid;

struct ComponentCreatorDef {
  MenuEntry entry{};
  engine::Ref<Grid> grid{};                    // required
  engine::Ref<engine::GameObject> noSpace{};   // shown when the grid is full; optional
  std::function<void()> onCreated{};           // the play button becomes usable
  bool allowClick = true;            // false: a touch creates at once; true: creation waits for a drag
  bool horizontalDragEvent = true;   // a sideways drag creates (a vertical menu)
  bool verticalDragEvent = false;    // a drag up or down creates (a horizontal menu); wins over sideways
};

class ComponentCreator : public engine::Component,
                         public IComponentCreator,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IInitializePotentialDragHandler {
public:
  explicit ComponentCreator(ComponentCreatorDef def) : def_(std::move(def)) {}

  const MenuEntry& entry() const { return def_.entry; }
  bool placed() const { return component_.Get() != nullptr; }
  // Takes a control loaded from a file as this entry's.
  void Adopt(ZukiComponent& control);
  // Shown in the menu, or hidden and left out of its layout.
  void HideButton(bool hide);

  void ComponentDestroyed(ZukiComponent& component, int index) override;
  int creatorIndex() const override { return def_.entry.index; }
  void ShowWhileDragged(bool overMenu) override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }

  static constexpr float kCreateDistance = 20;  // pixels of movement that decide between creating and scrolling

private:
  void Create(engine::PointerEventData& e);
  engine::ScrollRect* Scroll() const;

  ComponentCreatorDef def_;
  enum class Touch { Undecided, Creates, Scrolls, Done } touch_ = Touch::Done;
  engine::Ref<ZukiComponent> component_;
  bool created_ = false;
};
