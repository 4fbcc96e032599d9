#pragma once
// kit::PendingRequest : engine::Component. A form's request while it is out, on the form's waiting
// row (its words and Cancel, built by WaitingRow): the row takes the place of the controls that
// send, so the child sees that the service is slow and can give up. Cancel stops the request and gives the
// form back; so does leaving the form (the row goes out of the hierarchy). A reply of a request
// that was cancelled, replaced by a newer one or whose form is gone is dropped with one log line:
// it opens nothing over whatever the child is doing now.
//
//   wait->Track(Server::Instance().Login(..., wait->Reply(this, [](SignIn& self, ...) { ... }), ...), Server::Instance());
//
// Begin() goes first: Reply() belongs to the request begun last.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/kit/Build.h"

namespace kit {

class PendingRequest : public engine::Component {
public:
  // `what` names the request in the log; `senders` are hidden while it waits.
  PendingRequest(std::string what, std::vector<engine::Ref<engine::GameObject>> senders)
      : what_(std::move(what)), senders_(std::move(senders)) {}

  // The form says it waits: the senders hide, the row shows. A request still out is forgotten.
  void Begin();
  // The request's routine on `owner`, so that Cancel can stop it. Ignored once the request has been
  // answered (a reply can come inside the call that sent it).
  void Track(engine::RoutineHandle routine, engine::Component& owner);
  // The awaited request has answered (for a form told through signals rather than Reply): the
  // form is given back. False when nothing was awaited.
  bool Settle();
  // The child gives up: the request is stopped and the form is given back.
  void Cancel();
  bool waiting() const { return waiting_; }

  // A callback for the request begun last: `f(owner, args...)` runs only while that request is
  // still awaited, after the form is given back; anything else is dropped.
  template <class Owner, class F>
  auto Reply(Owner* owner, F f) {
    return [self = ref<PendingRequest>(), attempt = attempt_, owner = owner->template ref<Owner>(), f](auto&&... args) {
      PendingRequest* pending = self.Get();
      if (!pending || !pending->Answered(attempt)) return;
      if (Owner* o = owner.Get()) f(*o, args...);
    };
  }

protected:
  // The form was left while its request waited: the request is stopped and the form put back as
  // it was, so it is whole when the child comes back.
  void OnDisable() override;

private:
  // True when `attempt` is the awaited request and its form is shown; the form is given back.
  bool Answered(std::uint64_t attempt);
  void Abandon(const char* why);
  void GiveBack();

  std::string what_;
  std::vector<engine::Ref<engine::GameObject>> senders_;
  std::vector<bool> shownBefore_;
  std::uint64_t attempt_ = 0;
  bool waiting_ = false;
  engine::RoutineHandle routine_{};
  engine::Ref<engine::Component> owner_;  // whose routine it is
};

// The waiting row under `parent`, hidden until Begin: "Waiting for the service…" and Cancel, for
// the request `what` (its name in the log) that `senders` send; they hide while it waits.
PendingRequest* WaitingRow(GameObject* parent, const std::string& what, const std::vector<GameObject*>& senders);

}  // namespace kit
