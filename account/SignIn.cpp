#include "account/SignIn.h"

#include "account/AccountUi.h"
#include "account/Server.h"
#include "account/ServiceRefusal.h"
#include "account/User.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "link/Extensions.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Theme.h"

namespace Zukiworks::User {

namespace {
std::size_t Characters(const std::string& text) { return engine::Utf8Length(text); }
}  // namespace

SignIn::SignIn(View view) : view_(std::move(view)) {
  // Built here, not in Awake: the flow's frame is hidden until its first state is pushed.
  signInCommand_ = State({view_.signInScreen}, view_.commonScreen);
}

void SignIn::Awake() {
  kit::CheckRequired(*this);
  SetShown(view_.message, false);
  RefreshLogin();
}

void SignIn::ForgotPassword() {
  if (auto* p = profile()) p->ForgotPassword();
}

void SignIn::RefreshEmail() {
  if (auto* b = kit::Ref(view_.emailBorder, "SignIn.emailBorder"))
    b->SetColor(Extensions::IsValidEmail(TextOf(view_.emailField)) ? Server::Green() : Server::Red());
}

void SignIn::RefreshPassword() {
  if (auto* b = kit::Ref(view_.passwordBorder, "SignIn.passwordBorder"))
    b->SetColor(Characters(TextOf(view_.passwordField)) < 8 ? Server::Red() : Server::Green());
}

void SignIn::RefreshLogin() {
  if (auto* b = kit::Ref(view_.loginButton, "SignIn.loginButton"))
    b->SetInteractable(Extensions::IsValidEmail(TextOf(view_.emailField)) && Characters(TextOf(view_.passwordField)) > 7);
}

bool SignIn::IsUserRecord(const nlohmann::json& reply) { return !Server::TextOf(reply, "login_token").empty(); }

void SignIn::Login() {
  auto* waiting = view_.waiting.Get();
  if (!waiting) return;
  SetShown(view_.message, false);
  // The borders say again what the fields hold: the red of a wrong password is not kept for an
  // answer that is not about them.
  RefreshEmail();
  RefreshPassword();
  waiting->Begin();
  // What the child reads: the app's words for a refusal (a wrong password, mostly) with red
  // borders, or that the service did not answer; never a silent close without a user record.
  auto notAnswered = [](SignIn& self) {
    Say(self.view_.message, kit::Text::Key("account.service_not_answering"));
    if (auto* m = self.view_.message.Get()) m->SetColor(kit::Palette::RedInk());
  };
  waiting->Track(Server::Instance().Login(
      TextOf(view_.emailField), TextOf(view_.passwordField),
      waiting->Reply(this, [](SignIn& self, const std::string&) { self.NoInternet(); }),
      waiting->Reply(this, [](SignIn& self, const nlohmann::json& reply, std::int64_t status) {
        const Refusal refusal = ReadRefusal(AccountRequest::SignIn, reply, status);
        Say(self.view_.message, refusal.words);
        if (auto* m = self.view_.message.Get()) m->SetColor(kit::Palette::RedInk());
        if (!refusal.known) return;
        if (auto* b = self.view_.emailBorder.Get()) b->SetColor(Server::Red());
        if (auto* b = self.view_.passwordBorder.Get()) b->SetColor(Server::Red());
      }),
      waiting->Reply(this, [notAnswered](SignIn& self, const nlohmann::json& reply) {
        if (!IsUserRecord(reply)) {
          engine::Log::Warning("Sign-in reply is not a user record; not signed in");
          notAnswered(self);
          return;
        }
        User::Instance().Parse(reply);
        self.PopAll();
      })), Server::Instance());
}

void SignIn::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "SignIn.commonScreen", view_.commonScreen);
  kit::Need(out, "SignIn.signInScreen", view_.signInScreen);
  kit::Need(out, "SignIn.emailField", view_.emailField);
  kit::Need(out, "SignIn.passwordField", view_.passwordField);
  kit::Need(out, "SignIn.emailBorder", view_.emailBorder);
  kit::Need(out, "SignIn.passwordBorder", view_.passwordBorder);
  kit::Need(out, "SignIn.message", view_.message);
  kit::Need(out, "SignIn.loginButton", view_.loginButton);
  kit::Need(out, "SignIn.waiting", view_.waiting);
}

}  // namespace Zukiworks::User
