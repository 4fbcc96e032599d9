#pragma once
// EditorSession<Tool, Requirement> (component, on an editor screen's root): what one open editor
// holds for its screen, owned by the screen and gone with it. The tool in use (at most one of the
// editor's tools; `Tool::None` is none), whose change raises toolChanged, whether the program has
// unsaved changes, the revision of its links, and the module requirements of the screen's elements
// (of type Requirement), kept as they come and go. Each editor derives its own session (CodeSession, FlowSession) and adds the
// screen's parts; the screen's objects reach it through Of() from anywhere below the root, so no
// editor keeps its state in statics. Main thread.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "editor/Registry.h"
#include "editor/Roster.h"

namespace editor {

template <class Tool, class Requirement = engine::Component>
class EditorSession : public engine::InheritedComponent {
public:
  Tool tool() const { return tool_; }
  // Switches `tool` on (None: every tool off) and the others off; the session's own work on a
  // choice runs first (also when nothing changed), then toolChanged when something did.
  void Choose(Tool tool) {
    const bool changed = tool != tool_;
    tool_ = tool;
    ToolChosen();
    if (changed) toolChanged_.Raise(tool);
  }
  // Switches `tool` on, or every tool off when it is the one on.
  void Toggle(Tool tool) { Choose(tool_ == tool ? Tool::None : tool); }
  // Raised after every change of the tool, with the new one.
  engine::Event<Tool>& toolChanged() { return toolChanged_; }

  // Unsaved changes: cleared when the editor opens its program, set by every editing gesture.
  bool changed() const { return changed_; }
  void MarkChanged() { changed_ = true; }
  void ClearChanged() { changed_ = false; }

  // Counts the changes of the program's links (an arrow's ends or the tiles it carries), so a
  // view redraws only when one of them happened on its own screen.
  std::uint64_t revision() const { return revision_; }
  void Revise() { ++revision_; }

  // The requirements of the screen's elements that woke on it and are not yet destroyed, so that
  // checking them all is no search of the scene; each one that comes or goes raises
  // requirementsChanged (the start button looks again). Whether one counts (its element shows,
  // it is not going) is the reader's test.
  const Registry<Requirement>& requirements() const { return requirements_; }
  void Join(Requirement& requirement) {
    requirements_.Join(requirement);
    requirementsChanged_.Raise();
  }
  void Leave(const Requirement& requirement) {
    requirements_.Leave(requirement);
    requirementsChanged_.Raise();
  }
  engine::Event<>& requirementsChanged() { return requirementsChanged_; }

  // What another layer of the screen draws over the workspace while it shows (a tour's line, its
  // progress bar with the bar's badge, a message card), registered by that layer as it builds
  // them: the editor's pop-ups count a state under one as out of sight. One that is inactive
  // covers nothing.
  Roster<engine::GameObject>& covers() { return covers_; }
  const Roster<engine::GameObject>& covers() const { return covers_; }

protected:
  virtual void ToolChosen() {}

private:
  Tool tool_ = Tool::None;
  bool changed_ = false;
  std::uint64_t revision_ = 0;
  engine::Event<Tool> toolChanged_;
  Registry<Requirement> requirements_;
  engine::Event<> requirementsChanged_;
  Roster<engine::GameObject> covers_;
};

// The session of type S of the screen `o` lies on (`o` itself or an ancestor); null off it.
// Sessions are inherited components, so a block deep in a long stack finds its session without
// asking every object above it.
template <class S>
S* SessionOf(const engine::GameObject* o) {
  return o ? o->GetComponentInParent<S>(true) : nullptr;
}
template <class S>
S* SessionOf(const engine::Component* c) {
  return c ? SessionOf<S>(c->gameObject()) : nullptr;
}

}  // namespace editor
