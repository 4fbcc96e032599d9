#pragma once
// WorkspaceCode (component): the state-machine editor's workspace; this part is its run control.
// It compiles the tiles into its machine and starts it at the start tile, steps the machine first
// in every frame, stops on the robot's word, and keeps the start button usable only while a robot
// is connected and every module the tiles need is present. Main thread.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "link/IStartButtonWorkspace.h"
#include "link/ZukiInterface.h"
#include "statemachine/runtime/StateMachine.h"

namespace engine {
class Selectable;
class CanvasGroup;
}  // namespace engine
class State;

class WorkspaceCode : public engine::Component, public IStartButtonWorkspace {
public:
  // Unsaved changes: cleared when the editor starts, set by loading and by every editing gesture.
  static inline bool projectChanged = false;

  // Awake: subscribes to the robot's run, configuration and connection reports.
  void Awake() override;
  // Update: the machine's step comes before anything else the workspace does in a frame.
  void Update() override;
  // Destroy: a running program is stopped (0x30 with 0 once).
  void OnDestroy() override;
  // Regaining focus asks the robot for its module configuration.
  void OnApplicationFocus(bool focused) override;

  bool Running() const { return run_; }
  StateMachine::StateMachine& stateMachine() { return machine_; }

  // Starts or stops the program (the start button; a drop from the dock; the exit).
  void ToggleRun();
  // Compiles every state tile and starts at the start tile.
  void BuildAndRun();
  // Starts the machine at the start tile (a fresh start: the start state is always announced).
  void SendStates();
  void RefreshStartButton() override;
  bool startUsable() const { return startUsable_; }

  // The tile the start marker sits on (the screen's ProgramPointer); none for an empty workspace.
  void SetStartState(State* state);
  State* startState() const;
  // The start button and the state content's canvas group (touches off while running); optional.
  void SetStartButton(engine::Selectable* button);
  void SetStateContent(engine::CanvasGroup* group);

  // The modules the tiles need, as the analytics report them: bit 15, then every tile's mask.
  static std::uint64_t ModuleMask();

private:
  void StartRun();
  // Idempotent: does nothing when no run is on.
  void StopRun();
  void ConfigChanged();
  void RunProgramChanged(std::uint8_t run);

  StateMachine::StateMachine machine_;
  bool run_ = false;
  bool runHere_ = false;
  bool startUsable_ = false;
  engine::Ref<engine::Selectable> startButton_;
  engine::Ref<engine::CanvasGroup> stateContent_;
  engine::Subscription runReport_, config_, connection_;
};
