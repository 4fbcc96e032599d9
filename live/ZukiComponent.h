#pragma once
// ZukiComponent : engine::Component. What every control of the live panel carries: its size and
// place in grid cells, the robot module it belongs to (greyed and its behaviours off while that
// module is missing), switching its behaviours between edit and play mode, and, in edit mode,
// lifting and dragging it over the grid or onto the menu, which deletes it.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "link/ModuleType.h"

class Grid;
class ZukiComponent;

// A menu entry that made (or adopted) a control; told when that control is destroyed, so it shows again.
class IComponentCreator {
public:
  virtual ~IComponentCreator() = default;
  virtual void ComponentDestroyed(ZukiComponent& component, int index) = 0;
  virtual int creatorIndex() const = 0;
  // The pointer is over the menu (true) or over the grid (false) while its control is dragged.
  virtual void ShowWhileDragged(bool overMenu) = 0;
};

struct ZukiComponentDef {
  int width = 1, height = 1;            // cells
  ModuleType type = ModuleType::None;   // module kind
  std::uint64_t requirement = 0;        // module bits needed; 0: the bit of (type, index)
  engine::Color color = engine::Color::White();  // drop highlight, drawn at alpha 0.5
  engine::Vector3 dragScale{1.1f, 1.1f, 1.1f};   // scale while lifted
  const char* shadowSprite = "shadow";  // UiSprites name of the tiled drop shadow
};

class ZukiComponent : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler,
                      public engine::IInitializePotentialDragHandler {
public:
  static constexpr double kMoveSeconds = 0.2;  // glide into a place, lift and set down
  static constexpr float kShadowGrowth = 90;   // units the shadow outgrows the control when lifted

  explicit ZukiComponent(ZukiComponentDef def = {}, int componentIndex = 0);
  // The control a behaviour belongs to: the ZukiComponent on `object` or above it; empty when none.
  static engine::Ref<ZukiComponent> Of(engine::GameObject* object);

  int width = 1, height = 1;
  int componentIndex = 0;  // module index the control drives or reads
  int index = 0;           // the same number: the module requirement and the saved index
  int x = 0, y = 0;        // lower-left cell
  mutable bool holdsCells = false;  // its rectangle is marked taken on the grid (kept by the grid)
  engine::Ref<engine::Component> creator;              // the menu entry (an IComponentCreator), or none
  std::vector<engine::Ref<engine::Component>> controls;  // switched between edit and play mode

  const ZukiComponentDef& def() const { return def_; }
  ModuleType type() const { return def_.type; }
  std::uint64_t RequiredMask() const;
  bool elementEnabled() const { return elementEnabled_; }
  bool enabledSelf() const { return enabledSelf_; }
  void SetEnabledSelf(bool enabled);
  bool controlsEnabled() const { return controlsEnabled_; }
  bool dragging() const { return drag_; }
  // Rectangle size, canvas units.
  engine::Vector2 rectSize() const;

  // Stores the place and moves there, at once or by a 0.2 s quadratic ease-in-out glide.
  void Set(int x, int y, bool animated);
  // Re-evaluates whether the module is present against the robot's reported modules; runs on
  // every configuration event and whenever enabledSelf is set.
  void RefreshConfig();
  // Behaviours on with "PlayMode" (enabled and present) or off with "EditMode".
  void EnableControls(bool enabled);
  // Lift from 1 and set down again (a control placed with animation).
  void PlayDropAnimation();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }

protected:
  // Awake: the object has its rectangle; it takes the control's cell size and listens to the robot's configuration.
  void Awake() override;
  void OnDestroy() override;

private:
  Grid* grid() const;
  std::optional<engine::Vector2> PointerInParent(const engine::PointerEventData& e) const;
  void Lift(bool up, bool forced);
  void ShowShadow(float progress);
  void ApplyGreyscale(bool grey);

  ZukiComponentDef def_;
  bool elementEnabled_ = true;  // present until the first configuration event says otherwise
  bool enabledSelf_ = true;
  bool controlsEnabled_ = false;
  bool drag_ = false;
  engine::Vector2 offset_{};
  engine::Ref<engine::GameObject> shadow_;
  std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> ownColours_;  // while greyed
  engine::Subscription config_;
};
