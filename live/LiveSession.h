#pragma once
// LiveSession (component, on the live screen's root): what one open live panel holds for its
// screen. The panel has no tools; its controls ask the screen for what only the screen can open
// (a drive control's wiring panel) through it, so no control reaches the screen through a static.
// A workspace built without the screen makes one at its own root. Main thread.
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "editor/EditorSession.h"

class DriveController;

enum class LiveTool { None };

class LiveSession : public editor::EditorSession<LiveTool> {
public:
  // A drive control's wiring button was pressed: the screen opens the wiring panel on it.
  engine::Event<engine::Ref<DriveController>>& wiringRequested() { return wiringRequested_; }

  static LiveSession* Of(const engine::GameObject* o) { return editor::SessionOf<LiveSession>(o); }
  static LiveSession* Of(const engine::Component* c) { return editor::SessionOf<LiveSession>(c); }

private:
  engine::Event<engine::Ref<DriveController>> wiringRequested_;
};
