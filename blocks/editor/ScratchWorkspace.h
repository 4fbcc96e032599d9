#pragma once
// ScratchWorkspace : engine::Component. The controller of the block editor screen "scratch": it
// fills the workspace when the screen opens (a stored program, a shipped workshop program or a new
// one with a start block), owns the program's global variables and function signatures, runs the
// program with one machine per start block while a marker shows where each one is, stops it and
// silences the robot, and on leaving saves the program with a preview and returns to the hub.
#include <array>
#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchProgramFile.h"
#include "blocks/editor/ScratchProjectXml.h"
#include "blocks/machine/Machine.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/UnsavedWork.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/RequiredHandles.h"

class ScratchSession;
class ScratchVariable;
class MotorSetupWindow;

struct ScratchWorkspaceView {
  engine::Ref<engine::GameObject> content{};   // tagged "Content": holds the program's blocks
  engine::Ref<engine::RectTransform> area{};   // the visible workspace: the preview shows it
  engine::Ref<engine::Button> playButton{};    // hidden while running
  engine::Ref<engine::Button> stopButton{};    // shown while running
  engine::Ref<engine::GameObject> saveFailed{};  // the banner shown when the program cannot be written
  engine::Ref<MotorSetupWindow> motorSetup{};    // owns the wiring that loading, saving and drives use
  std::vector<engine::Ref<engine::GameObject>> hideOnPreview{};
  // Makes one run marker under `parent` (the content).
  std::function<engine::GameObject*(engine::GameObject* parent)> indicator{};
};

// Where the preview looks: the centre of the program and half the height it shows.
struct PreviewFrame {
  engine::Vector2 centre;
  float orthographicSize = 256;
};

class ScratchWorkspace : public engine::Component, public kit::IRequiredHandles, public engine::UnsavedWork {
public:
  // The marker sits this far left of and below the running block's top-left corner.
  static constexpr engine::Vector2 IndicatorOffset{-48, -48};
  // Between the program and a new function definition put below it (content units).
  static constexpr float DefinitionGap = 60;

  explicit ScratchWorkspace(ScratchWorkspaceView view);
  ~ScratchWorkspace() override;

  // The workspace of the screen `c` lies on, null off every block editor screen.
  static ScratchWorkspace* Of(const engine::Component* c);

  const ScratchMachine::VariableMap& globalVariables() const { return globals_; }
  const ScratchFunctionTable& functions() const { return functions_; }
  engine::GameObject* content() const { return view_.content.Get(); }
  bool running() const { return run_; }
  // The machines of the run, one per start block (the session's runtime holds them).
  const std::vector<std::unique_ptr<ScratchMachine::Machine>>& machines() const;
  // The marker of each machine, same index (null once its machine finished).
  const std::vector<engine::Ref<engine::GameObject>>& indicators() const { return indicators_; }
  // The block each running machine is at now (a machine before its first block has none).
  std::vector<engine::GameObject*> RunningBlocks() const;
  // The reporters the watch panel shows (none without a panel), written into the file.
  std::vector<ScratchVariable*> Watched() const;

  // Fills the empty workspace from a program record.
  void Load(const ScratchProjectXml& xml);
  // Reads the shipped workshop program `name` and loads it; logs and stays empty when it cannot.
  void LoadResource(const std::string& name);

  void ToggleRun();
  void Run();
  void Stop();
  // Leaves the editor: unlocks the next workshop after a workshop, stops, saves, opens the hub.
  // When the program cannot be written the screen stays open with the banner.
  void Exit();
  // Writes the program and its preview; false when the program could not be written.
  bool Save();
  // The process ends under the editor: the program is saved as the exit saves it.
  void SaveBeforeTheEnd() override { Save(); }

  // Pressable only while the robot is connected and every requirement on the screen is met.
  void RefreshStartButton();
  static bool StartAllowed(int connectionState, bool requirementsMet) { return connectionState == 2 && requirementsMet; }

  void AddGlobalVariable(const std::string& name, ScratchMachine::RuntimeValue value);
  void RemoveGlobalVariable(const std::string& name);
  // Stores the signature; with `instantiate` also puts its definition block at the content's origin.
  void AddFunction(const std::string& name, std::vector<ScratchFunctionArgument> arguments, bool instantiate);
  void RemoveFunction(const std::string& name);
  // `name` when no function has it, else the first free of name2, name3, ...
  std::string FunctionName(const std::string& name) const;

  // The record of the program on the screen.
  ScratchProjectXml Capture() const;
  // The parts a program is read into and written from.
  ScratchProgramTarget Target() const;
  // Where the preview of blocks spanning `min` to `max` looks (an empty program: (0, 0), 256).
  static PreviewFrame PreviewFrameFor(engine::Vector2 min, engine::Vector2 max);
  // The program's bounding box in the content's units; nothing for an empty workspace.
  std::optional<std::pair<engine::Vector2, engine::Vector2>> ProgramBounds() const;

  // Raised for each global variable a loaded program brings (the palette adds its entry).
  engine::Event<const std::string&> Loaded;
  // Raised for each function a loaded program brings (the palette adds its entry).
  engine::Event<const std::string&> FunctionLoaded;
  // Raised after Save wrote the program, with its path (tests, the card list).
  engine::Event<const std::string&> Saved;

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  void BlockChanged(std::size_t machine, ScratchMachine::Block* block);
  void Finished();
  void SendStopCommands();
  void ShowRunning(bool running);
  void BroadcastVariables();
  void PlaceStartBlock();
  bool WritePreview(const std::string& programPath);

  ScratchWorkspaceView view_;
  ScratchMachine::VariableMap globals_;
  ScratchFunctionTable functions_;
  bool run_ = false;
  bool starting_ = false;  // Run is making the machines: an end waits until all are made
  std::vector<engine::Ref<engine::GameObject>> indicators_;
  std::vector<engine::Ref<engine::GameObject>> at_;  // per machine: the block its marker marks
  // The blocks of the running program by object id: runtime blocks name their source by it.
  std::unordered_map<std::uint64_t, engine::Ref<engine::GameObject>> sources_;
  std::vector<engine::Subscription> machineEvents_;
  std::vector<engine::Subscription> subscriptions_;
  engine::Ref<ScratchSession> session_;
  // The path a save writes to: the opened program's; empty for a new program or a workshop.
  std::optional<std::string> path_;
  std::string name_ = "Project";
  bool requirementsChanged_ = false;  // the start button is refreshed at the frame's end
  std::array<std::uint8_t, 16> modules_{};  // the module configuration reported last
};
