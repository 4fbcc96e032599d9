/*
 * Runs the sign-up form: it decides when the button works, starts the sending and shows the
 * outcome. Submit begins the waiting row and hands it the routine from MailChimp. MailChimp's
 * signals come back to Error, HttpError, Unavailable or Done, and each of them settles the row.
 * The first three go through Stop and leave the typed address for another try, while Done swaps
 * the field for the icon until Reset.
 */
#include "account/MarathonScreen.h"

#include "account/AccountUi.h"
#include "engine/ui/LayoutRebuilder.h"
#include "link/Extensions.h"
#include "ui/kit/Bind.h"

namespace Zukiworks::User {

void MarathonScreen::Awake() {
  kit::CheckRequired(*this);
  Reset();
}

void MarathonScreen::RefreshButton() {
  auto* field = view_.email.Get();
  // Evaluated afresh on each call: a valid address with updates on and policy off still gives
  // false.
  const bool ready = field && Extensions::IsValidEmail(field->text()) && view_.updates.Get() &&
                     view_.updates.Get()->isOn() && view_.policy.Get() && view_.policy.Get()->isOn() &&
                     MailChimp::Available();
  if (auto* b = kit::Ref(view_.subscribe, "MarathonScreen.subscribe")) b->SetInteractable(ready);
}

void MarathonScreen::Reset() {
  Say(view_.message, kit::Text::Key(MailChimp::Available() ? "account.marathon.invite" : "account.marathon.unavailable"));
  SetShown(view_.email, true);
  // The field and the toggles are set without notifying, because their change events are bound to
  // RefreshButton; it runs once at the end, when all of them are cleared.
  if (auto* f = kit::Ref(view_.email, "MarathonScreen.email")) f->SetTextWithoutNotify("");
  SetShown(view_.icon, false);
  if (auto* t = kit::Ref(view_.updates, "MarathonScreen.updates")) t->SetIsOnWithoutNotify(false);
  if (auto* t = kit::Ref(view_.policy, "MarathonScreen.policy")) t->SetIsOnWithoutNotify(false);
  RefreshButton();
}

void MarathonScreen::PolicyLayout() {
  if (auto* r = kit::Ref(view_.policyText, "MarathonScreen.policyText")) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void MarathonScreen::Submit() {
  auto* waiting = view_.waiting.Get();
  auto* mail = view_.mail.Get();
  if (!waiting || !mail) return;
  // Begin has to come before mail->Submit(): without a key that call raises onUnavailable before
  // it returns, and Stop must find a wait that has already begun.
  waiting->Begin();
  waiting->Track(mail->Submit(), *mail);
}

void MarathonScreen::Stop(const char* key) {
  // The row is settled before RefreshButton, so the button's state is worked out from the form
  // after the wait is over.
  if (auto* w = kit::Ref(view_.waiting, "MarathonScreen.waiting")) w->Settle();
  RefreshButton();
  Say(view_.message, kit::Text::Key(key));
}

void MarathonScreen::Error() { Stop("account.marathon.no_internet"); }
void MarathonScreen::HttpError() { Stop("account.marathon.refused"); }
void MarathonScreen::Unavailable() { Stop("account.marathon.unavailable"); }

void MarathonScreen::Done() {
  if (auto* w = kit::Ref(view_.waiting, "MarathonScreen.waiting")) w->Settle();
  SetInteractable(view_.subscribe, false);  // the address is on the list: nothing more to send
  Say(view_.message, kit::Text::Key("account.marathon.thanks"));
  SetShown(view_.email, false);
  SetShown(view_.icon, true);
}

// A handle added to View needs a line here to be among those reported as required.
void MarathonScreen::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "MarathonScreen.message", view_.message);
  kit::Need(out, "MarathonScreen.email", view_.email);
  kit::Need(out, "MarathonScreen.subscribe", view_.subscribe);
  kit::Need(out, "MarathonScreen.updates", view_.updates);
  kit::Need(out, "MarathonScreen.policy", view_.policy);
  kit::Need(out, "MarathonScreen.icon", view_.icon);
  kit::Need(out, "MarathonScreen.policyText", view_.policyText);
  kit::Need(out, "MarathonScreen.mail", view_.mail);
  kit::Need(out, "MarathonScreen.waiting", view_.waiting);
}

}  // namespace Zukiworks::User
