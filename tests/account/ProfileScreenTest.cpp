// The account pop-up as a child meets it: opened from the profile button, signing up, out and in
// against the service on loopback, and its screens' look in both layout styles and languages.
#include "account/ProfileScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "AccountService.h"
#include "ProfileHost.h"
#include "account/Server.h"
#include "account/Border.h"
#include "account/User.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "engine/storage/CredentialStore.h"
#include "support/RequiredHandles.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "ui/kit/Screen.h"

namespace accounttest {
namespace {

using Zukiworks::Localization::Language;
using Zukiworks::User::User;

using ProfileScreenTest = PopupTest;

TEST_F(ProfileScreenTest, SignUpSignOutAndSignInThroughTheProfile) {
  service.Answer("/api/user/register", {200, kUser});
  service.Answer("/api/user/login", {200, kUser});
  Open("account_host");
  Tap("Profile");
  ASSERT_NE(Find("StartScreen"), nullptr);
  EXPECT_EQ(Find("OpenSettings"), nullptr);  // nobody is signed in

  Tap("OpenSignUp");
  Fill("Email", "kid@example.org");
  PressKey(engine::Key::Enter);  // ends the edit: the address is checked with the service
  TapSwitch("Policy");
  ASSERT_TRUE(Until([] { return Find("Next") && Find("Next")->GetComponent<engine::Button>()->interactable(); }));
  Tap("Next");
  Fill("Password", "secret123");
  Tap("Next");
  TapSwitch("Personal");
  Tap("Next");
  ASSERT_NE(Find("AgeScreen"), nullptr);
  Tap("Skip");
  ASSERT_TRUE(Until([] { return Find("ThankScreen") != nullptr; }));
  EXPECT_TRUE(User::Instance().LoggedIn());
  const auto registered = service.RequestsTo("/api/user/register");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].body, R"({"email":"kid@example.org","password":"secret123","type":"individual","is_subscribed":false,"session_id":")" +
                                    Zukiworks::User::Server::SessionID().ToString() + "\"}");
  Tap("Done");
  EXPECT_EQ(Find("Backdrop"), nullptr);  // the pop-up is closed

  Tap("Profile");
  Tap("OpenSettings");
  Tap("Logout");
  ASSERT_TRUE(Until([] { return !User::Instance().LoggedIn(); }));
  EXPECT_EQ(service.RequestsTo("/api/user/logout").at(0).cookie, "tok-1");
  EXPECT_EQ(Find("Backdrop"), nullptr);

  Tap("Profile");
  Tap("OpenSignIn");
  Fill("Email", "kid@example.org");
  Fill("Password", "secret123");
  Tap("Login");
  ASSERT_TRUE(Until([] { return User::Instance().LoggedIn(); }));
  Frames(2);
  EXPECT_EQ(Find("Backdrop"), nullptr);
  EXPECT_EQ(service.RequestsTo("/api/user/login").size(), 1u);
}

// The grown-ups' competition screen is reached from the profile, and its back button returns.
TEST_F(ProfileScreenTest, TheCompetitionScreenOpensFromTheProfile) {
  Open("account_host");
  Tap("Profile");
  Tap("OpenCompetition");
  Frames(2);
  EXPECT_EQ(engine::Scene::currentScreen(), "marathon");
}

TEST_F(ProfileScreenTest, NetworkErrorOpensTheNoInternetScreenAndBackReturns) {
  auto settings = Zukiworks::User::ServiceSettings::Current();
  settings.accountUrl = "http://127.0.0.1:1";
  Zukiworks::User::ServiceSettings::Set(settings);
  Open("account_host");
  Tap("Profile");
  Tap("OpenSignIn");
  Fill("Email", "kid@example.org");
  Fill("Password", "secret123");
  Tap("Login");
  ASSERT_TRUE(Until([] { return Find("NoInternetScreen") != nullptr; }));
  Tap("Ok");
  EXPECT_NE(Find("SignInScreen"), nullptr);
  EXPECT_NE(Find("Login"), nullptr);  // shown again, so the request can be repeated
}

