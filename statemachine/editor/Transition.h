#pragma once
// Transition (component): one arrow of the code editor, from a source state to a target state,
// carrying trigger tiles; with "or" any one of them takes it, else all of them must fire. An arrow
// without tiles is its source's default, taken once the source's actions are done.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "statemachine/editor/TileList.h"
#include "statemachine/elements/Trigger.h"

class State;

class Transition : public engine::Component {
public:
  // Trigger tiles an arrow holds at most.
  static constexpr int kMaxTriggers = 2;
  // Canvas units between the centres of neighbouring trigger tiles (a tile is 112 square).
  static constexpr float kTileSpacing = 120;

  State* from() const { return from_.Get(); }
  State* to() const { return to_.Get(); }
  // Each setter leaves the old end's lists and joins the new end's (outs for from, ins for to).
  void SetFrom(State* state);
  void SetTo(State* state);

  bool orOperator = false;

  // Live tiles only, in order.
  std::vector<Trigger*> Triggers() const;
  // Adds a tile at `index` (the end when out of range); false, nothing changed, when the arrow is
  // full or already holds it. The tile becomes a child of the arrow.
  bool AddTrigger(Trigger* trigger, int index = -1);
  void RemoveTrigger(Trigger* trigger);

  // The loose end while the arrow is drawn (world units); read only while there is no target.
  std::optional<engine::Vector3> looseEnd;

  // How far (canvas units) an arrow with a reverse partner runs to the left of its direction. The
  // look widens it past half its head, so that the heads of two opposite arrows stay apart.
  static constexpr float kReverseSide = 28;
  float reverseSide = kReverseSide;

  // Where the arrow lies in its parent's frame (canvas units): from 7 units inside the source's
  // rim to 7 units inside the target's (or to the loose end); an arrow with a reverse partner runs
  // `side` units to the left of its direction.
  struct Geometry {
    engine::Vector3 start;  // local position of the arrow's origin (its tail)
    float length = 0;
    float degrees = 0;      // turn about the axis out of the screen
  };
  static Geometry Layout(engine::Vector3 from, float fromRadius, engine::Vector3 to, float toRadius, bool hasTarget, bool reversed,
                         float side = kReverseSide);
  // The trigger tiles' places along (and) or across (or) the arrow, centred on its middle, and
  // their scale (0.7 for an "or" column of several tiles on one of two opposite arrows).
  static engine::Vector3 TriggerPlace(int k, int n, bool orOperator, bool reversed, float* scale);
  // Some outgoing arrow of the target returns to this arrow's source.
  bool Reversed() const;

  // Update: follows its ends and lays out its tiles, when anything it reads may have changed.
  void Update() override;
  // Places the arrow now (also the tools, while a stroke draws it).
  void Refresh();

  // Destroy: leaves both ends' lists; its tiles go with it (they are its children).
  void OnDestroy() override;

private:
  // Whether an end is a loop, looked up once per end: a loop is made whole (its state and its
  // container together), so that stays as it is for the state's life.
  struct EndShape {
    engine::Ref<State> state;
    bool loop = false;
    bool Loop(State* s);
  };
  EndShape fromShape_, toShape_;
  // What the last Refresh read, as counts of the scene's changes: while they, the arrows' ends and
  // tiles (linksRevision) and its own settings stay the same, a Refresh would write nothing.
  struct Seen {
    std::uint64_t poses = 0, shape = 0, links = 0;
    bool orOperator = false;
    std::optional<engine::Vector3> looseEnd;
    bool valid = false;
    bool operator==(const Seen&) const = default;
  };
  Seen Now() const;
  Seen seen_;
  static inline std::uint64_t linksRevision_ = 0;  // any arrow's ends or tiles changed
  engine::Ref<State> from_, to_;
  TileList<Trigger> triggers_;
};
