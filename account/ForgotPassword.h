#pragma once
// Zukiworks::User::ForgotPassword : FlowBase, kit::IRequiredHandles. Password reset: the e-mail
// must belong to an account, the new password is typed twice, then the code the service e-mails
// is typed into a row of boxes; the last character sends it.
#include <vector>

#include "account/FlowBase.h"
#include "account/PendingRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::User {

class ForgotPassword : public FlowBase, public kit::IRequiredHandles {
public:
  struct View {
    engine::Ref<engine::GameObject> commonScreen, emailScreen, passwordScreen, codeScreen, changedScreen;
    engine::Ref<engine::InputField> emailField, password0Field, password1Field;
    engine::Ref<engine::Text> emailMessage, passwordMessage, codeMessage;
    engine::Ref<engine::Button> emailButton, passwordButton;
    std::vector<engine::Ref<engine::Text>> symbols = {};  // one box per code character
    // Each step's request while it is out: the e-mail check, the reset start, the code (or a new one).
    engine::Ref<PendingRequest> emailWaiting = {}, passwordWaiting = {}, codeWaiting = {};
  };
  explicit ForgotPassword(View view);

  void Show() { Push(emailCommand_); }
  void Back() { Pop(); }
  void Close() { PopAll(); }
  void RefreshEmail();
  void NextEmail();
  void NextPassword();
  void ResendCode() { PasswordResetStart(false); }
  // Each change of the typed code: the boxes show it (black); a full row is sent when it is all
  // digits, and turns red when it is not.
  void CodeChanged(const std::string& value);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;

private:
  void PasswordResetStart(bool changeScreen);
  void PaintBoxes(engine::Color colour);
  View view_;
  NavigationCommandPtr emailCommand_, passwordCommand_, codeCommand_, changedCommand_;
};

}  // namespace Zukiworks::User
