#pragma once
// Zukiworks::User::SignUp : FlowBase, kit::IRequiredHandles. The sign-up wizard: e-mail (checked
// with the service, policy accepted), password, account type, birth month and year (individuals
// only, may be skipped), thank-you screen.
#include <optional>
#include <vector>

#include "account/FlowBase.h"
#include "account/PendingRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::User {

class SignUp : public FlowBase, public kit::IRequiredHandles {
public:
  struct View {
    engine::Ref<engine::GameObject> commonScreen, credentialsScreen, emailScreen, passwordScreen, typeScreen, ageScreen,
        thankScreen;
    engine::Ref<engine::InputField> emailField, passwordField;
    engine::Ref<engine::Text> emailMessage, passwordMessage, thankMessage;
    engine::Ref<engine::Text> typeMessage, ageMessage;  // a refused registration's reason
    engine::Ref<engine::Toggle> updatesToggle, policyToggle, teacherToggle, personalToggle;
    engine::Ref<engine::Dropdown> monthDropdown, yearDropdown;
    engine::Ref<engine::Button> emailButton, passwordButton, typeButton, ageButton, skipButton;
    // While the e-mail is checked and while the account is registered (from the type or age step).
    engine::Ref<PendingRequest> emailWaiting, typeWaiting, ageWaiting;
  };
  explicit SignUp(View view);

  static constexpr int FirstYear = 2000;  // option 1; option i is year i + 1999
  static constexpr int LastYear = 2020;

  void Show() { Push(emailCommand_); }
  void Back() { Pop(); }
  void Hide() { PopAll(); }
  // When editing the e-mail ends: checks it locally, then with the service.
  void RefreshEmailFinished();
  void RefreshEmail();
  void RefreshPassword();
  void RefreshType();
  void RefreshAge();
  void NextEmail() { Push(passwordCommand_); }
  void NextPassword() { Push(typeCommand_); }
  void NextType();
  void NextAge();
  // Registers without a birth date.
  void Skip();

  bool emailIsGood() const { return emailIsGood_; }
  // The month and year the drop-downs give; each nothing at index 0.
  std::optional<int> Month() const;
  std::optional<int> Year() const;

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake (first shown): the drop-downs are filled, messages hidden, the buttons start disabled.
  void Awake() override;

private:
  void Register(const engine::Ref<PendingRequest>& waiting);
  View view_;
  NavigationCommandPtr emailCommand_, passwordCommand_, typeCommand_, ageCommand_, thankCommand_;
  bool emailIsGood_ = false;
};

}  // namespace Zukiworks::User
