// Every form of the account pop-up that asks the service something, against a service on
// loopback that never answers: the form says it waits, in the place of what sent the request, and
// offers Cancel; Cancel ends the request at once and gives the form back; closing the pop-up while
// it waits ends the request too, and nothing opens over whatever the child does next. Each
// waiting form is pictured in both layout styles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "AccountService.h"
#include "ProfileHost.h"
#include "account/PendingRequest.h"
#include "account/ServiceSettings.h"
#include "account/User.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "support/LayoutStyle.h"
#include "support/TapTargets.h"

namespace accounttest {
namespace {

using Zukiworks::User::PendingRequest;
using Zukiworks::User::User;

struct FormCase {
  const char* name;
  const char* user;       // signed in as this record first; none: signed out
  std::vector<Act> reach;  // to the form and sending its request (the stalled one)
  std::vector<Act> again;  // sending it once more, after Cancel
  const char* sender;      // what the waiting row stands in for
  const char* screen;      // the form's step, which stays shown
};

std::vector<Act> Then(std::vector<Act> first, const std::vector<Act>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

const Reply kStall{.stall = true};
const Reply kTaken{400, R"({"error":{"message":"This email is already used","code":"reg-002"}})"};
const Act kEnter = Pressing(engine::Key::Enter);

const std::vector<Act> kToSignUpType = {
    Answering("/api/user/register/email-validate", {}), Tapping("Profile"), Tapping("OpenSignUp"),
    Filling("Email", "kid@example.org"), kEnter, {Act::Switch, "Policy"}, Awaiting("Next"), Tapping("Next"),
    Filling("Password", "secret123"), Tapping("Next")};
// An address that belongs to an account leads on to the new password.
const std::vector<Act> kToReset = {Answering("/api/user/register/email-validate", kTaken), Tapping("Profile"),
                                   Tapping("OpenSignIn"), Tapping("ForgotPassword"), Filling("Email", "kid@example.org")};
const std::vector<Act> kToResetCode = Then(kToReset, {Tapping("Next"), Awaiting("PasswordScreen"), Filling("Password", "secret123"),
                                                     Filling("Repeat", "secret123"), Tapping("Next"), Awaiting("CodeScreen")});

const FormCase kForms[] = {
    {"SignIn", nullptr,
     {Answering("/api/user/login", kStall), Tapping("Profile"), Tapping("OpenSignIn"), Filling("Email", "kid@example.org"),
      Filling("Password", "secret123"), Tapping("Login")},
     {Tapping("Login")}, "Login", "SignInScreen"},
    {"SignUpEmailCheck", nullptr,
     {Answering("/api/user/register/email-validate", kStall), Tapping("Profile"), Tapping("OpenSignUp"),
      Filling("Email", "kid@example.org"), kEnter},
     {Tapping("Email"), kEnter}, "Next", "EmailScreen"},
    {"SignUpAsTeacher", nullptr,
     Then(kToSignUpType, {Answering("/api/user/register", kStall), {Act::Switch, "Teacher"}, Tapping("Next")}),
     {Tapping("Next")}, "Next", "TypeScreen"},
    {"SignUpSkippingTheAge", nullptr,
     Then(kToSignUpType, {Answering("/api/user/register", kStall), {Act::Switch, "Personal"}, Tapping("Next"), Tapping("Skip")}),
     {Tapping("Skip")}, "Skip", "AgeScreen"},
    {"ResetEmailCheck", nullptr,
     Then(kToReset, {Answering("/api/user/register/email-validate", kStall), Tapping("Next")}),
     {Tapping("Next")}, "Next", "EmailScreen"},
    {"ResetStart", nullptr,
     Then(kToReset, {Answering("/api/user/password-reset/start", kStall), Tapping("Next"), Awaiting("PasswordScreen"),
                     Filling("Password", "secret123"), Filling("Repeat", "secret123"), Tapping("Next")}),
     {Tapping("Next")}, "Next", "PasswordScreen"},
    {"ResetNewCode", nullptr,
     Then(kToResetCode, {Answering("/api/user/password-reset/start", kStall), Tapping("Resend")}),
     {Tapping("Resend")}, "Resend", "CodeScreen"},
    {"ResetCode", nullptr,
     Then(kToResetCode, {Answering("/api/user/password-reset/complete", kStall), Filling("Code", "123456")}),
     {Tapping("Code"), Pressing(engine::Key::End), Pressing(engine::Key::Backspace), {Act::TypeText, "", "7"}}, "Resend", "CodeScreen"},
    {"StudentLogin", nullptr,
     {Answering("/api/user/login/student", kStall), Tapping("Profile"), Tapping("OpenStudent"), Tapping("Key1"), Tapping("Key2"),
      Tapping("Key3"), Tapping("Key4"), Tapping("Key5"), Tapping("Key6")},
     {Tapping("Backspace"), Tapping("Key7")}, "Keys", "CodeScreen"},
    {"PasswordChange", kUser,
     {Answering("/api/user/password-set", kStall), Tapping("Profile"), Tapping("OpenSettings"), Tapping("ChangePassword"),
      Filling("Old", "secret123"), Filling("New", "secret456"), Filling("Confirm", "secret456"), Tapping("Change")},
     {Tapping("Change")}, "Change", "PasswordScreen"},
    {"NewTeacherCode", kTeacher,
     {Answering("/api/user/reset-teacher-code", kStall), Tapping("Profile"), Tapping("OpenSettings"), Tapping("ResetCode")},
     {Tapping("ResetCode")}, "ResetCode", "MainScreen"},
    {"LogOutInTheSettings", kUser,
     {Answering("/api/user/logout", kStall), Tapping("Profile"), Tapping("OpenSettings"), Tapping("Logout")},
     {Tapping("Logout")}, "Logout", "MainScreen"},
    {"LogOutOnTheStartScreen", kUser,
     {Answering("/api/user/logout", kStall), Tapping("Profile"), Tapping("LogOut")},
     {Tapping("LogOut")}, "LogOut", "StartScreen"},
};

void PrintTo(const FormCase& form, std::ostream* out) { *out << form.name; }

using Param = std::tuple<FormCase, testsupport::LayoutStyle>;

class StalledForm : public PopupTest, public ::testing::WithParamInterface<Param> {
protected:
  void SetUp() override {
    PopupTest::SetUp();
    UseLayout(std::get<1>(GetParam()));
    // Long past the test: a loaded machine must not let the stall time out before Cancel ends it.
    auto settings = Zukiworks::User::ServiceSettings::Current();
    settings.totalTimeoutSeconds = 60;
    Zukiworks::User::ServiceSettings::Set(settings);
  }
  const FormCase& form() const { return std::get<0>(GetParam()); }
  // The request is over long before the service's time limit (60 s): it was ended, not timed out.
  bool RequestEndsAtOnce() {
    return RunFramesUntil(clock, [] { return engine::Http::ActiveCount() == 0; }, 0.5);
  }
};

TEST_P(StalledForm, SaysItWaitsCancelsAndDropsTheRequestOfAClosedScreen) {
  if (form().user) User::Instance().Parse(nlohmann::json::parse(form().user));
  const bool signedIn = User::Instance().LoggedIn();
  Open("account_host");
  Take(form().reach);
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);

  ASSERT_NE(Find("Waiting"), nullptr) << "the form says it waits";
  EXPECT_EQ(Find("Waiting")->GetComponent<engine::Text>()->text(), "Waiting for the service…");
  EXPECT_NE(Find("Cancel"), nullptr);
  EXPECT_EQ(Find(form().sender), nullptr) << "the waiting row stands in for it";
  EXPECT_NE(Find(form().screen), nullptr);
  EXPECT_EQ(engine::Http::ActiveCount(), 1);
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Screenshot(std::string("waiting-") + form().name);

  Tap("Cancel");
  EXPECT_NE(Find(form().sender), nullptr) << "the form is given back";
  EXPECT_EQ(Find("Waiting"), nullptr);
  EXPECT_EQ(Find("Cancel"), nullptr);
  EXPECT_TRUE(RequestEndsAtOnce());
  Frames(3);
  EXPECT_EQ(Find("NoInternetScreen"), nullptr);
  EXPECT_NE(Find(form().screen), nullptr);

  // Sent again, and the child closes the pop-up while it waits.
  Take(form().again);
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);
  ASSERT_NE(Find("Waiting"), nullptr);
  EXPECT_EQ(engine::Http::ActiveCount(), 1);
  Tap("Close");
  EXPECT_EQ(Find("Backdrop"), nullptr);
  EXPECT_TRUE(RequestEndsAtOnce());
  Frames(3);
  EXPECT_EQ(Find("NoInternetScreen"), nullptr);
  EXPECT_EQ(Find("Backdrop"), nullptr) << "nothing opens over the screen the child went back to";
  EXPECT_EQ(User::Instance().LoggedIn(), signedIn);
  // The form is whole for the next visit: nothing waits, every sender is back.
  for (auto* pending : engine::Scene::FindObjectsOfType<PendingRequest>(true)) {
    EXPECT_FALSE(pending->waiting());
    EXPECT_FALSE(pending->gameObject()->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, StalledForm, ::testing::Combine(::testing::ValuesIn(kForms), ::testing::ValuesIn(testsupport::kLayoutStyles)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace accounttest
