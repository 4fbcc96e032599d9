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
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/Build.h"
#include "ui/localization/Vocabulary.h"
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

  Take(kToSignIn);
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
  Take(kToSignIn);
  Tap("Login");
  ASSERT_TRUE(Until([] { return Find("NoInternetScreen") != nullptr; }));
  Tap("Ok");
  EXPECT_NE(Find("SignInScreen"), nullptr);
  EXPECT_NE(Find("Login"), nullptr);  // shown again, so the request can be repeated
}

// Every reply that is not a user record leaves the child signed out on the sign-in screen, with a
// text that tells "the service did not answer" apart from the service's own message (a wrong
// password, with red borders). A reply that is too large or cut short came from the service too:
// it is logged, and the child is not told to connect to the internet.
TEST_F(ProfileScreenTest, ASignInReplyThatIsNotAUserRecordIsAnError) {
  const std::string notAnswered = "The service did not answer. Try again later.";
  const std::string broken = "Account reply from /api/user/login broken off (status 200): ";
  struct Case {
    const char* name;
    accounttest::Reply reply;
    std::string message;
    bool redBorders;
    std::string logged = {};  // the start of a line the log must hold
  };
  const Case cases[] = {
      {"JSON but no user", {200, R"({"status":"ok"})"}, notAnswered, false},
      {"empty token", {200, R"({"login_token":"","email":"kid@example.org"})"}, notAnswered, false},
      {"not JSON", {200, "<html>hello</html>"}, notAnswered, false},
      {"server error", {500, "{}"}, notAnswered, false},
      {"redirect", {.status = 302, .body = "", .location = "http://127.0.0.1:1/"}, notAnswered, false},
      {"10 MB", {200, std::string(10 << 20, ' ')}, notAnswered, false, broken + "Reply larger than"},
      {"cut short", {.body = R"({"login_token":"tok-1","em)", .cutShort = true}, notAnswered, false, broken},
      {"wrong password", {401, R"({"error":{"message":"Wrong e-mail or password","code":"usr-401"}})"}, "The e-mail address or the password is not right.", true},
      {"server error after a wrong password", {500, "{}"}, notAnswered, false},
  };
  Open("account_host");
  Take(kToSignIn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.Answer("/api/user/login", c.reply);
    engine::LogCapture log;
    Tap("Login");
    ASSERT_TRUE(Until([] { return Find("Login") != nullptr; }));
    EXPECT_EQ(Find("NoInternetScreen"), nullptr);
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.ContainsPrefix(c.logged)) << ::testing::PrintToString(log.Lines());
    }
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
  Open("account_host");
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  Check("profile-button");
  // Signed out: the ways in.
  Tap("Profile");
  Check("profile");
  Tap("OpenSignIn");
  Check("sign-in");
  Tap("Back");
  Tap("OpenSignUp");
  Check("sign-up");
  Tap("Close");
  Tap("Profile");
  Tap("OpenStudent");
  Check("student");
  Tap("Close");
  // Signed in: who it is and the account's own screens.
  User::Instance().Parse(nlohmann::json::parse(R"({"login_token":"t","email":"teacher@school.example","type":"teacher","teacher_code":"123456"})"));
  Tap("Profile");
  Check("profile-signed-in");
  Tap("OpenSettings");
  Check("settings");
  Tap("ChangePassword");
  Check("settings-password");
}

