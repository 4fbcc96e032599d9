#pragma once
// CodeSession (component, on the code screen's root): what one open state-machine editor holds
// for its screen. The tool in use (at most one of connect, loop and eraser; a choice shows the
// tools' surfaces at once, and a change raises toolChanged), whether the program has unsaved
// changes, the screen's own parts, the run, and what the screen's tiles keep of one another: the
// state ids, the start markers and their anchors, the connect tool's stroke, the looks new tiles
// are dressed in, the tiles' module requirements and the display panels' pictures. Tiles, tools
// and tutorials reach it through Of() from any object of the screen; a workspace built without
// the screen (the run tests) makes one at its own root. Main thread.
#include <vector>

#include "engine/scene/Ref.h"
#include "link/ModuleRequirement.h"
#include "editor/EditorSession.h"
#include "editor/Parts.h"
#include "editor/Roster.h"
#include "ui/matrix/PictureGallery.h"

namespace CodeTiles {
struct Looks;
}
class CodeRun;
class DeleteAreaCode;
class Dock;
class ProgramPointer;
class ProgramStep;
class StartMarkerDrag;
class StateContainer;
class StateIds;
class Transition;
class TransitionCreator;
class WorkspaceCode;

enum class CodeTool { None, Connect, Loop, Eraser };

class CodeSession : public editor::EditorSession<CodeTool, ModuleRequirement>, public IModuleRequirements {
public:
  using Tool = CodeTool;
  using Session = editor::EditorSession<CodeTool, ModuleRequirement>;

  CodeSession();
  ~CodeSession() override;

  // The screen's parts (the dock is optional: the run tests have none). The workspace's own
  // container, `states`, becomes the screen's states.
  void Bind(engine::Ref<WorkspaceCode> workspace, engine::Ref<StateContainer> states);
  void BindDock(engine::Ref<Dock> dock) { dock_ = dock; }
  WorkspaceCode* workspace() const { return workspace_.Get(); }
  Dock* dock() const { return dock_.Get(); }
  // The object that holds the program and moves with the child's pan (free tiles, a dragged marker
  // and a state taken out of a loop go there), and the container of the workspace's states: a
  // screen without a workspace (the tours' test screen) binds its own. Null until bound.
  void BindContent(engine::GameObject* content, engine::Ref<StateContainer> states = {});
  engine::GameObject* content() const { return content_.Get(); }
  StateContainer* states() const;
  // The arrows of the workspace, in the order they were made (the drawn one included). A template
  // only so that the container's header is included by its users, never by the session.
  template <class Container = StateContainer>
  std::vector<Transition*> arrows() const {
    const Container* s = states_.Get();
    return s ? s->arrows() : std::vector<Transition*>{};
  }
  // The screen's trash bins (there is one), as they come and go.
  editor::Roster<DeleteAreaCode>& bins() { return bins_; }
  const editor::Roster<DeleteAreaCode>& bins() const { return bins_; }
  // What another layer sets into the program for the child to reach later (a tour's placeholder
  // waiting for its tile), registered as it is made: the tiles' pop-ups never slide one under a
  // cover. One that is inactive is not counted.
  editor::Roster<engine::GameObject>& marks() { return marks_; }
  const editor::Roster<engine::GameObject>& marks() const { return marks_; }

  // The session keeps its looks, its state ids, its connect tool's stroke and its run as parts
  // (editor::Parts), each made on first use by the file that asks for it. Their accessors are
  // templates only so that a part's own header is included by its users, never by the session.

  // The looks of the states, loops, arrows and markers made on this screen (none headless).
  template <class Part = CodeTiles::Looks>
  const Part& looks() const {
    return parts_.Get<Part>();
  }
  template <class Part = CodeTiles::Looks>
  void SetLooks(const Part& looks) {
    parts_.Get<Part>() = looks;
  }
  // The ids the screen's state tiles hold.
  template <class Part = StateIds>
  Part& stateIds() {
    return parts_.Get<Part>();
  }
  // The start markers, the states' anchors of them and the markers' drags, as they come and go.
  editor::Roster<ProgramPointer>& pointers() { return pointers_; }
  editor::Roster<ProgramStep>& steps() { return steps_; }
  editor::Roster<StartMarkerDrag>& markerDrags() { return markerDrags_; }
  const editor::Roster<StartMarkerDrag>& markerDrags() const { return markerDrags_; }
  // The screen's run: its machine and its stop (the workspace drives it).
  template <class Part = CodeRun>
  Part& run() {
    return parts_.Get<Part>();
  }
  template <class Part = CodeRun>
  const Part& run() const {
    return parts_.Get<Part>();
  }

  // The tiles' module requirements come and go here (see EditorSession).
  void Join(ModuleRequirement& requirement) override { Session::Join(requirement); }
  void Leave(const ModuleRequirement& requirement) override { Session::Leave(requirement); }
  // The connect tool's stroke on this screen.
  template <class Part = TransitionCreator>
  Part& connect() {
    return parts_.Get<Part>();
  }
  // The pictures every display panel of this screen offers, in the strip's order: kept while the
  // screen lives and never saved (each tile saves its own picture).
  PictureGallery<BoolGrid>& pictures() { return pictures_; }

  // The session of the screen `o` lies on (found from `o` up to the screen's root); null off
  // every code screen.
  static CodeSession* Of(const engine::GameObject* o) { return editor::SessionOf<CodeSession>(o); }
  static CodeSession* Of(const engine::Component* c) { return editor::SessionOf<CodeSession>(c); }
  // The tool in use on `c`'s screen; None off every screen.
  static Tool ToolOf(const engine::Component* c);
  // The states' container and the content of `c`'s screen; null off every screen.
  static StateContainer* StatesOf(const engine::Component* c);
  static engine::GameObject* ContentOf(const engine::Component* c);
  static engine::GameObject* ContentOf(const engine::GameObject* o);
  // The looks of the screen `o` lies on; none off every screen.
  static CodeTiles::Looks LooksOf(const engine::GameObject* o);
  // Marks the program on `c`'s screen changed; nothing off every screen.
  static void Changed(const engine::Component* c);

protected:
  // Shows the tool chosen on this screen, as its looks do (nothing without looks: there is then
  // nothing of a tool's to show).
  void ToolChosen() override;

private:
  engine::Ref<WorkspaceCode> workspace_;
  engine::Ref<Dock> dock_;
  engine::Ref<engine::GameObject> content_;
  engine::Ref<StateContainer> states_;
  editor::Roster<DeleteAreaCode> bins_;
  editor::Roster<engine::GameObject> marks_;
  editor::Roster<ProgramPointer> pointers_;
  editor::Roster<ProgramStep> steps_;
  editor::Roster<StartMarkerDrag> markerDrags_;
  editor::Parts parts_;
  PictureGallery<BoolGrid> pictures_;
};
