#pragma once
// FlowSession (component, on the flow screen's root): what one open flow editor holds for its
// screen: the tool in use (connect or eraser, at most one; opening a dock category switches it
// off) and whether the program has unsaved changes. The workspace and the dock reach it through
// Of(); a workspace built without the screen makes one at its own root. Main thread.
#include "editor/EditorSession.h"

namespace flow {

enum class FlowTool { None, Connect, Eraser };

class FlowSession : public editor::EditorSession<FlowTool> {
public:
  using Tool = FlowTool;

  static FlowSession* Of(const engine::GameObject* o) { return editor::SessionOf<FlowSession>(o); }
  static FlowSession* Of(const engine::Component* c) { return editor::SessionOf<FlowSession>(c); }
};

}  // namespace flow
