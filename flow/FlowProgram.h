#pragma once
// FlowProgram: the drawing of a flow program: states (circles holding up to 7 action nodes), the
// arrows between them with their trigger nodes, and the 2D physics that lays them out. Positions
// are in the workspace container's units; the screen draws from here and the file reads and writes
// here, so the layout runs the same in the app, in tests and in benchmarks.
//
// Physics, per step (before it): every state's body becomes the smallest circle around its nodes'
// rims (and its centre), its ring collider that circle + 16; each node of a state with two or more
// is pulled to the state's centre by −300 × its offset, a lone node sits on the centre; linked
// states push apart below 350 units. The values the layout leaves open are set in FlowProgram.cpp.
//
// Rest: once no state, node or marker has strayed 3 units from where it was for a second, the
// layout rests: Step and Advance do nothing, and the drawing stays as it is, until a change to the
// program (a state, node, arrow or the marker added, moved, dragged or removed) wakes it; triggers
// push nothing and leave it resting.
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/CircleWorld.h"
#include "flow/FlowActionData.h"
#include "flow/FlowGeometry.h"
#include "flow/FlowTriggerData.h"
#include "statemachine/runtime/StateMachine.h"

namespace flow {

struct FlowState;

struct FlowAction {
  std::uint64_t serial = 0;  // unique among the program's elements for its life (drawing keys)
  std::shared_ptr<FlowActionData> data;
  engine::Vector2 position{};  // world (container) position of the node's centre
  engine::Vector2 shown{};     // local position after the jitter filter (what is drawn)
  engine::BodyId body;
  engine::ColliderId collider;
  FlowState* state = nullptr;
  bool dragged = false;
  engine::Vector2 Local() const;
};

struct FlowState {
  std::uint64_t serial = 0;
  int id = 0;  // runtime id, 1 to 255, the smallest free one at creation
  bool start = false;
  engine::Vector2 position{};
  Circle body{{0, 0}, 70};  // the drawn circle, relative to `position`
  CircleSupport rim;        // the layout's points on that circle last step (its next first guess)
  std::vector<std::unique_ptr<FlowAction>> actions;
  engine::BodyId rigidbody;
  engine::ColliderId ring, pole;
  bool dragged = false;

  int ActionsCount() const { return static_cast<int>(actions.size()); }
  // The point on the body's rim in `direction`, relative to the state.
  engine::Vector2 BoundaryPoint(engine::Vector2 direction) const {
    return flow::BoundaryPoint(direction, body.radius);
  }
  // The state's expected duration: the longest of its actions; -1 when one has no fixed length.
  float Duration() const;
  bool HitTest(engine::Vector2 worldPoint) const;
};

// A trigger node on an arrow.
struct FlowTrigger {
  std::uint64_t serial = 0;
  std::shared_ptr<FlowTriggerData> data;
};

// The optional start marker a screen may place on a state: pulled to its state's centre every step,
// it moves its state while dragged, and goes to the nearest state with actions when its own state
// loses its last one (it goes away when there is none). The editor itself never makes one.
struct FlowPointer {
  static constexpr float kPull = -200;
  FlowState* state = nullptr;
  engine::Vector2 position{};
  engine::BodyId body;
  bool dragged = false;
};

struct FlowTransition {
  std::uint64_t serial = 0;
  FlowState* from = nullptr;
  FlowState* to = nullptr;
  bool orOperator = false;
  std::vector<FlowTrigger> triggers;
  static constexpr int kMaxDragged = 2;  // triggers a drag may add; files may hold more
};

class FlowProgram {
public:
  static constexpr int kMaxActions = 7;
  static constexpr float kNodeSize = 100;
  static constexpr float kColliderMargin = 16;
  static constexpr float kSpring = -300;
  static constexpr float kJitter = 0.2f;
  static constexpr float kMaxOffset = 1000;  // of a new node from its state's centre

  // A program whose revisions count on from `after`: one that replaces another in a view starts
  // past the revision the view drew last, so the view never takes it for the one it replaced.
  explicit FlowProgram(std::uint64_t after = 0);
  ~FlowProgram();
  FlowProgram(const FlowProgram&) = delete;
  FlowProgram& operator=(const FlowProgram&) = delete;

  const std::vector<std::unique_ptr<FlowState>>& states() const { return states_; }
  const std::vector<std::unique_ptr<FlowTransition>>& arrows() const { return arrows_; }
  FlowState* StartState() const;
  FlowState* StateWithId(int id) const;
  // The element of `serial` (a handle that outlives the element: null once it went).
  FlowState* StateWithSerial(std::uint64_t serial) const;
  FlowAction* NodeWithSerial(std::uint64_t serial) const;
  FlowTransition* ArrowWithSerial(std::uint64_t serial) const;
  engine::CircleWorld& world() { return *world_; }

