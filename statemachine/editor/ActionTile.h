#pragma once
// ActionTile (component, beside the Action and its holder on every action tile): the tile's drag
// and drop. While it is dragged it previews the state it would join (the state spreads its tiles
// to show the place) and, on the drop, joins it, goes back, gets a state of its own, or is
// deleted on the trash bin or the dock. One module is used at most once per state, counting the
// triggers that leave it; tiles without a module are unique per state by kind key and by tag.
// The dock hands a new tile its drag through the same handlers, sent by name.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "statemachine/editor/ActionContainer.h"
#include "ui/drag/ObjectCreator.h"

class Action;

class ActionTile : public engine::Component,
                   public RingPlaced,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public IDockElement {
public:
  // A dock item hands the tile its module number before the tile wakes.
  std::string_view dockRole() const override { return "action"; }
  void TakeElementIndex(int index) override;

  // The drop shadow (optional): scale 0 at rest, 1 while dragged.
  engine::Ref<engine::GameObject> shadow;
  // When set, the only states the tile may join (an empty list: always a new state). Tutorials.
  std::optional<std::vector<engine::Ref<ActionContainer>>> predefinedContainers;

  ::Action* action() const;
  std::uint64_t requirements() const;
  std::string tag() const;

  // Moves the tile to `local` in its parent, animated, once the finger has let it go.
  void PlaceWhenCan(engine::Vector3 local) override;
  // The state the tile would join: the nearest live, enabled, not full state whose circle holds
  // the tile's centre (`except` never); null when none. With `full`, a full state counts too (the
  // state a drop lands on, which then refuses the tile).
  ActionContainer* FindNearestActionContainer(const ActionContainer* except, bool full = false) const;
  // Whether the tile may join `container` (null: a new state): one it is in already, else one not
  // full that holds neither its module nor, without a module, its kind.
  bool IsContainerMeetsRequirements(const ActionContainer* container) const;
  // A new state for the tile at its place, in the workspace's state container, moved clear of
  // `refusedBy` (the state the tile was dropped on and that refused it) when given, else of the
  // nearest state it would overlap; false, nothing made, when the program holds 255 states already.
  bool CreateContainer(const ActionContainer* refusedBy = nullptr);

  void AnimateShadow(bool show);
  void HideShadow();

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // Update: a waiting placement runs once the tile is no longer held.
  void Update() override;
  // Destroy: the tile leaves its state; its animations stop.
  void OnDestroy() override;

private:
  // The states a drop may land on: the given ones, else every state of the workspace.
  std::vector<ActionContainer*> Candidates() const;
  void TryToPlace();
  bool Dragged() const;
  ActionContainer* container() const;
  void SetContainer(ActionContainer* c);
  static void OnTop(ActionContainer* c);

  engine::Vector3 desiredLocalPosition_;
  bool wannaPlace_ = false;
  engine::Vector3 beforeDrag_;
  engine::Ref<ActionContainer> candidate_;  // the state being previewed during a drag
  engine::Ref<ActionContainer> oldContainer_;
  bool inDrag_ = false;
};
