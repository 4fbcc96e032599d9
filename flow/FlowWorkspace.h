#pragma once
// FlowWorkspace : engine::Component, on the flow screen's workspace area. The screen's controller:
// opens the program handed over (a saved one, a workshop, or a new one with its start state),
// steps the layout and the runtime once a frame, turns the drawing into the runtime at every
// start, lights the running state, switches the connect and eraser tools, takes the finger's
// gestures on the drawing (drag nodes, states and triggers, draw arrows, erase, tap for settings)
// and the dock's drops, and saves over the opened file when the child leaves.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/UnsavedWork.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowDrawing.h"
#include "flow/FlowProjectXml.h"
#include "flow/FlowProgram.h"
#include "flow/FlowSession.h"
#include "flow/FlowSettings.h"
#include "statemachine/runtime/StateMachine.h"
#include "editor/ToolBar.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/workspace/WorkspaceScroller.h"

namespace flow {

class FlowDock;
class FlowSettingsPanel;
class FlowWorkspace;

struct FlowWorkspaceView {
  engine::Ref<engine::RectTransform> container{};    // holds the drawing; required
  engine::Ref<engine::Image> background{};           // tinted by the active tool; required
  engine::Ref<engine::GameObject> playButton{};      // required
  engine::Ref<engine::GameObject> stopButton{};      // required
  engine::Ref<engine::Image> connectButton{};        // lit while connecting; optional
  engine::Ref<engine::Image> eraserButton{};         // lit while erasing; optional
  engine::Ref<FlowDock> dock{};                      // optional
  // Moves the drawing with one finger on its background; optional.
  engine::Ref<workspace::WorkspaceScroller> scroller{};
  std::vector<engine::Ref<engine::GameObject>> hideOnPreview{};
  engine::Ref<engine::GameObject> saveFailed{};      // the banner of a save that could not be written; optional
  // Opens the settings of a tapped node or trigger shown at a screen point and returns where the
  // panel shows (the drawing moves the node beside it); optional.
  std::function<std::optional<OpenedSettings>(const engine::GameObject* onScreen, std::shared_ptr<FlowActionData>,
                                               std::shared_ptr<FlowTriggerData>, engine::Vector2 screen)>
      openSettings{};
};

class FlowWorkspace : public engine::Component,
                      public kit::IRequiredHandles,
                      public engine::UnsavedWork,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
  explicit FlowWorkspace(FlowWorkspaceView view) : view_(std::move(view)) {}
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  FlowProgram& program() { return *program_; }
  // The machine of the session's run.
  StateMachine::StateMachine& machine();
  const FlowDrawing* drawing() const { return drawing_.get(); }
  bool running() const;
  const FlowHighlight& highlight() const;
  // Replaces the drawing with a saved program (Load of the file record).
  void Load(const FlowProjectXml& xml);

  void Run();
  void Stop();
  void ToggleRun() { running() ? Stop() : Run(); }
  void ToggleTransitionCreator();
  void ToggleEraser();
  void TurnOffTools();
  // Stops, saves (unless a new program was never touched), returns to the hub's flow page.
  void Exit();
  // Writes the program over its file (a new file the first time) and its preview; false when the
  // file could not be written (logged; the screen stays as it is).
  bool Save();
  bool changed() const;
  // The process ends under the editor: saved as the exit saves (a new program only once touched).
  void SaveBeforeTheEnd() override {
    if (path_ || changed()) Save();
  }
  // The screen's session: the tool in use and the changed flag (null only once it is gone).
  FlowSession* session() const { return session_.Get(); }
  const std::optional<std::string>& path() const { return path_; }

  // The dock's new elements, dropped at a screen point.
  void DropNewAction(std::shared_ptr<FlowActionData> data, engine::Vector2 screen);
  void DropNewTrigger(std::shared_ptr<FlowTriggerData> data, engine::Vector2 screen);
  // A dock element is dragged at `screen` (the trash shows for actions).
  void DockDrag(bool action, bool active, engine::Vector2 screen);
  // Container units of a screen point.
  std::optional<engine::Vector2> ToLocal(engine::Vector2 screen) const;
  engine::Vector2 ToScreen(engine::Vector2 local) const;
  // Moves the view (the drawing with it) by a screen distance.
  void MoveView(engine::Vector2 screenDelta);
  // The screen rectangle of every state and node drawn; null while there is none. With
  // `nodesOnly`, of the nodes' discs alone (an empty state's middle counting as one).
  std::optional<engine::Rect> DrawnBox(bool nodesOnly = false) const;
  // What moves the drawing about (its position) and zooms it (its scale); null before it is built.
  const engine::Transform* viewTransform() const { return view_.container.Get() ? view_.container.Get()->parent() : nullptr; }
  engine::Transform* viewTransform() { return view_.container.Get() ? view_.container.Get()->parent() : nullptr; }
  // The screen rectangle of a rectangle on the screen (never rotated).
  static engine::Rect OnScreen(const engine::RectTransform& rect);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  // A tap that trembles a little stays a tap (the zoom beside this handler would take the
  // threshold away).
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = true; }
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // After the tweens (zoom, slides) and the scroll: the drawing is kept where the child sees it.
  void LateUpdate() override;
  void OnDestroy() override;

