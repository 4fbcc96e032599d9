#pragma once
// TriggerTile (component, beside the Trigger and its holder on every trigger tile): the tile's drag,
// its snapping onto arrows and its colour. While dragged it joins the nearest acceptable arrow
// within 200 units, or moves freely; moving one of two tiles across the arrow makes it an "or"
// arrow, along it an "and" arrow. Dropped away from every arrow, or on the trash bin, it goes.
// An arrow takes at most two tiles by dragging; the same trigger (kind and module number) sits at
// most once on the arrows that leave one state, and a module is used once per state (its tiles
// and the triggers leaving it), though a tile may move to a sibling arrow of its own state.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "ui/drag/ObjectCreator.h"

class Transition;
class Trigger;
namespace engine {
class Graphic;
}

class TriggerTile : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public IDockElement {
public:
  // A dock item hands the tile its module number before the tile wakes.
  std::string_view dockRole() const override { return "trigger"; }
  void TakeElementIndex(int index) override;

  // Within this distance (canvas units) of an arrow's line the tile snaps onto the arrow.
  static constexpr float kSnapDistance = 200;
  // A trigger tile's side, on an arrow or free (canvas units): large enough for a finger.
  static constexpr float kTileSize = 112;
  // The body's colours at rest and while its condition holds (0 to 255 per channel).
  static engine::Color RestColour();
  static engine::Color LitColour();

  engine::Ref<engine::Graphic> body;           // tinted by the highlight; required
  std::vector<engine::Ref<engine::GameObject>> icons;  // kept upright whatever the arrow's angle
  engine::Ref<engine::GameObject> shadow;

  ::Trigger* trigger() const;
  Transition* transition() const;
  // Leaves the current arrow's list and joins `t`'s (null: free).
  void SetTransition(Transition* t);
  // Another tile with the same kind key and module number.
  bool IsSameType(const TriggerTile* other) const;
  // The arrow the tile snaps to at the world point `p` among `arrows`, or null.
  Transition* FindNearestTransition(engine::Vector3 p, const std::vector<Transition*>& arrows) const;
  // Distance from `p` (world) to the arrow's line segment, in the arrow parent's units.
  static float DistanceTo(const Transition* arrow, engine::Vector3 p);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // Start: the body shows the resting colour (the look sets the body right after adding the
  // tile, so a tile made outside a screen build has none yet at Awake).
  void Start() override;
  // Update: the pictures stay upright; the body follows the trigger's highlight.
  void Update() override;
  void OnDestroy() override;

private:
  void SetSize(bool onArrow);  // (the same size either way; free tiles lose an arrow's scale)
  std::vector<Transition*> Arrows() const;

  std::vector<engine::Ref<Transition>> transitions_;  // the arrows when the drag began
  bool dragging_ = false;
  bool shownLit_ = false;
  // The scene's change counts when the icons were last set upright: while nothing moved since,
  // they still are.
  std::uint64_t uprightPoses_ = 0, uprightShape_ = 0;
  bool upright_ = false;
};
