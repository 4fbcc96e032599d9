#pragma once
// Zukiworks::User::Settings : FlowBase, kit::IRequiredHandles. The signed-in user's account: type
// and e-mail (or the teacher code of an account without one), a teacher's code to copy or renew,
// the password change of an e-mail account, and log out.
#include <string>
#include <vector>

#include "account/FlowBase.h"
#include "account/PendingRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::User {

class Settings : public FlowBase, public kit::IRequiredHandles {
public:
  struct View {
    engine::Ref<engine::GameObject> commonScreen, mainScreen, passwordScreen, changedScreen;
    engine::Ref<engine::Text> typeField, emailField, teacherField, logoutMessage, passwordMessage;
    engine::Ref<engine::GameObject> passwordField;  // the entry to the password change
    engine::Ref<engine::GameObject> teacherRow;     // the code with its copy button
    engine::Ref<engine::InputField> oldPasswordField, newPasswordField, confirmPasswordField;
    engine::Ref<engine::Button> resetCodeButton, changePasswordButton, forgotPasswordButton;
    // The main screen's requests (log out, new teacher code) and the password change while out.
    engine::Ref<PendingRequest> mainWaiting = {}, passwordWaiting = {};
  };
  explicit Settings(View view);

  void Show();
  void Back() { Pop(); }
  void Refresh();
  void CopyCode();
  void PasswordScreen();
  void RefreshChangePassword();
  void ChangePassword();
  void TeacherCodeReset();
  void Logout() { LogoutFrom(view_.mainWaiting); }
  // Logs out with `waiting` saying so on the screen it was asked from.
  void LogoutFrom(const engine::Ref<PendingRequest>& waiting);
  void ForgotPassword();

  // "individual teacher" -> "Individual Teacher".
  static std::string TitleCase(const std::string& text);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake (first shown): the screen is refreshed, and again on every user change.
  void Awake() override;
  void OnDestroy() override { userChanged_.Reset(); }

private:
  View view_;
  NavigationCommandPtr mainCommand_, passwordCommand_, changedCommand_;
  engine::Subscription userChanged_;
};

}  // namespace Zukiworks::User
