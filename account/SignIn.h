#pragma once
// Zukiworks::User::SignIn : FlowBase, kit::IRequiredHandles. Signing in with e-mail and password.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "account/Border.h"
#include "account/FlowBase.h"
#include "account/PendingRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::User {

class SignIn : public FlowBase, public kit::IRequiredHandles {
public:
  struct View {
    engine::Ref<engine::GameObject> commonScreen, signInScreen;
    engine::Ref<engine::InputField> emailField, passwordField;
    engine::Ref<Border> emailBorder, passwordBorder;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> loginButton;
    engine::Ref<PendingRequest> waiting;  // in the login button's place while a sign-in waits
  };
  explicit SignIn(View view);

  void Show() { Push(signInCommand_); }
  void Back() { Pop(); }
  void ForgotPassword();
  // Borders: green for an acceptable e-mail, red otherwise; the password is red below 8 characters.
  void RefreshEmail();
  void RefreshPassword();
  // The login button works exactly when the e-mail is valid and the password has 8 characters or more.
  void RefreshLogin();
  // Sends the sign-in; the screen says it is waiting, with Cancel, until the reply comes.
  void Login();

  // A reply that holds a user record (a non-empty "login_token"); anything else is no sign-in.
  static bool IsUserRecord(const nlohmann::json& reply);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake (first shown): the message is hidden and the button starts as RefreshLogin says.
  void Awake() override;

private:
  View view_;
  NavigationCommandPtr signInCommand_;
};

}  // namespace Zukiworks::User
