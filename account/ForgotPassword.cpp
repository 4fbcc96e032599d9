/*
 * Takes a child through a password reset in four navigation states: address, new password, code
 * and a final screen. Nothing typed is stored in the component; each request reads the fields
 * again, so the address and the first password field must still hold their text when the code is
 * sent. Each request belongs to the PendingRequest of its step and has three replies: network
 * failure, refusal and success. The next state is pushed only from a reply, so the child stays on
 * a step until the service has answered.
 */
#include "account/ForgotPassword.h"

#include "account/AccountUi.h"
#include "account/Server.h"
#include "account/ServiceRefusal.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "link/Extensions.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Theme.h"

namespace Zukiworks::User {

ForgotPassword::ForgotPassword(View view) : view_(std::move(view)) {
  // Built here, not in Awake: the flow's frame is hidden until its first state is pushed.
  emailCommand_ = State({view_.emailScreen}, view_.commonScreen);
  passwordCommand_ = State({view_.passwordScreen}, view_.commonScreen);
  codeCommand_ = State({view_.codeScreen}, view_.commonScreen);
  changedCommand_ = State({view_.changedScreen}, view_.commonScreen);
}

void ForgotPassword::Awake() {
  kit::CheckRequired(*this);
  SetShown(view_.emailMessage, false);
  SetShown(view_.passwordMessage, false);
  SetShown(view_.codeMessage, false);
  // Sets the button from the field's starting text, so that it is right before the first edit.
  RefreshEmail();
}

void ForgotPassword::RefreshEmail() { SetInteractable(view_.emailButton, Extensions::IsValidEmail(TextOf(view_.emailField))); }

void ForgotPassword::NextEmail() {
  auto* waiting = view_.emailWaiting.Get();
  if (!waiting) return;
  SetShown(view_.emailMessage, false);
  waiting->Begin();
  // Read the other way round from sign-up: an address that is taken belongs to an account.
  waiting->Track(Server::Instance().ValidateEmail(
      TextOf(view_.emailField),
      waiting->Reply(this, [](ForgotPassword& self, const std::string& error) {
        engine::Log::Warning("Password reset: network error: " + error);
        self.NoInternet();
      }),
      waiting->Reply(this, [](ForgotPassword& self, const nlohmann::json& reply, std::int64_t status) {
        // Only the service's refusal of the address says it has an account. A failure of the
        // service itself is said as such, and the child stays on this step: it used to move on.
        if (status >= 500) {
          // No refusal of the address: read as a failure (its words, its log line).
          Say(self.view_.emailMessage, ReadRefusal(AccountRequest::ResetStart, reply, status).words);
          return;
        }
        // Any refusal below 500 is taken to mean that the address has an account: a 400 leads on
        // to the password step, while a 503 was caught above.
        self.Push(self.passwordCommand_);
      }),
      waiting->Reply(this, [](ForgotPassword& self, const nlohmann::json&) {
        Say(self.view_.emailMessage, kit::Text::Key("account.no_account"));
      })), Server::Instance());
}

void ForgotPassword::NextPassword() {
  const std::string first = TextOf(view_.password0Field);
  // Seven characters are refused and eight pass. Length is tested first, so two short passwords
  // that also differ get the message about length.
  if (engine::Utf8Length(first) <= 7) {
    Say(view_.passwordMessage, kit::Text::Key("account.password_short_long"));
  } else if (first != TextOf(view_.password1Field)) {
    Say(view_.passwordMessage, kit::Text::Key("account.passwords_differ_reset"));
  } else {
    SetShown(view_.passwordMessage, false);
    PasswordResetStart(true);
  }
}

// Asks the service to start a reset for the address; the new password is not sent until
// CodeChanged has a full code. With changeScreen true it serves the password step, and success
// pushes the code step. With false it is a resend from the code step: the waiting handle and the
// message are that step's, and success pushes nothing.
void ForgotPassword::PasswordResetStart(bool changeScreen) {
  auto* waiting = (changeScreen ? view_.passwordWaiting : view_.codeWaiting).Get();
  if (!waiting) return;
  waiting->Begin();
  waiting->Track(Server::Instance().PasswordResetStart(
      TextOf(view_.emailField),
      waiting->Reply(this, [](ForgotPassword& self, const std::string& error) {
        engine::Log::Warning("Password reset: network error: " + error);
        self.NoInternet();
      }),
      waiting->Reply(this, [changeScreen](ForgotPassword& self, const nlohmann::json& reply, std::int64_t status) {
        Say(changeScreen ? self.view_.passwordMessage : self.view_.codeMessage, ReadRefusal(AccountRequest::ResetStart, reply, status).words);
      }),
      waiting->Reply(this, [changeScreen](ForgotPassword& self, const nlohmann::json&) {
        if (changeScreen) self.Push(self.codeCommand_);
      })), Server::Instance());
}

void ForgotPassword::PaintBoxes(engine::Color colour) {
  for (const auto& box : view_.symbols)
    if (auto* t = box.Get()) t->SetColor(colour);
}

void ForgotPassword::CodeChanged(const std::string& value) {
  SetShown(view_.codeMessage, false);
  // Decoded first so that a box gets one whole character, even one that takes several bytes in
  // UTF-8. With four boxes, "12" fills two, blanks two and sends nothing; a value longer than the
  // row is not sent either.
  const std::u32string characters = engine::DecodeUtf8(value);
  for (std::size_t i = 0; i < view_.symbols.size(); ++i) {
    if (auto* t = view_.symbols[i].Get())
      t->SetText(i < characters.size() ? engine::EncodeUtf8(characters.substr(i, 1)) : std::string());
  }
  // Clears the red that a refused code left, before the checks below can set it again.
  PaintBoxes(kit::Tint::CodeLetters);
  if (characters.size() != view_.symbols.size()) return;
  if (!Server::IsResetCode(value)) {
    PaintBoxes(Server::Red());  // only digits make a code; nothing is sent
    return;
  }
  auto* waiting = view_.codeWaiting.Get();
  if (!waiting) return;
  waiting->Begin();
  // Sent on each change that leaves the row full of digits, so correcting one digit after a
  // refusal sends the code again without a button.
  waiting->Track(Server::Instance().PasswordResetFinish(
      value, TextOf(view_.emailField), TextOf(view_.password0Field),
      waiting->Reply(this, [](ForgotPassword& self, const std::string& error) {
        engine::Log::Warning("Password reset: network error: " + error);
        self.NoInternet();
      }),
      waiting->Reply(this, [](ForgotPassword& self, const nlohmann::json& reply, std::int64_t status) {
        Say(self.view_.codeMessage, ReadRefusal(AccountRequest::ResetCode, reply, status).words);
        self.PaintBoxes(Server::Red());
      }),
      waiting->Reply(this, [](ForgotPassword& self, const nlohmann::json&) { self.Push(self.changedCommand_); })), Server::Instance());
}

// These are the handles for the check in Awake. One added to View needs its own line here to be
// covered.
void ForgotPassword::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ForgotPassword.commonScreen", view_.commonScreen);
  kit::Need(out, "ForgotPassword.emailScreen", view_.emailScreen);
  kit::Need(out, "ForgotPassword.passwordScreen", view_.passwordScreen);
  kit::Need(out, "ForgotPassword.codeScreen", view_.codeScreen);
  kit::Need(out, "ForgotPassword.changedScreen", view_.changedScreen);
  kit::Need(out, "ForgotPassword.emailField", view_.emailField);
  kit::Need(out, "ForgotPassword.password0Field", view_.password0Field);
  kit::Need(out, "ForgotPassword.password1Field", view_.password1Field);
  kit::Need(out, "ForgotPassword.emailMessage", view_.emailMessage);
  kit::Need(out, "ForgotPassword.passwordMessage", view_.passwordMessage);
  kit::Need(out, "ForgotPassword.codeMessage", view_.codeMessage);
  kit::Need(out, "ForgotPassword.emailButton", view_.emailButton);
  kit::Need(out, "ForgotPassword.passwordButton", view_.passwordButton);
  kit::Need(out, "ForgotPassword.symbols", view_.symbols);
  kit::Need(out, "ForgotPassword.emailWaiting", view_.emailWaiting);
  kit::Need(out, "ForgotPassword.passwordWaiting", view_.passwordWaiting);
  kit::Need(out, "ForgotPassword.codeWaiting", view_.codeWaiting);
}

}  // namespace Zukiworks::User