private:
  // What lies under a point, for use within the call (an erase, the start of a press).
  struct Hit {
    FlowAction* node = nullptr;
    FlowState* state = nullptr;
    FlowTransition* arrow = nullptr;
    const FlowTriggerData* trigger = nullptr;
    bool marker = false;     // the FlowPointer
    engine::Vector2 grab{};  // pointer minus the element's position
  };
  Hit HitAt(engine::Vector2 local) const;
  // What the finger pressed, kept for the whole gesture by the elements' serials: an element that
  // goes meanwhile (the program loaded anew, the eraser of a second finger) reads as gone, and the
  // drag of it ends, instead of reaching a destroyed element.
  struct Press {
    std::uint64_t node = 0, state = 0, arrow = 0, trigger = 0;
    bool marker = false;
    engine::Vector2 grab{};
    bool Empty() const { return !node && !state && !arrow && !trigger && !marker; }
  };
  static Press Keep(const Hit& hit);
  // The pressed elements now; null when none was pressed or it has gone.
  FlowAction* PressedNode() const;
  FlowState* PressedState() const;
  FlowTransition* PressedArrow() const;
  const FlowTrigger* PressedTrigger() const;
  // A pressed element is gone: the gesture ends here (logged once), leaving what the drag moved.
  bool PressLost();
  void EraseAt(engine::Vector2 local);
  // A swipe with the eraser: everything under the finger's path goes.
  void EraseAlong(engine::Vector2 from, engine::Vector2 to);
  // Only the finger that pressed first edits; others only reach the zoom and the scroll.
  bool Primary(const engine::PointerEventData& e) const { return pressed_ && e.pointerId == pointerId_; }
  void EndNodeDrag(FlowAction* node, engine::Vector2 local, engine::Vector2 screen);
  bool OverTrash(engine::Vector2 screen) const;
  void ToggleTool(FlowTool tool);
  void Changed();
  bool Using(FlowTool tool) const;
  void ShowTool(FlowTool tool);
  // The start button shows, or the stop button.
  void ShowRunning(bool running);
  // The machine stops and drops the program (which is about to go) without a stop of the run.
  void DropMachine();
  // Slides the drawing sideways (in the tweens' 0.2 s) so that what shows at `shown` (screen
  // pixels) comes out from under `panel` into the middle of the part of the screen beside it.
  void KeepBeside(engine::Vector2 shown, const OpenedSettings& panel);
  void Slide(float dx);  // the drawing, sideways, in 0.2 s
  void WritePreview(const std::string& projectPath);
  // The states' extent in container units, with a margin.
  std::pair<engine::Vector2, engine::Vector2> Bounds() const;
  // Zooms and moves the view so that the extent fits the workspace area, at most at full size.
  void FrameDrawing(engine::Vector2 lo, engine::Vector2 hi);
  // However the child scrolls or zooms and wherever the layout takes the states, some of the
  // drawing stays on the workspace area: when no state's middle would show, the view moves by the
  // least that brings a node's width round one back. A program opened with no state on the area (saved
  // far from where the view starts) opens centred on its start state. Moves the view only, never
  // the program.
  void KeepInView();

  FlowWorkspaceView view_;
  std::unique_ptr<FlowProgram> program_ = std::make_unique<FlowProgram>();
  std::unique_ptr<FlowDrawing> drawing_;
  engine::Ref<FlowSession> session_;
  engine::Subscription tool_;
  editor::ToolBar tools_;
  FlowTool shownTool_ = FlowTool::None;  // the tool the buttons and the background show
  std::optional<std::string> path_;
public:
  // The drawing's scale on the screen (what a node under the finger is drawn at).
  engine::Vector3 DrawingScale() const;
private:
  std::string name_ = "Project";
  Press press_;
  bool pressed_ = false;
  int pointerId_ = 0;
  bool scrolling_ = false;          // the primary finger moves the drawing
  engine::Vector2 lastErase_{};     // where the eraser's swipe was last
  std::uint64_t draggedNode_ = 0;
  std::shared_ptr<FlowTriggerData> floatingTrigger_;
  engine::Ref<engine::GameObject> floating_;  // the dock draws it: none on a screen without a dock
  bool dragging_ = false;
  engine::Subscription stateReport_, config_, stopped_;
  std::array<std::uint8_t, 16> modules_{};  // the module configuration reported last
  engine::Ref<FlowSettingsPanel> openPanel_;  // the panel the drawing slid beside
  float slideBack_ = 0;                       // how far the drawing goes back when it closes
  // What KeepInView last looked at (nothing to do while none of it changed) and whether it has
  // looked once since the program opened.
  struct Kept {
    std::uint64_t revision = 0;
    engine::Vector3 view{}, scale{};
    engine::Vector2 screen{};
    bool operator==(const Kept&) const = default;
  } kept_;
  bool viewChecked_ = false;
};

}  // namespace flow
