#pragma once
// CodeSession (component, on the code screen's root): what one open state-machine editor holds
// for its screen. The tool in use (at most one of connect, loop and eraser; a choice shows the
// tools' surfaces at once, and a change raises toolChanged), whether the program has unsaved
// changes, and the screen's own parts. Tiles, tools and tutorials reach it through Of() from any
// object of the screen; a workspace built without the screen (the run tests) makes one at its
// own root. Main thread.
#include "engine/scene/Ref.h"
#include "editor/EditorSession.h"

class Dock;
class StateContainer;
class WorkspaceCode;

enum class CodeTool { None, Connect, Loop, Eraser };

class CodeSession : public editor::EditorSession<CodeTool> {
public:
  using Tool = CodeTool;

  // The screen's parts (the dock is optional: the run tests have none).
  void Bind(WorkspaceCode* workspace, Dock* dock);
  WorkspaceCode* workspace() const { return workspace_.Get(); }
  StateContainer* states() const;
  Dock* dock() const { return dock_.Get(); }

  // The session of the screen `o` lies on (found from `o` up to the screen's root); null off
  // every code screen.
  static CodeSession* Of(const engine::GameObject* o) { return editor::SessionOf<CodeSession>(o); }
  static CodeSession* Of(const engine::Component* c) { return editor::SessionOf<CodeSession>(c); }
  // The tool in use on `c`'s screen; None off every screen.
  static Tool ToolOf(const engine::Component* c);
  // Marks the program on `c`'s screen changed; nothing off every screen.
  static void Changed(const engine::Component* c);

protected:
  // Shows the surfaces of the tool chosen on this screen.
  void ToolChosen() override;

private:
  engine::Ref<WorkspaceCode> workspace_;
  engine::Ref<Dock> dock_;
};