  FlowState* AddState(engine::Vector2 position, bool start = false);
  // Removes the state with its nodes and every arrow into or out of it.
  void RemoveState(FlowState* state);
  // The state accepts the action: fewer than 7 and none of the same kind on the same module.
  static bool Accepts(const FlowState& state, const FlowActionData& action);
  // Adds the node at `position` (world); the state is simulated again. Null when refused.
  FlowAction* AddAction(FlowState* state, std::shared_ptr<FlowActionData> data, engine::Vector2 position);
  // Takes the node out of its state; an emptied state stops being simulated, and with `kill` it is
  // removed with its arrows. The node's data is returned.
  std::shared_ptr<FlowActionData> RemoveAction(FlowAction* node, bool kill);
  // The state a node of size `size` dropped at `position` would join: the state of the nearest
  // node (other than `except`) when the two circles overlap, else the state whose circle holds
  // the point, or null. Whether that state accepts
  // it is Accepts.
  FlowState* DropCandidate(engine::Vector2 position, const FlowAction* except = nullptr, float size = kNodeSize) const;
  // The state hit at `position`, or null (last drawn first).
  FlowState* StateAt(engine::Vector2 position) const;

  // An arrow from → to; null (nothing changed) into the start state, onto itself, or when an arrow
  // from → to exists.
  FlowTransition* Connect(FlowState* from, FlowState* to);
  bool CanConnect(const FlowState* from, const FlowState* to) const;
  // The arrow a program file names: between any two states of the program, into the start state
  // and beside another from → to included (the drawing rules above are for the child's drags).
  // Null only onto itself (an arrow with no length) or for a missing state.
  FlowTransition* AddArrow(FlowState* from, FlowState* to);
  void RemoveArrow(FlowTransition* arrow);
  // The outgoing arrows of a state, in the order they were made.
  std::vector<FlowTransition*> Outs(const FlowState* state) const;
  // The bend of an arrow: strong when its states are linked both ways.
  float Bend(const FlowTransition& arrow) const;
  // The arrow's middle (where its triggers sit) and its direction.
  engine::Vector2 ArrowStart(const FlowTransition& arrow) const;
  engine::Vector2 ArrowEnd(const FlowTransition& arrow) const;
  engine::Vector2 ArrowMiddle(const FlowTransition& arrow) const;
  // Where trigger `i` of the arrow is drawn.
  engine::Vector2 TriggerAt(const FlowTransition& arrow, int i) const;
  // `position` moved off every trigger so that a circle of `radius` there covers none.
  engine::Vector2 ClearOfTriggers(engine::Vector2 position, float radius) const;
  // The arrow whose middle is nearest `position` within 200 that can take one more trigger
  // (`own` always can), or null.
  FlowTransition* NearestArrow(engine::Vector2 position, const FlowTransition* own = nullptr) const;
  // Adds a trigger; with two on the arrow the drop's offset from the middle decides: further along
  // the arrow than across makes it or.
  void AddTrigger(FlowTransition* arrow, std::shared_ptr<FlowTriggerData> trigger, engine::Vector2 dropPosition);
  // Appends a trigger as a file holds it (any number, the operator unchanged).
  void PushTrigger(FlowTransition* arrow, std::shared_ptr<FlowTriggerData> trigger);
  void RemoveTrigger(FlowTransition* arrow, const FlowTriggerData* trigger);

  // A node or state is being dragged: its physics is off; back on at the end.
  void SetDragged(FlowAction* node, bool dragged);
  void SetDragged(FlowState* state, bool dragged);
  void MoveState(FlowState* state, engine::Vector2 position);
  void MoveNode(FlowAction* node, engine::Vector2 position);

  // The marker (FlowPointer.Current): placing one replaces the one there was; null when none.
  FlowPointer* pointer() const { return pointer_.get(); }
  FlowPointer* PlacePointer(FlowState* state);
  void RemovePointer();
  // While dragged its physics is off and every drag step moves its state to it.
  void SetPointerDragged(bool dragged);
  void DragPointer(engine::Vector2 position);

  // One physics step with the layout; Advance runs the steps due after `seconds` more. Neither
  // does anything while the layout rests.
  void Step();
  int Advance(double seconds);
  // Copies the bodies' poses to the states and nodes and applies the jitter filter (once a frame).
  void Sync();
  // The largest body speed, units per second (settling).
  float MaxSpeed() const;
  // Whether the layout came to rest (see above); Wake sets it going again (every change to the
  // program does).
  bool resting() const { return resting_; }
  void Wake();
  // Counts the steps that ran and every change to the program: equal counts, nothing to redraw.
  std::uint64_t revision() const { return revision_; }

  // Compiles every state into `machine` (which the caller has cleared). The runtime actions and
  // triggers read the program's data, so the program must outlive the run.
  void Build(StateMachine::StateMachine& machine) const;

private:
  void Layout(FlowState& state);
  void RefreshPole(FlowState& state);
  void ApplySimulated(FlowState& state);
  void PullPoses();
  int FreeId() const;
  void PointerLeaves(const FlowState* emptied);

  std::unique_ptr<engine::CircleWorld> world_;
  std::vector<std::unique_ptr<FlowState>> states_;
  std::vector<std::unique_ptr<FlowTransition>> arrows_;
  std::unique_ptr<FlowPointer> pointer_;
  std::vector<engine::Vector2> points_;  // reused by the layout
  std::vector<int> rimOrder_;            // the layout's smallest-circle scratch, reused likewise
  double accumulated_ = 0;
  std::uint64_t serial_ = 0;
  std::uint64_t revision_ = 0;
  void NoteRest();
  std::vector<engine::Vector2> restFrom_;  // every pose at the start of the calm steps
  int calmSteps_ = 0;  // steps since then in which nothing strayed
  bool resting_ = false;
};

}  // namespace flow