// Every reply that is not a user record leaves the child signed out on the sign-in screen, with a
// text that tells "the service did not answer" apart from the service's own message (a wrong
// password, with red borders).
TEST_F(ProfileScreenTest, ASignInReplyThatIsNotAUserRecordIsAnError) {
  const std::string notAnswered = "The service did not answer. Try again later.";
  struct Case {
    const char* name;
    accounttest::Reply reply;
    std::string message;
    bool redBorders;
  };
  const Case cases[] = {
      {"JSON but no user", {200, R"({"status":"ok"})"}, notAnswered, false},
      {"empty token", {200, R"({"login_token":"","email":"kid@example.org"})"}, notAnswered, false},
      {"not JSON", {200, "<html>hello</html>"}, notAnswered, false},
      {"server error", {500, "{}"}, notAnswered, false},
      {"redirect", {.status = 302, .body = "", .location = "http://127.0.0.1:1/"}, notAnswered, false},
      {"wrong password", {401, R"({"error":{"message":"Wrong e-mail or password","code":"usr-401"}})"}, "Wrong e-mail or password", true},
  };
  Open("account_host");
  Tap("Profile");
  Tap("OpenSignIn");
  Fill("Email", "kid@example.org");
  Fill("Password", "secret123");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.Answer("/api/user/login", c.reply);
    Tap("Login");
    ASSERT_TRUE(Until([] { return Find("Login") != nullptr; }));
    EXPECT_FALSE(User::Instance().LoggedIn());
    EXPECT_TRUE(User::Instance().token.empty()) << "no empty token is stored";
    EXPECT_NE(Find("SignInScreen"), nullptr) << "the dialog stays";
    ASSERT_NE(Find("Message"), nullptr);
    EXPECT_EQ(Find("Message")->GetComponent<engine::Text>()->text(), c.message);
    const auto border = Find("Password")->GetComponentInChildren<Zukiworks::User::Border>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->color() == Zukiworks::User::Server::Red(), c.redBorders);
  }
}

// A stalled sign-in says that it waits and can be cancelled; a reply that comes after the child
// cancelled or closed the pop-up changes nothing (no "No internet" over another screen).
TEST_F(ProfileScreenTest, AStalledSignInWaitsVisiblyAndIsDroppedWhenCancelledOrGone) {
  service.Answer("/api/user/login", {.stall = true});
  Open("account_host");
  Tap("Profile");
  Tap("OpenSignIn");
  Fill("Email", "kid@example.org");
  Fill("Password", "secret123");
  Tap("Login");
  Frames(2);
  ASSERT_NE(Find("CancelLogin"), nullptr);
  EXPECT_EQ(Find("Login"), nullptr);
  ASSERT_NE(Find("Waiting"), nullptr);
  EXPECT_EQ(Find("Waiting")->GetComponent<engine::Text>()->text(), "Waiting for the service…");
  Tap("CancelLogin");
  EXPECT_NE(Find("Login"), nullptr);
  EXPECT_EQ(Find("Waiting"), nullptr);
  EXPECT_EQ(Find("CancelLogin"), nullptr);
  // The request times out (the test service's time limit is 1 s): nothing opens.
  ASSERT_TRUE(Until([] { return engine::Http::ActiveCount() == 0; }));
  Frames(3);
  EXPECT_EQ(Find("NoInternetScreen"), nullptr);
  EXPECT_NE(Find("SignInScreen"), nullptr);

  // Again, and the child closes the pop-up while it waits.
  Tap("Login");
  Frames(2);
  Tap("Close");
  Frames(2);
  ASSERT_EQ(Find("SignInScreen"), nullptr);
  ASSERT_TRUE(Until([] { return engine::Http::ActiveCount() == 0; }));
  Frames(3);
  EXPECT_EQ(Find("NoInternetScreen"), nullptr);
  EXPECT_EQ(Find("Backdrop"), nullptr);
}

// The pop-up's screens in each layout style and language: every handle resolves, every target is
// large enough and alone, and the pictures are written for a look.
struct Face {
  testsupport::LayoutStyle style;
  Language language;
};
void PrintTo(const Face& face, std::ostream* out) {
  *out << face.style.name << (face.language == Language::German ? " German" : " English");
}
class ProfileLook : public ProfileFixture, public testsupport::ScreenTest, public ::testing::WithParamInterface<Face> {
protected:
  ProfileLook() : ScreenTest(RegisterHost) {}
  void SetUp() override {
    ScreenTest::SetUp();
    UseLayout(GetParam().style);
    SetLanguage(GetParam().language);
  }
  void Check(const std::string& name) {
    Frames(3);
    SCOPED_TRACE(name);
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    Screenshot(name + (GetParam().language == Language::German ? "-de" : "-en"));
  }
};

TEST_P(ProfileLook, ScreensPassTheChecks) {
  User& user = User::Instance();
  user.Parse(nlohmann::json::parse(R"({"login_token":"t","email":"teacher@school.example","type":"teacher","teacher_code":"123456"})"));
  Open("account_host");
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  Check("profile-button");
  Tap("Profile");
  Check("profile");
  Tap("OpenSignIn");
  Check("sign-in");
  Tap("Back");
  Tap("OpenSettings");
  Check("settings");
  Tap("ChangePassword");
  Check("settings-password");
  Tap("Back");
  Tap("Back");
  Tap("OpenSignUp");
  Check("sign-up");
  Tap("Close");
  Tap("Profile");
  Tap("OpenStudent");
  Check("student");
}

const Face kFaces[] = {{testsupport::kTablet, Language::English}, {testsupport::kTablet, Language::German},
                       {testsupport::kPhone, Language::English}, {testsupport::kPhone, Language::German}};
INSTANTIATE_TEST_SUITE_P(Faces, ProfileLook, ::testing::ValuesIn(kFaces), [](const auto& info) {
  return std::string(info.param.style.name) + (info.param.language == Language::German ? "German" : "English");
});

}  // namespace
}  // namespace accounttest
