#pragma once
// WorkspaceCode (component): the state-machine editor's workspace; this part is its run control.
// It compiles the tiles into its machine and starts it at the start tile, steps the machine first
// in every frame, stops on the robot's word, and keeps the start button usable only while a robot
// is connected and every module the tiles need is present. Main thread.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/UnsavedWork.h"
#include "engine/scene/Ref.h"
#include "link/IRunningProgram.h"
#include "link/IStartButtonWorkspace.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/CodeSession.h"
#include "editor/ToolBar.h"
#include "statemachine/editor/CodeRun.h"
#include "statemachine/runtime/StateMachine.h"

namespace engine {
class Selectable;
class CanvasGroup;
class Graphic;
class Image;
class InputField;
class Text;
}  // namespace engine
class State;
class StateContainer;
class Dock;
class ModuleRequirement;
class ProjectCodeXml;
class MotorSetupWindow;

// The parts of the code screen the workspace drives (each optional: the run-control tests have
// none of them).
struct WorkspaceCodeView {
  engine::Ref<engine::Graphic> connectBackground, loopBackground, eraserBackground;
  std::vector<engine::Ref<engine::Graphic>> connectIcons{}, loopIcons{}, eraserIcons{};
  engine::Ref<engine::Graphic> background;        // tinted by the tool that is on
  engine::Ref<engine::InputField> projectName;
  engine::Ref<engine::GameObject> restoreButton;  // only while a built-in workshop program is open
  engine::Ref<engine::GameObject> saveWindow;     // asked when a changed workshop program is left
  engine::Ref<engine::GameObject> saveFailed;     // the banner of a save that could not be written
  engine::Ref<engine::Text> startLabel;
  engine::Ref<engine::Graphic> startBackground;
  engine::Ref<engine::GameObject> content;        // the workspace content (tag "Content")
  engine::Ref<Dock> dock;
  engine::Ref<MotorSetupWindow> motorSetup;       // owns the wiring that loading, saving and drives use
  std::vector<engine::Ref<engine::GameObject>> hideOnPreview{};
};

class WorkspaceCode : public engine::Component, public IStartButtonWorkspace, public IRunningProgram, public engine::UnsavedWork {
public:
  // Awake: joins the screen's session (or makes one at its root when built without the screen)
  // and subscribes to the session's tool and to the robot's run, configuration and connection
  // reports.
  void Awake() override;
  // Update: the machine's step comes before anything else the workspace does in a frame.
  void Update() override;
  // Destroy: a running program is stopped (0x30 with 0 once).
  void OnDestroy() override;
  // Regaining focus asks the robot for its module configuration.
  void OnApplicationFocus(bool focused) override;

  // Whether the session's run is on.
  bool Running() const;
  bool run() const override { return Running(); }
  // The machine of the session's run.
  StateMachine::StateMachine& stateMachine() { return session_->run().machine(); }

  // Starts or stops the program (the start button; a drop from the dock; the exit; the app shell
  // after a reconnection and before a module update).
  void ToggleRun() override;
  // Compiles every state tile and starts the machine at the start tile without a run of the
  // screen's (a challenge's reference program).
  void BuildAndRun();
  void RefreshStartButton() override;
  // Looks again in the next update: a program being loaded calls this once per tile, and one look
  // over all requirements per tile made loading quadratic.
  void RequirementsChanged() override { startButtonStale_ = true; }
  bool startUsable() const { return startUsable_; }

  // The tile the start marker sits on (the screen's ProgramPointer); none for an empty workspace.
  void SetStartState(State* state);
  State* startState() const;
  // The start button and the state content's canvas group (touches off while running); optional.
  void SetStartButton(engine::Selectable* button);
  void SetStateContent(engine::CanvasGroup* group);

  // The modules the tiles need, as the analytics report them: bit 15, then every tile's mask.
  std::uint64_t ModuleMask() const;

  // The screen: its parts, then (at Start) the ordered screen start.
  void Bind(WorkspaceCodeView view);
  const WorkspaceCodeView& view() const { return view_; }
  StateContainer* states() const;

  // Adds the program's states, loops, arrows and tiles, centred on the workspace; marks the
  // program changed.
  void LoadProject(const ProjectCodeXml& xml);
  // The shipped program "Code/<name>.xml" (a workshop's), then unchanged; false when missing.
  bool LoadXML(const std::string& name);
  // Every state goes, and the open workshop's program comes back.
  void RestoreWorkshop();

  // The screen's session: the tool in use, the changed flag (null only once it is gone).
  CodeSession* session() const { return session_.Get(); }

  // The tools (at most one on): each toggles its own and switches the other two off.
  void ToggleConnectMode();
  void ToggleLoopMode();
  void ToggleEraserTool();
  void TurnOffTools();
  // Collapses every open group of dock items.
  void CloseAllGroups();

  // Leaving: the back button. A changed workshop program asks first (the save window).
  void Exit();
  // Saves when the decision table says so, then leaves; a save that fails keeps the editor open.
  void SaveAndExit();
  // The same for a solved challenge: its solution's path, without a preview.
  void SaveSolutionAndExit();
  // The process ends under the editor: saved as the back button saves (the hub it would open
  // never comes).
  void SaveBeforeTheEnd() override { SaveAndExit(); }
  // Leaves without saving: the hub's projects page, or its workshop page after a workshop or tutorial.
  void JustExit();
  void CloseSaveWindow();

  // How fast (fraction per second) the workspace slides to bring the running state into view.
  static constexpr float kFollowSpeed = 4;

protected:
  // Start: the ordered screen start (the program handed over, the tools off, the start button).
  void Start() override;

private:
  void StartRun();
  // The requirements of the session's tiles that count: those that show and are not going (a
  // challenge's hidden reference holds no start back).
  std::vector<const ModuleRequirement*> ShownRequirements() const;
  void ToggleTool(CodeSession::Tool tool);
  // The session's tool changed: the tools' tints, and the workspace's own colour back when a tool
  // was switched off elsewhere (a dock category, a run, a tap on the background).
  void ShowTool(CodeSession::Tool tool);
  void RefreshStartLook();
  void FollowCurrentState();
  // The workspace's position when a run starts, and the slide back to it when the run stops.
  void RememberView();
  void GiveViewBack();
  // Idempotent: does nothing when no run is on.
  void StopRun();
  // The run stopped, however it did: the screen is editable again.
  void RunStopped();
  void SaveAndLeave(bool challengeSolved);
  void ConfigChanged();
  void RunProgramChanged(std::uint8_t run);

  std::optional<engine::Vector3> viewBeforeRun_;
  bool startButtonStale_ = false;
  bool startUsable_ = false;
  std::array<std::uint8_t, 16> modules_{};  // the module configuration reported last
  engine::Ref<engine::Selectable> startButton_;
  engine::Ref<engine::CanvasGroup> stateContent_;
  engine::Subscription runReport_, config_, connection_, dropped_, tool_, requirements_, stopped_;
  engine::Ref<CodeSession> session_;
  WorkspaceCodeView view_;
  editor::ToolBar tools_;
  CodeSession::Tool shownTool_ = CodeSession::Tool::None;
  bool leaving_ = false;
};
