#pragma once
// FlowSession (component, on the flow screen's root): what one open flow editor holds for its
// screen: the tool in use (connect or eraser, at most one; opening a dock category switches it
// off), whether the program has unsaved changes, the workspace, the run, the connect tool's stroke
// and the animation panels' gallery. The workspace and the dock reach it through Of(); a workspace built without the screen
// makes one at its own root. Main thread.
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "editor/EditorSession.h"

class FlowMatrix16Animation;

namespace flow {

class FlowRun;
class FlowTransitionCreator;
class FlowWorkspace;

enum class FlowTool { None, Connect, Eraser };

class FlowSession : public editor::EditorSession<FlowTool> {
public:
  using Tool = FlowTool;

  FlowSession();
  ~FlowSession() override;

  // The screen's workspace, handed over when it wakes.
  FlowWorkspace* workspace() const { return workspace_.Get(); }
  void SetWorkspace(engine::Ref<FlowWorkspace> w) { workspace_ = w; }
  // The screen's run: its machine, its light and its stop (the workspace drives it).
  FlowRun& run() { return *run_; }
  const FlowRun& run() const { return *run_; }
  // The connect tool's stroke on this screen.
  FlowTransitionCreator& connect() { return *connect_; }
  // The animations every animation panel of this screen offers, in the strip's order: kept while
  // the screen lives and never saved (each node saves its own animation, and opening its panel
  // puts it back in the gallery).
  std::vector<std::shared_ptr<FlowMatrix16Animation>>& animations() { return animations_; }

  static FlowSession* Of(const engine::GameObject* o) { return editor::SessionOf<FlowSession>(o); }
  static FlowSession* Of(const engine::Component* c) { return editor::SessionOf<FlowSession>(c); }

private:
  engine::Ref<FlowWorkspace> workspace_;
  std::unique_ptr<FlowRun> run_;
  std::unique_ptr<FlowTransitionCreator> connect_;
  std::vector<std::shared_ptr<FlowMatrix16Animation>> animations_;
};

}  // namespace flow
