#pragma once
// ScratchSession (component, on the block editor screen's root): what one open block editor
// holds for its screen, reached through Of() from any block, field or dialog on it. The blocks ask
// the screen through it for what only the screen has: the workspace's variables, the windows that
// edit a picture, animation or colour field and the galleries they share, and the reporters a loaded program saved under
// their ids; they tell it when a requirement comes or goes, when a function's input asks to be
// removed, when a function definition goes and when the child lets go of a block or reporter. It owns the screen's block runtime: the program's
// machines, global variables and block ids, stepped once a frame after the tweens. The block editor
// has no tools. Off every screen a block finds no session and does without (no window opens,
// nothing is announced). Main thread.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "blocks/machine/Interpreter.h"
#include "blocks/machine/RuntimeValue.h"
#include "ui/matrix/FlowMatrix16Animation.h"
#include "ui/matrix/FlowMatrix16Frame.h"
#include "ui/matrix/PictureGallery.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "editor/EditorSession.h"
#include "editor/Registry.h"

class ScratchAnimation;
class ScratchBin;
class ScratchBlock;
class ScratchConnector;
class ScratchElement;
class ScratchFunctionDefinitionBlock;
class ScratchVariableConnector;
class ScratchDock;
class ScratchWatch;
class ScratchWorkspace;
class ScratchColor;
class ScratchFunctionInput;
class ScratchMatrix;
class ScratchRequirement;
struct ScratchFieldWindowPlace;

enum class ScratchTool { None };

class ScratchSession : public editor::EditorSession<ScratchTool, ScratchRequirement> {
public:
  // The screen's workspace, palette and watch panel, each handed over when it wakes (none of
  // them off the screen): the parts find one another here, not in the scene.
  ScratchWorkspace* workspace() const { return workspace_.Get(); }
  ScratchDock* dock() const { return dock_.Get(); }
  ScratchWatch* watch() const { return watch_.Get(); }
  void SetWorkspace(engine::Ref<ScratchWorkspace> w) { workspace_ = w; }
  void SetDock(engine::Ref<ScratchDock> d) { dock_ = d; }
  void SetWatch(engine::Ref<ScratchWatch> w) { watch_ = w; }
  // The workspace content (the program's blocks hang under it), set by the workspace when it
  // wakes; null before and off the screen.
  engine::GameObject* content() const { return content_.Get(); }
  void SetContent(engine::Ref<engine::GameObject> c) { content_ = c; }
  // The palette's bin, set by the bin when it wakes; null on a screen without one.
  ScratchBin* bin() const { return bin_.Get(); }
  void SetBin(engine::Ref<ScratchBin> b) { bin_ = b; }

  // The screen's blocks, stack connectors, reporter slots and function definitions that joined
  // (ScratchMembership) and are not yet destroyed, inactive ones included.
  template <class T>
  const editor::Registry<T>& members() const { return std::get<editor::Registry<T>>(members_); }
  template <class T>
  editor::Registry<T>& members() { return std::get<editor::Registry<T>>(members_); }

  // The workspace's global variables (set by the workspace; none without one).
  std::function<const ScratchMachine::VariableMap*()> workspaceVariables;
  // The field windows the screen owns, opened by a tapped field.
  std::function<void(ScratchMatrix&, const ScratchFieldWindowPlace&)> openMatrix;
  std::function<void(ScratchAnimation&, const ScratchFieldWindowPlace&)> openAnimation;
  std::function<void(ScratchColor&, const ScratchFieldWindowPlace&)> openColor;
  // Opens the screen's motor-setup window (a drive block's gear).
  std::function<void()> openMotorSetup;
  // How a loading slot finds the reporter saved under an instance id.
  std::function<engine::GameObject*(int id)> savedBlockLookup;

  // The display pictures and the animations drawn in the screen's field windows, shared by every
  // window the screen opens (never saved); the animations begin with the built-ins once a window
  // has opened.
  PictureGallery<FlowMatrix16Frame>& pictures() { return pictures_; }
  PictureGallery<FlowMatrix16Animation>& animations() { return animations_; }

  // The block runtime of the screen, on the robot port current when the session was made.
  ScratchMachine::Interpreter& interpreter() { return interpreter_; }

  // A function input's cross was pressed.
  engine::Event<ScratchFunctionInput&>& functionInputRemoveRequested() { return inputRemove_; }
  // A function definition (by name) left the workspace.
  engine::Event<const std::string&>& functionRemoved() { return functionRemoved_; }
  // The child let go of a block or a reporter in the workspace (attached, plugged in or on its own),
  // or the editor put a new block there for the child (a new function's definition).
  engine::Event<ScratchElement&>& blockDropped() { return blockDropped_; }

  static ScratchSession* Of(const engine::GameObject* o) { return editor::SessionOf<ScratchSession>(o); }
  static ScratchSession* Of(const engine::Component* c) { return editor::SessionOf<ScratchSession>(c); }

protected:
  // Awake: the runtime takes its step in every frame from now on, right after the tweens.
  void Awake() override;
  void OnDestroy() override { step_.Reset(); }

private:
  engine::Ref<ScratchWorkspace> workspace_;
  engine::Ref<ScratchDock> dock_;
  engine::Ref<ScratchWatch> watch_;
  engine::Ref<engine::GameObject> content_;
  engine::Ref<ScratchBin> bin_;
  std::tuple<editor::Registry<ScratchBlock>, editor::Registry<ScratchConnector>, editor::Registry<ScratchVariableConnector>,
             editor::Registry<ScratchFunctionDefinitionBlock>>
      members_;
  ScratchMachine::Interpreter interpreter_;
  PictureGallery<FlowMatrix16Frame> pictures_;
  PictureGallery<FlowMatrix16Animation> animations_;
  engine::Subscription step_;
  engine::Event<ScratchFunctionInput&> inputRemove_;
  engine::Event<const std::string&> functionRemoved_;
  engine::Event<ScratchElement&> blockDropped_;
};
