#pragma once
// ProgramStep (component, on every state tile): the anchor of the start marker and the light that
// shows the state being run. ProgramPointer (component, at most one per screen): the start marker.
//
// The first state made on a screen gets the marker; when the state that holds it goes, the
// nearest remaining state gets a new one. Only a marker that shows counts: a state made while the
// only marker is hidden (with a hidden program) gets a new one. While a program runs, each announced state (the
// runtime's 0x31 report) lights its own step and puts out every other.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Graphic;
}
class CodeSession;
class State;
class ProgramPointer;

class ProgramStep : public engine::Component {
public:
  // The light of this state (optional: headless tiles have none); shown while `lit()`.
  void SetGraphic(engine::Graphic* graphic);

  // Awake: listens to the announced states; a screen without a marker gets one here.
  void Awake() override;
  // Destroy: the marker moves to the nearest remaining step when it was here.
  void OnDestroy() override;

  void Show();
  void Hide();
  bool lit() const { return lit_; }
  // Lights this step when it is the state with id `s`, else puts it out.
  void StateChanged(int s);
  // Makes a marker at `step` when the screen has none any more.
  static void RefreshStart(ProgramStep* step);

  State* state() const;

private:
  engine::Ref<engine::Graphic> graphic_;
  bool lit_ = false;
  engine::Subscription announced_;
  engine::Ref<CodeSession> session_;
};

class ProgramPointer : public engine::Component {
public:
  // The marker that shows on the session's screen (or the screen `onScreen` lies on), or null (a
  // hidden marker is not found).
  static ProgramPointer* Find(CodeSession* session);
  static ProgramPointer* Find(const engine::GameObject* onScreen);

  ProgramStep* current() const { return current_.Get(); }
  // Puts the marker on `step` (a child of the step's object, at its centre) and shows only its light.
  void SetStartStep(ProgramStep* step);
  // Of all steps, only the current one's light stays on (after a run).
  void Reset();

protected:
  // Awake and OnDestroy keep the session's list Find reads (a scan of the screen per new state
  // tile made loading quadratic).
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Ref<ProgramStep> current_;
  engine::Ref<CodeSession> session_;
};
