#pragma once
// LiveSession (component, on the live screen's root): what one open live panel holds for its
// screen. The panel has no tools; it keeps the output cache its controls write to, and its controls
// ask the screen for what only the screen can open (a drive control's wiring panel) through it, so
// no control reaches the screen or the cache through a static. A workspace built without the
// screen makes one at its own root. Main thread.
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "editor/EditorSession.h"
#include "live/RemoteService.h"

class DriveController;

enum class LiveTool { None };

class LiveSession : public editor::EditorSession<LiveTool> {
public:
  // A drive control's wiring button was pressed: the screen opens the wiring panel on it.
  engine::Event<engine::Ref<DriveController>>& wiringRequested() { return wiringRequested_; }

  // What the panel's controls last asked of the robot's continuous outputs, flushed by the
  // screen's sender (RemotePlugin). Made with the screen: its first flush sends every entry.
  RemoteService& outputs() { return outputs_; }
  // The outputs of the live screen `c` lies on; null off one (a control there sends nothing).
  static RemoteService* OutputsOf(const engine::Component* c) {
    LiveSession* session = Of(c);
    return session ? &session->outputs_ : nullptr;
  }

  static LiveSession* Of(const engine::GameObject* o) { return editor::SessionOf<LiveSession>(o); }
  static LiveSession* Of(const engine::Component* c) { return editor::SessionOf<LiveSession>(c); }

private:
  engine::Event<engine::Ref<DriveController>> wiringRequested_;
  RemoteService outputs_;
};
