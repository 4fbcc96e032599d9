#pragma once
// Zukiworks::User::Profile : engine::Component, kit::IRequiredHandles. The root of the account
// pop-up, on the object that holds its Navigation: the start screen, the no-internet screen, and
// the entries into every flow. The pop-up's dimmed backdrop is up exactly while a screen is.
#include <vector>

#include "account/Navigation.h"
#include "account/PendingRequest.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::User {

class SignIn;
class SignUp;
class ForgotPassword;
class TeacherCode;
class Settings;

class Profile : public engine::Component, public kit::IRequiredHandles {
public:
  struct View {
    engine::Ref<engine::GameObject> backdrop;
    engine::Ref<engine::GameObject> popupScreen;
    engine::Ref<engine::GameObject> noInternetScreen;
    engine::Ref<engine::GameObject> settingsButton;
    // Signed out: the invitation and the ways in; signed in: who it is and the account's actions.
    engine::Ref<engine::GameObject> signedOutWords;
    std::vector<engine::Ref<engine::GameObject>> signedOutEntries;
    engine::Ref<engine::Text> signedInWords;
    engine::Ref<engine::GameObject> logOutButton;
    engine::Ref<PendingRequest> logOutWaiting;  // in the entries' place while logging out
    // Said on the start screen while this machine has no place to keep a sign-in.
    engine::Ref<engine::GameObject> notKeptNote;
    engine::Ref<SignIn> signIn;
    engine::Ref<SignUp> signUp;
    engine::Ref<ForgotPassword> forgotPassword;
    engine::Ref<TeacherCode> teacherCode;
    engine::Ref<Settings> settings;
  };
  explicit Profile(View view) : view_(std::move(view)) {}

  // Pushes the start screen.
  void Show();
  // Every account screen calls it when a request fails for want of a network.
  void PushNoInternet();
  void ForgotPassword();
  void ShowSignUp();
  void ShowLogin();
  void ShowTeacherCode();
  void ShowSettings();
  // Pops the top screen (the back buttons); closes the pop-up from its last screen.
  void Back();
  // Closes the pop-up.
  void Close();
  // Signed in, the start screen says who and offers the account's settings and logging out;
  // signed out, it invites to sign in. The settings entry is there exactly while somebody is.
  void RefreshUser();
  // Logs out through the account settings' flow.
  void LogOut();

  Navigation* navigation() const { return navigation_.Get(); }
  const View& view() const { return view_; }
  // The Profile of the pop-up `object` is in; null outside one.
  static Profile* Of(engine::GameObject* object);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: builds the two states, finds the navigation, refreshes and listens to the user.
  void Awake() override;
  void OnDestroy() override;

private:
  View view_;
  NavigationCommandPtr popupCommand_, noInternetCommand_;
  engine::Ref<Navigation> navigation_;
  engine::Subscription userChanged_, stackChanged_;
};

}  // namespace Zukiworks::User
