/*
 * Shows the signed-in user's details and sends the password change, teacher code reset and log-out
 * requests. Refresh copies the shared User into the labels at Awake, at Show and whenever
 * userChanged fires. Each request takes the same path: Begin on a PendingRequest, callbacks
 * wrapped by its Reply, then the routine's handle given to Track. The outcome shows as a pushed
 * state, a message, a changed User or a log line.
 */
#include "account/Settings.h"

#include <cctype>

#include "account/AccountUi.h"
#include "account/Server.h"
#include "account/ServiceRefusal.h"
#include "account/User.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "ui/kit/Bind.h"
#include "ui/localization/Vocabulary.h"

namespace Zukiworks::User {

namespace {
// Account data goes in as plain text, so it is not looked up as a vocabulary key.
void Write(const engine::Ref<engine::Text>& label, const std::string& text) { kit::SetText(label.Get(), kit::Text::Plain(text)); }
}  // namespace

// The states below read view_, because view has been moved from.
Settings::Settings(View view) : view_(std::move(view)) {
  // Built here, not in Awake: the flow's frame is hidden until its first state is pushed.
  mainCommand_ = State({view_.mainScreen}, view_.commonScreen);
  passwordCommand_ = State({view_.passwordScreen}, view_.commonScreen);
  changedCommand_ = State({view_.changedScreen}, view_.commonScreen);
}

void Settings::Awake() {
  kit::CheckRequired(*this);
  SetShown(view_.passwordMessage, false);
  SetShown(view_.forgotPasswordButton, false);
  Refresh();
  // The callback holds this, so the subscription is kept in a member and must not outlive the
  // object.
  userChanged_ = User::Instance().userChanged.Subscribe([this] { Refresh(); });
}

void Settings::Show() {
  // Refreshed before the push, so the screen opens with current values.
  Refresh();
  Push(mainCommand_);
}

// Raises the first letter of each word and leaves the rest: "home school" becomes "Home School",
// "3rd grade" becomes "3rd Grade".
std::string Settings::TitleCase(const std::string& text) {
  std::string out = text;
  bool start = true;
  for (char& c : out) {
    // std::isalpha and its kin are undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    const auto u = static_cast<unsigned char>(c);
    if (start && std::isalpha(u)) c = static_cast<char>(std::toupper(u));
    start = std::isspace(u) != 0;
  }
  return out;
}

void Settings::Refresh() {
  const User& user = User::Instance();
  // A user without an e-mail address is shown by the teacher code instead, here and in the log-out
  // message.
  const std::string shownEmail = user.email.empty() ? user.teacher : user.email;
  Write(view_.typeField, TitleCase(user.type));
  Write(view_.emailField, shownEmail);
  Write(view_.teacherField, user.teacher);
  Write(view_.logoutMessage, Localization::Vocabulary::Instance().Item("account.signed_in_as") + shownEmail);
  SetShown(view_.passwordField, !user.email.empty());
  // Both are needed. With a code but no address, the code already stands in the e-mail field, and
  // the row and its reset button stay hidden.
  const bool teacher = !user.email.empty() && !user.teacher.empty();
  SetShown(view_.teacherRow, teacher);
  SetShown(view_.resetCodeButton, teacher);
}

void Settings::CopyCode() {
  // Takes the label's text, so the clipboard gets what the screen shows.
  if (auto* t = kit::Ref(view_.teacherField, "Settings.teacherField")) engine::Device::SetClipboard(t->text());
}

void Settings::PasswordScreen() {
  // Emptied without notifying; the single RefreshChangePassword after the loop then sets the
  // button and messages for three empty fields.
  for (const auto* field : {&view_.oldPasswordField, &view_.newPasswordField, &view_.confirmPasswordField})
    if (auto* f = field->Get()) f->SetTextWithoutNotify("");
  RefreshChangePassword();
  Push(passwordCommand_);
}

void Settings::RefreshChangePassword() {
  const std::string old = TextOf(view_.oldPasswordField), fresh = TextOf(view_.newPasswordField),
                    confirm = TextOf(view_.confirmPasswordField);
  // The confirmation needs no empty test of its own, since it must equal a new password that is
  // not empty.
  if (auto* b = kit::Ref(view_.changePasswordButton, "Settings.changePasswordButton")) b->SetInteractable(!old.empty() && !fresh.empty() && fresh == confirm);
  // The offer belongs to the last refusal, so it goes when the fields are checked again.
  SetShown(view_.forgotPasswordButton, false);
  // No complaint while either field is empty. With "abc" and "ab" the message appears and the
  // button stays off.
  if (fresh.empty() || confirm.empty()) SetShown(view_.passwordMessage, false);
  else if (fresh != confirm) Say(view_.passwordMessage, kit::Text::Key("account.passwords_differ"));
  else SetShown(view_.passwordMessage, false);
}

// Without its PendingRequest nothing is sent. The fields are read at this moment, so later typing
// does not alter the request.
void Settings::ChangePassword() {
  auto* waiting = view_.passwordWaiting.Get();
  if (!waiting) return;
  SetShown(view_.passwordMessage, false);
  waiting->Begin();
  waiting->Track(Server::Instance().PasswordSet(
      User::Instance().token, TextOf(view_.oldPasswordField), TextOf(view_.newPasswordField),
      waiting->Reply(this, [](Settings& self, const std::string&) { self.NoInternet(); }),
      waiting->Reply(this, [](Settings& self, const nlohmann::json& reply, std::int64_t status) {
        Say(self.view_.passwordMessage, ReadRefusal(AccountRequest::PasswordChange, reply, status).words);
        // The same code for which ReadRefusal has its own words about the old password; other
        // refusals show a message without this button.
        SetShown(self.view_.forgotPasswordButton, Server::ErrorCode(reply) == "pwset-001");
      }),
      waiting->Reply(this, [](Settings& self, const nlohmann::json&) { self.Push(self.changedCommand_); })), Server::Instance());
}

void Settings::TeacherCodeReset() {
  auto* waiting = view_.mainWaiting.Get();
  if (!waiting) return;
  waiting->Begin();
  waiting->Track(Server::Instance().TeacherCodeReset(
      User::Instance().token, waiting->Reply(this, [](Settings& self, const std::string&) { self.NoInternet(); }),
      waiting->Reply(this, [](Settings&, const nlohmann::json& reply, std::int64_t) {
        // Only logged: the user's code stays as it was.
        engine::Log::Warning("Teacher code reset refused: " + Server::ErrorMessage(reply));
      }),
      waiting->Reply(this, [](Settings&, const nlohmann::json& reply) {
        User& user = User::Instance();
        // The labels are not written here; they follow through Refresh when userChanged fires.
        user.teacher = Server::TextOf(reply, "teacher_code");
        user.Save();
      })), Server::Instance());
}

// The caller passes the PendingRequest to use, so log-out can be started from more than one place.
// With no connection the user stays signed in.
void Settings::LogoutFrom(const engine::Ref<PendingRequest>& handle) {
  auto* waiting = handle.Get();
  if (!waiting) return;
  waiting->Begin();
  waiting->Track(Server::Instance().Logout(
      User::Instance().token, waiting->Reply(this, [](Settings& self, const std::string&) { self.NoInternet(); }),
      waiting->Reply(this, [](Settings& self, const nlohmann::json& reply, std::int64_t status) {
        engine::Log::Warning("Log out refused (" + std::to_string(status) + "): " + Server::ErrorMessage(reply));
        // A token the service no longer knows is signed out here too; any other refusal keeps it.
        if (status != 401 && status != 403) return;
        // The flow is emptied before the user is cleared, so that no open settings screen is left
        // showing a cleared user. A 401 gets here; a 500, or a 0 for an unreadable reply, does
        // not.
        self.PopAll();
        User::Instance().Clear();
      }),
      waiting->Reply(this, [](Settings& self, const nlohmann::json&) {
        self.PopAll();
        User::Instance().Clear();
      })), Server::Instance());
}

void Settings::ForgotPassword() {
  // Does nothing when the flow has no profile to pass the request to.
  if (auto* p = profile()) p->ForgotPassword();
}

// Names each handle the flow depends on. The two PendingRequests belong here because the requests
// return silently without them; a new handle of that kind should be added as well.
void Settings::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "Settings.commonScreen", view_.commonScreen);
  kit::Need(out, "Settings.mainScreen", view_.mainScreen);
  kit::Need(out, "Settings.passwordScreen", view_.passwordScreen);
  kit::Need(out, "Settings.changedScreen", view_.changedScreen);
  kit::Need(out, "Settings.typeField", view_.typeField);
  kit::Need(out, "Settings.emailField", view_.emailField);
  kit::Need(out, "Settings.teacherField", view_.teacherField);
  kit::Need(out, "Settings.logoutMessage", view_.logoutMessage);
  kit::Need(out, "Settings.passwordMessage", view_.passwordMessage);
  kit::Need(out, "Settings.passwordField", view_.passwordField);
  kit::Need(out, "Settings.teacherRow", view_.teacherRow);
  kit::Need(out, "Settings.oldPasswordField", view_.oldPasswordField);
  kit::Need(out, "Settings.newPasswordField", view_.newPasswordField);
  kit::Need(out, "Settings.confirmPasswordField", view_.confirmPasswordField);
  kit::Need(out, "Settings.resetCodeButton", view_.resetCodeButton);
  kit::Need(out, "Settings.changePasswordButton", view_.changePasswordButton);
  kit::Need(out, "Settings.forgotPasswordButton", view_.forgotPasswordButton);
  kit::Need(out, "Settings.mainWaiting", view_.mainWaiting);
  kit::Need(out, "Settings.passwordWaiting", view_.passwordWaiting);
}

}  // namespace Zukiworks::User