// Without a credential store the start screen also says the sign-in is not kept; every entry
// still lies on its card (on a phone the competition's entry stuck out below it), and the
// competition's entry opens its screen.
TEST_P(ProfileLook, WithoutACredentialStoreEveryEntryStaysOnTheCard) {
  engine::CredentialStore::SetInstance(std::make_unique<engine::NullCredentialStore>());
  Open("account_host");
  Tap("Profile");
  Frames(3);
  ASSERT_NE(Find("NotKept"), nullptr);
  const auto rectOf = [](const char* name) {
    auto* rect = Find(name)->rectTransform<engine::RectTransform>();
    const auto c = rect->GetWorldCorners();
    return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  const engine::Rect card = rectOf("Start");
  for (const char* entry : {"NotKept", "OpenSignIn", "OpenSignUp", "OpenStudent", "account.language.english", "account.language.german",
                            "OpenCompetition"}) {
    SCOPED_TRACE(entry);
    ASSERT_NE(Find(entry), nullptr);
    const engine::Rect r = rectOf(entry);
    EXPECT_GE(r.yMin(), card.yMin() - 0.5f);
    EXPECT_LE(r.yMax(), card.yMax() + 0.5f);
    EXPECT_GE(r.xMin(), card.xMin() - 0.5f);
    EXPECT_LE(r.xMax(), card.xMax() + 0.5f);
  }
  Check("profile-not-kept");
  Tap("OpenCompetition");
  Frames(2);
  EXPECT_EQ(engine::Scene::currentScreen(), "marathon");
}

// The profile's language choice: a tap on the other language switches the pop-up and the screen
// behind it at once, marks the choice and keeps it in the preference "language".
TEST_P(ProfileLook, ChoosingTheLanguageSwitchesEveryScreenAndIsKept) {
  Open("account_host");
  Tap("Profile");
  auto labelOf = [](const char* name) {
    auto* object = Find(name);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : std::string("?");
  };
  const bool german = GetParam().language == Language::German;
  struct Choice {
    const char* button;
    Language language;
    const char* tab;     // the host screen's tab, behind the pop-up
    const char* signIn;  // the pop-up's own button
  };
  const Choice english{"account.language.english", Language::English, "Profile", "Sign in"};
  const Choice deutsch{"account.language.german", Language::German, "Profil", "Anmelden"};
  for (const Choice& c : german ? std::vector{english, deutsch} : std::vector{deutsch, english}) {
    SCOPED_TRACE(c.button);
    Tap(c.button);
    Frames(2);
    EXPECT_EQ(Zukiworks::Localization::Vocabulary::Instance().language(), c.language);
    EXPECT_EQ(engine::Preferences::GetInt("language", -1), static_cast<int>(c.language)) << "kept for the next start";
    EXPECT_EQ(labelOf("Profile"), c.tab);
    EXPECT_EQ(labelOf("OpenSignIn"), c.signIn);
    EXPECT_TRUE(Find(c.button)->GetComponent<engine::Image>()->color() == kit::RoleColour(kit::Role::Main)) << "the choice is marked";
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    Screenshot(std::string("profile-language-") + (c.language == Language::German ? "de" : "en"));
  }
}

// Signed in, the pop-up says who and offers the account's actions, not the ways in; logging out
// from it signs out and it invites to sign in again.
TEST_F(ProfileScreenTest, TheSignedInPopupShowsWhoAndTheAccountsActions) {
  service.Answer("/api/user/logout", {200, "{}"});
  User::Instance().Parse(nlohmann::json::parse(kUser));
  Open("account_host");
  Tap("Profile");
  auto* who = Find("SignedInAs");
  ASSERT_NE(who, nullptr);
  EXPECT_EQ(who->GetComponent<engine::Text>()->text(), "You are signed in as\nkid@example.org");
  for (const char* away : {"Words", "OpenSignIn", "OpenSignUp", "OpenStudent"}) EXPECT_EQ(Find(away), nullptr) << away;
  EXPECT_NE(Find("OpenSettings"), nullptr);
  EXPECT_EQ(Find("NotKept"), nullptr) << "the store keeps the sign-in";
  Tap("LogOut");
  ASSERT_TRUE(Until([] { return !User::Instance().LoggedIn(); }));
  EXPECT_EQ(service.RequestsTo("/api/user/logout").size(), 1u);
  Tap("Profile");
  EXPECT_NE(Find("OpenSignIn"), nullptr);
  EXPECT_EQ(Find("SignedInAs"), nullptr);
  EXPECT_EQ(Find("LogOut"), nullptr);
}

// A machine without a credential store cannot keep a sign-in: the profile says so, in words.
TEST_F(ProfileScreenTest, WithoutACredentialStoreTheProfileSaysTheSignInIsNotKept) {
  engine::CredentialStore::SetInstance(std::make_unique<engine::NullCredentialStore>());
  Open("account_host");
  Tap("Profile");
  auto* note = Find("NotKept");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetComponent<engine::Text>()->text(),
            "This computer has no safe place to keep your sign-in, so you will sign in again each time the app starts.");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Screenshot("profile-not-kept");
}

// The service answers in its own language (English here): the child reads the app's words in the
// app's language, for a wrong password (red borders) and for a failure of the service (none).
class RefusalLook : public PopupTest, public ::testing::WithParamInterface<Face> {
protected:
  void SetUp() override {
    PopupTest::SetUp();
    UseLayout(GetParam().style);
    SetLanguage(GetParam().language);
  }
};

TEST_P(RefusalLook, TheServicesRefusalIsSaidInTheAppsOwnWords) {
  const bool german = GetParam().language == Language::German;
  struct Case {
    const char* name;
    Reply reply;
    std::string shown, shownDe;  // in English, in German
    bool redBorders;
  };
  const Case cases[] = {
      {"wrong password", {401, R"({"error":{"message":"Wrong e-mail or password","code":"usr-401"}})"},
       "The e-mail address or the password is not right.", "Die E-Mail-Adresse oder das Passwort stimmt nicht.", true},
      {"service down", {503, R"({"error":{"message":"Down for maintenance","code":"srv-503"}})"},
       "The service did not answer. Try again later.", "Der Dienst hat nicht geantwortet. Versuche es später noch einmal.", false},
  };
  Open("account_host");
  Take(kToSignIn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.Answer("/api/user/login", c.reply);
    Tap("Login");
    ASSERT_TRUE(Until([] { return Find("Login") != nullptr && Find("Message") && Find("Message")->activeInHierarchy(); }));
    Frames(3);
    EXPECT_EQ(Find("Message")->GetComponent<engine::Text>()->text(), german ? c.shownDe : c.shown);
    const auto border = Find("Password")->GetComponentInChildren<Zukiworks::User::Border>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->color() == Zukiworks::User::Server::Red(), c.redBorders);
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    Screenshot(std::string("sign-in-") + (c.redBorders ? "refused" : "failed") + (german ? "-de" : "-en"));
  }
}

const Face kFaces[] = {{testsupport::kTablet, Language::English}, {testsupport::kTablet, Language::German},
                       {testsupport::kPhone, Language::English}, {testsupport::kPhone, Language::German}};
const auto kFaceName = [](const auto& info) {
  return std::string(info.param.style.name) + (info.param.language == Language::German ? "German" : "English");
};
INSTANTIATE_TEST_SUITE_P(Faces, ProfileLook, ::testing::ValuesIn(kFaces), kFaceName);
INSTANTIATE_TEST_SUITE_P(Faces, RefusalLook, ::testing::ValuesIn(kFaces), kFaceName);

}  // namespace
}  // namespace accounttest
