#include "account/SignIn.h"

#include "account/AccountUi.h"
#include "account/Guarded.h"
#include "account/Server.h"
#include "account/User.h"
#include "engine/core/Text.h"
#include "link/Extensions.h"
#include "ui/kit/Bind.h"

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
  if (auto* b = view_.emailBorder.Get())
    b->SetColor(Extensions::IsValidEmail(TextOf(view_.emailField)) ? Server::Green() : Server::Red());
}

void SignIn::RefreshPassword() {
  if (auto* b = view_.passwordBorder.Get())
    b->SetColor(Characters(TextOf(view_.passwordField)) < 8 ? Server::Red() : Server::Green());
}

void SignIn::RefreshLogin() {
  if (auto* b = view_.loginButton.Get())
    b->SetInteractable(Extensions::IsValidEmail(TextOf(view_.emailField)) && Characters(TextOf(view_.passwordField)) > 7);
}

void SignIn::Login() {
  SetShown(view_.loginButton, false);
  SetShown(view_.message, false);
  Server::Instance().Login(
      TextOf(view_.emailField), TextOf(view_.passwordField),
      Guarded(this, [](SignIn& self, const std::string&) {
        SetShown(self.view_.loginButton, true);
        self.NoInternet();
      }),
      Guarded(this, [](SignIn& self, const nlohmann::json& reply, std::int64_t) {
        SetShown(self.view_.loginButton, true);
        Say(self.view_.message, Service(Server::ErrorMessage(reply)));
        if (auto* b = self.view_.emailBorder.Get()) b->SetColor(Server::Red());
        if (auto* b = self.view_.passwordBorder.Get()) b->SetColor(Server::Red());
      }),
      Guarded(this, [](SignIn& self, const nlohmann::json& reply) {
        SetShown(self.view_.loginButton, true);
        User::Instance().Parse(reply);
        self.PopAll();
      }));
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
}

}  // namespace Zukiworks::User
