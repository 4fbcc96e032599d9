/*
 * Drives the account pop-up from its root object. The start and no-internet screens are pushed
 * here as navigation commands, while the sign-in, sign-up, password, teacher-code and settings
 * entries call Show on their own components. Two subscriptions keep the view in step: the
 * navigation's event moves the backdrop, and the user's event runs RefreshUser.
 */
#include "account/Profile.h"

#include "account/AccountUi.h"
#include "account/ForgotPassword.h"
#include "account/Settings.h"
#include "account/SignIn.h"
#include "account/SignUp.h"
#include "account/TeacherCode.h"
#include "account/User.h"
#include "engine/storage/CredentialStore.h"
#include "ui/kit/Bind.h"
#include "ui/localization/Vocabulary.h"

namespace Zukiworks::User {

void Profile::Awake() {
  kit::CheckRequired(*this);
  // Each state is made once and pushed again whenever it is needed; it holds a single object, the
  // screen's frame.
  popupCommand_ = std::make_shared<SceneObjectNavigationCommand>(std::vector{view_.popupScreen});
  noInternetCommand_ = std::make_shared<SceneObjectNavigationCommand>(std::vector{view_.noInternetScreen});
  auto* navigation = GetComponent<Navigation>();
  // A Navigation already on the object is reused, so the flows and this component work on one
  // stack.
  if (!navigation) navigation = gameObject()->AddComponent<Navigation>();
  navigation_ = navigation->ref<Navigation>();
  // The event reports later changes only, so the backdrop's first state is set by hand.
  SetShown(view_.backdrop, !navigation->empty());
  stackChanged_ = navigation->changed.Subscribe([this](bool empty) { SetShown(view_.backdrop, !empty); });
  RefreshUser();
  userChanged_ = User::Instance().userChanged.Subscribe([this] { RefreshUser(); });
}

void Profile::OnDestroy() {
  // Both callbacks capture this, so they must be gone before the component is.
  userChanged_.Reset();
  stackChanged_.Reset();
}

Profile* Profile::Of(engine::GameObject* object) {
  // Takes the nearest Navigation and looks for a Profile on that same object; a Navigation without
  // one gives null, and the search goes no higher.
  auto* navigation = Navigation::Above(object);
  return navigation ? navigation->GetComponent<Profile>() : nullptr;
}

void Profile::Show() {
  // Pushes without looking at the stack, so a caller that may find the pop-up open checks for an
  // empty stack first, as OpenProfile does.
  if (auto* n = navigation()) n->Push(popupCommand_);
}
void Profile::PushNoInternet() {
  if (auto* n = navigation()) n->Push(noInternetCommand_);
}
void Profile::ForgotPassword() {
  if (auto* f = kit::Ref(view_.forgotPassword, "Profile.forgotPassword")) f->Show();
}
void Profile::ShowSignUp() {
  if (auto* s = kit::Ref(view_.signUp, "Profile.signUp")) s->Show();
}
void Profile::ShowLogin() {
  if (auto* s = kit::Ref(view_.signIn, "Profile.signIn")) s->Show();
}
void Profile::ShowTeacherCode() {
  if (auto* t = kit::Ref(view_.teacherCode, "Profile.teacherCode")) t->Show();
}
void Profile::ShowSettings() {
  if (auto* s = kit::Ref(view_.settings, "Profile.settings")) s->Show();
}
void Profile::Back() {
  if (auto* n = navigation()) n->Pop();
}
void Profile::Close() {
  if (auto* n = navigation()) n->PopAll();
}

void Profile::RefreshUser() {
  const User& user = User::Instance();
  const bool in = user.LoggedIn();
  SetShown(view_.settingsButton, in);
  SetShown(view_.logOutButton, in);
  SetShown(view_.signedOutWords, !in);
  // The entries for signed-out users share a row with the settings and log-out buttons; opposite
  // values of the same flag make one set replace the other.
  for (const auto& entry : view_.signedOutEntries) SetShown(entry, !in);
  if (engine::Text* words = kit::Ref(view_.signedInWords, "Profile.signedInWords")) {
    words->gameObject()->SetActive(in);
    // A student's account has no e-mail: its teacher's code names it.
    const std::string who = user.email.empty() ? user.teacher : user.email;
    words->SetText(Localization::Vocabulary::Instance().Item("account.signed_in_as") + who);
  }
  // Depends on the credential store alone, so the note can show whether or not somebody is signed
  // in.
  SetShown(view_.notKeptNote, !engine::CredentialStore::Instance().Available());
}

void Profile::LogOut() {
  // The settings flow does the work but is given this screen's waiting row, so the wait shows
  // where the button was pressed.
  if (auto* s = kit::Ref(view_.settings, "Profile.settings")) s->LogoutFrom(view_.logOutWaiting);
}

void Profile::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "Profile.backdrop", view_.backdrop);
  kit::Need(out, "Profile.popupScreen", view_.popupScreen);
  kit::Need(out, "Profile.noInternetScreen", view_.noInternetScreen);
  kit::Need(out, "Profile.settingsButton", view_.settingsButton);
  kit::Need(out, "Profile.signedInWords", view_.signedInWords);
  kit::Need(out, "Profile.logOutWaiting", view_.logOutWaiting);
  kit::Need(out, "Profile.signIn", view_.signIn);
  kit::Need(out, "Profile.signUp", view_.signUp);
  kit::Need(out, "Profile.forgotPassword", view_.forgotPassword);
  kit::Need(out, "Profile.teacherCode", view_.teacherCode);
  kit::Need(out, "Profile.settings", view_.settings);
}

}  // namespace Zukiworks::User
