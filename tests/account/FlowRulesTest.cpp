// The rules of the account flows on the real pop-up: what enables each button, which message
// shows, which request goes out, against the service on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ProfileHost.h"
#include "account/ForgotPassword.h"
#include "account/Server.h"
#include "account/Settings.h"
#include "account/SignIn.h"
#include "account/SignUp.h"
#include "account/TeacherCode.h"
#include "account/User.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounttest {
namespace {

using namespace Zukiworks::User;
using testsupport::ScreenTest;

// Compares channel by channel, alpha included, with a tolerance of 0.001, because colours are
// floats and may not come back from a widget bit for bit.
bool Same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
}
// The session id is known only at run time, so expected bodies carry a seven-letter placeholder
// that is swapped here. The search is case-sensitive and passes over the key "session_id"; a body
// without the placeholder comes back unchanged.
std::string WithSession(std::string body) {
  const auto at = body.find("SESSION");
  if (at != std::string::npos) body.replace(at, 7, Server::SessionID().ToString());
  return body;
}

// The helpers address widgets by object name on whatever screen is up, and a null from Find counts
// as "not shown". Tests mix real taps with direct calls on the flow, the latter where a disabled
// button would stand in the way or where the step itself is not under test.
class FlowRules : public PopupTest {
protected:
  // A failed ASSERT leaves only this helper, not the calling test. It keeps a missing field from
  // being dereferenced and names it in the failure.
  static void SetText(const char* field, const std::string& text) {
    auto* object = ScreenTest::Find(field);
    ASSERT_NE(object, nullptr) << field;
    object->GetComponent<engine::InputField>()->SetText(text);
  }
  // False for a button that is absent as well as for one that is disabled, so a false result alone
  // does not show that the button is there.
  static bool Enabled(const char* button) {
    auto* object = ScreenTest::Find(button);
    return object && object->GetComponent<engine::Button>()->interactable();
  }
  // The text of an active label, or "(hidden)".
  static std::string Shown(const char* label) {
    // An active label with no text gives "", which stays distinct from "(hidden)"; waiting loops
    // rely on that to notice a message appearing.
    auto* object = ScreenTest::Find(label);
    return object ? object->GetComponent<engine::Text>()->text() : "(hidden)";
  }
  // Through the sign-up's e-mail and password steps (checked elsewhere) to its type step.
  SignUp* ToTypeStep(const char* email) {
    auto& profile = OpenPopup();
    SignUp* flow = profile.view().signUp.Get();
    profile.ShowSignUp();
    SetText("Email", email);
    // Calls the step methods instead of tapping Next, which stays disabled until the policy is
    // accepted. The policy switch is therefore left alone here.
    flow->NextEmail();
    SetText("Password", "12345678");
    flow->NextPassword();
    Frames(2);  // laid out before the first tap
    return flow;
  }
  // The field must be on screen, since the result of Find is used directly.
  static engine::Color BorderOf(const char* field) { return ScreenTest::Find(field)->GetComponent<Border>()->color(); }
};

TEST_F(FlowRules, SignInNeedsAValidAddressAndEightCharacters) {
  struct Case {
    const char *email, *password;
    bool login;
    engine::Color emailBorder, passwordBorder;
  };
  // Each refused row breaks one rule only, so the borders show that the fields are judged
  // separately: seven characters turn the password red while the address stays green. A domain
  // without a dot is refused, capitals are accepted.
  const Case cases[] = {
      {"kid@example.org", "1234567", false, Server::Green(), Server::Red()},
      {"kid@example.org", "12345678", true, Server::Green(), Server::Green()},
      {"KID@EXAMPLE.ORG", "Passwört", true, Server::Green(), Server::Green()},  // 8 characters, 9 bytes
      {"kid.example.org", "12345678", false, Server::Red(), Server::Green()},
      {"kid@example", "12345678", false, Server::Red(), Server::Green()},
  };
  OpenPopup().ShowLogin();
  Frames(2);  // laid out before the first tap
  // One pop-up serves all the rows. Both fields are written each time, so nothing carries over
  // from the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.email) + " / " + c.password);
    SetText("Email", c.email);
    SetText("Password", c.password);
    EXPECT_EQ(Enabled("Login"), c.login);
    EXPECT_TRUE(Same(BorderOf("Email"), c.emailBorder));
    EXPECT_TRUE(Same(BorderOf("Password"), c.passwordBorder));
  }
}

TEST_F(FlowRules, RefusedSignInSaysItInTheAppsWordsWithRedBorders) {
  // Both entries pass the local rules and would have green borders, so the red ones below can only
  // come from this refusal. The service's own "Wrong password" must not reach the screen.
  service.Answer("/api/user/login", {401, R"({"error":{"message":"Wrong password","code":"usr-1"}})"});
  OpenPopup().ShowLogin();
  Frames(2);  // laid out before the first tap
  SetText("Email", "kid@example.org");
  SetText("Password", "12345678");
  Tap("Login");
  // The tap only starts the request; the message appears some frames later, when the reply is in.
  ASSERT_TRUE(Until([] { return Shown("Message") != "(hidden)"; }));
  EXPECT_EQ(Shown("Message"), "The e-mail address or the password is not right.");
  EXPECT_TRUE(Same(BorderOf("Email"), Server::Red()));
  EXPECT_TRUE(Same(BorderOf("Password"), Server::Red()));
  EXPECT_NE(Find("Login"), nullptr);
  EXPECT_FALSE(User::Instance().LoggedIn());
}

TEST_F(FlowRules, SignUpChecksTheAddressLocallyThenWithTheService) {
  struct Case {
    const char* email;
    Reply reply;
    std::string message;  // shown under the field
    bool requested;
  };
  // An empty or malformed address is settled locally and must send nothing. The accepted address
  // has to stay last, because the steps after the loop carry on from the state it leaves.
  const Case cases[] = {
      {"", {}, "(hidden)", false},
      {"kid", {}, "Invalid email", false},
      {"kid@example.org", {409, R"({"error":{"message":"This address is taken"}})"}, "This e-mail address cannot be used. Maybe it already has an account.", true},
      {"kid@example.org", {200, "{}"}, "(hidden)", true},
  };
  auto& profile = OpenPopup();
  profile.ShowSignUp();
  Frames(2);  // laid out before the first tap
  SignUp* flow = profile.view().signUp.Get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    // Drops the requests of earlier rows so that the count below is for this row alone. Configured
    // answers survive Forget, hence the new Answer for each row.
    service.Forget();
    service.Answer("/api/user/register/email-validate", c.reply);
    SetText("Email", c.email);
    flow->RefreshEmailFinished();
    if (c.requested) {
      // Two waits are needed: the service records a request before it answers, so a recorded
      // request does not mean that the flow has seen the reply. The waiting row going away does.
      ASSERT_TRUE(Until([&] { return !service.Requests().empty(); }));
      ASSERT_TRUE(Until([] { return Find("Waiting") == nullptr; })) << "the check's reply is in";
    }
    Frames(2);
    EXPECT_EQ(Shown("EmailMessage"), c.message);
    EXPECT_EQ(service.Requests().size(), c.requested ? 1u : 0u);
  }
  // From here the last row's address is in use. Next needs both the good address and the policy,
  // and on the password step it follows the length rule: 7 characters keep it disabled, 8 enable
  // it.
  ASSERT_TRUE(Until([&] { return flow->emailIsGood(); }));
  EXPECT_FALSE(Enabled("Next"));  // the policy is not accepted yet
  TapSwitch("Policy");
  EXPECT_TRUE(Enabled("Next"));
  Tap("Next");
  SetText("Password", "1234567");
  EXPECT_FALSE(Enabled("Next"));
  EXPECT_EQ(Shown("PasswordMessage"), "Password must be at least 8 characters");
  SetText("Password", "12345678");
  EXPECT_TRUE(Enabled("Next"));
  EXPECT_EQ(Shown("PasswordMessage"), "(hidden)");
}

TEST_F(FlowRules, BirthDateIsSentOnlyWhenBothPartsAreChosen) {
  struct Case {
    int month, year;  // drop-down indices
    std::string birth;
  };
  // Index 0 means nothing chosen. Month indices equal the month, while years count from 1999:
  // index 1 is 2000 and index 21 is 2020. With only one part chosen neither key may be sent, so
  // {3, 0} expects the same body as {0, 0}.
  const Case cases[] = {
      {0, 0, ""}, {3, 0, ""}, {0, 5, ""}, {3, 1, R"(,"birth_month":3,"birth_year":2000)"}, {12, 21, R"(,"birth_month":12,"birth_year":2020)"}};
  service.Answer("/api/user/register", {200, kUser});
  SignUp* flow = ToTypeStep("kid@example.org");
  auto* navigation = Zukiworks::User::Navigation::Above(flow->gameObject());
  TapSwitch("Personal");
  Tap("Next");
  ASSERT_NE(Find("AgeScreen"), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    // Leaves only this row's registration in the list, so at(0) below cannot pick up an earlier
    // one.
    service.Forget();
    Find("Month")->GetComponent<engine::Dropdown>()->SetValue(c.month);
    Find("Year")->GetComponent<engine::Dropdown>()->SetValue(c.year);
    EXPECT_EQ(Enabled("Next"), c.month > 0 && c.year > 0);
    // Called directly because Next is disabled for the incomplete rows, and their request has to
    // go out as well to show that the birth date is left out.
    flow->NextAge();
    ASSERT_TRUE(Until([] { return Find("ThankScreen") != nullptr; }));
    // The whole body is compared as text, which fixes the order of the keys and rules out extra
    // ones. The birth part brings its own leading comma and goes in just before the closing brace.
    EXPECT_EQ(service.Requests().at(0).body,
              WithSession(R"({"email":"kid@example.org","password":"12345678","type":"individual","is_subscribed":false,"session_id":"SESSION")" +
                          c.birth + "}"));
    // Without this the next row would start on the thank-you screen, where the drop-downs of the
    // age step are not shown.
    navigation->Pop();  // back to the age step
  }
}

TEST_F(FlowRules, TeacherSkipsTheAgeStepAndIsToldTheCode) {
  service.Answer("/api/user/register", {200, R"({"login_token":"t","email":"t@school.example","type":"teacher","teacher_code":"654321"})"});
  ToTypeStep("t@school.example");
  TapSwitch("Teacher");
  Tap("Next");
  // The type step leads straight to the registration for a teacher, so the thank-you screen comes
  // only after the reply. The code in that reply must end up both in the message and in the user.
  ASSERT_TRUE(Until([] { return Find("ThankScreen") != nullptr; }));
  EXPECT_THAT(Shown("ThankMessage"), ::testing::StartsWith("Your teacher code is 654321.\nShare this code"));
  EXPECT_EQ(User::Instance().teacher, "654321");
  // The registration is expected to be the very first request, so the direct steps in ToTypeStep
  // must not have sent an e-mail check.
  EXPECT_THAT(service.Requests().at(0).body, ::testing::HasSubstr(R"("type":"teacher")"));
}

TEST_F(FlowRules, RefusedRegistrationSaysWhatToCheck) {
  // The type step is where a teacher's registration is sent, so the refusal has to show there. The
  // service's wording is replaced by the app's, and no user may be signed in.
  service.Answer("/api/user/register", {400, R"({"error":{"message":"Password too weak"}})"});
  ToTypeStep("kid@example.org");
  TapSwitch("Teacher");
  Tap("Next");
  ASSERT_TRUE(Until([] { return Shown("TypeMessage") != "(hidden)"; }));
  EXPECT_EQ(Shown("TypeMessage"), "The account could not be made like this. Check the e-mail address and the password.");
  EXPECT_NE(Find("Next"), nullptr);  // shown again
  EXPECT_FALSE(User::Instance().LoggedIn());
}

TEST_F(FlowRules, PasswordResetNeedsAnAccountTwoEqualPasswordsAndADigitCode) {
  auto& profile = OpenPopup();
  profile.ForgotPassword();
  Frames(2);  // laid out before the first tap
  SetText("Email", "nobody@example.org");
  // The same check as in sign-up, read the other way round: 200 means the address is free, which
  // is a dead end for a password reset.
  service.Answer("/api/user/register/email-validate", {200, "{}"});  // free: no such account
  Tap("Next");
  ASSERT_TRUE(Until([] { return Shown("EmailMessage") != "(hidden)"; }));
  EXPECT_EQ(Shown("EmailMessage"), "There’s no Zukiworks account with that email address");
  EXPECT_NE(Find("EmailScreen"), nullptr);

  // The service failing is no account: it says so and the child stays.
  const std::pair<Reply, const char*> failures[] = {
      {{500, "{}"}, "The service did not answer. Try again later."},
      {{503, R"({"error":{"message":"Down for maintenance"}})"}, "The service did not answer. Try again later."},
  };
  // A 5xx reply tells nothing about the address, so it must neither claim that the account is
  // missing nor open the password step. Both failures give the same text, even when the service
  // supplies its own.
  for (const auto& [reply, message] : failures) {
    SCOPED_TRACE(reply.status);
    service.Answer("/api/user/register/email-validate", reply);
    Tap("Next");
    ASSERT_TRUE(Until([&] { return Shown("EmailMessage") == message; }));
    Frames(2);
    EXPECT_NE(Find("EmailScreen"), nullptr);
    EXPECT_EQ(Find("PasswordScreen"), nullptr);
    EXPECT_NE(Find("Next"), nullptr) << "the child can try again";
  }

  // 409 is the answer that lets the flow go on: the address is taken, so there is an account to
  // reset.
  service.Answer("/api/user/register/email-validate", {409, R"({"error":{"message":"taken"}})"});
  Tap("Next");
  ASSERT_TRUE(Until([] { return Find("PasswordScreen") != nullptr; }));
  EXPECT_EQ(Shown("EmailMessage"), "(hidden)");
  // Each entry holds password, repeat and message. The first pair matches but is too short, the
  // second is long enough but differs, so each message has a single cause. Both show without
  // waiting for the service.
  const std::pair<std::pair<const char*, const char*>, const char*> rules[] = {
      {{"1234567", "1234567"}, "Password must be at least 8 characters long"},
      {{"12345678", "12345679"}, "Oops, the passwords doesn’t match."},
  };
  for (const auto& [passwords, message] : rules) {
    SetText("Password", passwords.first);
    SetText("Repeat", passwords.second);
    Tap("Next");
    EXPECT_EQ(Shown("PasswordMessage"), message);
  }
  SetText("Repeat", "1234567");
  SetText("Password", "1234567");
  SetText("Password", "abcdefgh");
  SetText("Repeat", "abcdefgh");
  Tap("Next");
  ASSERT_TRUE(Until([] { return Find("CodeScreen") != nullptr; }));

  auto* flow = profile.view().forgotPassword.Get();
  // Joins the letters of the six boxes. Unfilled boxes add nothing, so a code of two digits reads
  // back as "12".
  auto boxes = [&] {
    std::string shown;
    for (int i = 0; i < 6; ++i) shown += Find("CodeScreen")->FindDeep("Box" + std::to_string(i))->FindDeep("Letter")->GetComponent<engine::Text>()->text();
    return shown;
  };
  // Looks at the last box only, as a sample for the row.
  auto boxColour = [&] { return Find("CodeScreen")->FindDeep("Box5")->FindDeep("Letter")->GetComponent<engine::Text>()->color(); };
  flow->CodeChanged("12");
  EXPECT_EQ(boxes(), "12");
  // Six characters would be a complete code, but the letter makes it invalid: the row turns red
  // and nothing is sent. The frames below give a mistaken request time to go out.
  flow->CodeChanged("12a456");
  EXPECT_TRUE(Same(boxColour(), Server::Red()));
  Frames(5);
  EXPECT_TRUE(service.RequestsTo("/api/user/password-reset/complete").empty());

  service.Answer("/api/user/password-reset/complete", {400, R"({"error":{"message":"Wrong code"}})"});
  // The sixth digit sends the code by itself; no button is tapped. RequestsTo is used below
  // because the earlier e-mail checks are in the service's list too.
  flow->CodeChanged("123456");
  ASSERT_TRUE(Until([] { return Shown("CodeMessage") != "(hidden)"; }));
  EXPECT_EQ(Shown("CodeMessage"), "This code is not right or too old. Look in your e-mail or send a new code.");
  EXPECT_TRUE(Same(boxColour(), Server::Red()));
  const auto sent = service.RequestsTo("/api/user/password-reset/complete");
  ASSERT_EQ(sent.size(), 1u);
  // The code travels as a JSON number, without quotes, along with the address and password from
  // the earlier steps.
  EXPECT_EQ(sent[0].body, WithSession(R"({"code":123456,"email":"nobody@example.org","password":"abcdefgh","session_id":"SESSION"})"));
  // Removing a digit withdraws the refusal: the letters go back to black and the message is
  // hidden. Completing the row again then sends a second request, which succeeds.
  flow->CodeChanged("12345");
  EXPECT_TRUE(Same(boxColour(), {0, 0, 0, 1}));
  EXPECT_EQ(Shown("CodeMessage"), "(hidden)");

  service.Answer("/api/user/password-reset/complete", {200, "{}"});
  flow->CodeChanged("123457");
  ASSERT_TRUE(Until([] { return Find("ChangedScreen") != nullptr; }));
}

TEST_F(FlowRules, TeacherCodeKeyPad) {
  service.Answer("/api/user/login/student", {404, R"({"error":{"message":"No such class"}})"});
  OpenPopup().ShowTeacherCode();
  Frames(2);  // laid out before the first tap
  auto* flow = Find("TeacherCode")->GetComponent<TeacherCode>();
  // Boxes up to and including the next one to fill are opaque, later ones half transparent. With 3
  // digits typed, box 3 has alpha 1 and box 4 has 0.5; after one Backspace the limit moves to
  // boxes 2 and 3.
  auto alpha = [](int box) { return Find("CodeScreen")->FindDeep("Box" + std::to_string(box))->GetComponent<engine::Image>()->color().a; };
  flow->Backspace();  // nothing typed: only the message is hidden
  EXPECT_EQ(flow->code(), "");
  for (const char* key : {"Key1", "Key2", "Key3"}) Tap(key);
  EXPECT_EQ(flow->code(), "123");
  EXPECT_FLOAT_EQ(alpha(3), 1);
  EXPECT_FLOAT_EQ(alpha(4), 0.5f);
  flow->Backspace();
  EXPECT_EQ(flow->code(), "12");
  EXPECT_FLOAT_EQ(alpha(2), 1);
  EXPECT_FLOAT_EQ(alpha(3), 0.5f);
  // Added to the remaining "12" these make 123456, and the sixth digit sends the login without a
  // further button.
  for (const char* key : {"Key3", "Key4", "Key5", "Key6"}) Tap(key);
  ASSERT_TRUE(Until([] { return Shown("Message") != "(hidden)"; }));
  EXPECT_EQ(Shown("Message"), "There is no class with this code. Ask your teacher for the code.");
  Tap("Key7");  // the row is full
  EXPECT_EQ(flow->code(), "123456");
  const auto sent = service.RequestsTo("/api/user/login/student");
  ASSERT_EQ(sent.size(), 1u);
  // Here the code is a quoted string, unlike the number in the password reset.
  EXPECT_EQ(sent[0].body, WithSession(R"({"teacher_code":"123456","session_id":"SESSION"})"));
}

TEST_F(FlowRules, SettingsShowWhatTheAccountHas) {
  // Fills in the user directly, without a sign-in request. The JSON has no e-mail, so the class
  // code stands in for it in both the Email row and the log-out question, and the rows for
  // password and teacher's code are absent.
  User::Instance().Parse(nlohmann::json::parse(R"({"login_token":"t","type":"student class","teacher_code":"777888"})"));
  auto& profile = OpenPopup();
  profile.ShowSettings();
  Frames(2);  // laid out before the first tap
  EXPECT_EQ(Shown("Type"), "Student Class");
  EXPECT_EQ(Shown("Email"), "777888");
  EXPECT_EQ(Shown("LogoutMessage"), "You are signed in as\n777888");
  EXPECT_EQ(Find("ChangePassword"), nullptr);
  EXPECT_EQ(Find("TeacherCode"), nullptr);  // the row (the flow's frame has the same name but is under another parent)
  EXPECT_EQ(Find("ResetCode"), nullptr);

  service.Answer("/api/user/reset-teacher-code", {200, R"({"teacher_code":"111222"})"});
  // Only the e-mail changes; the type is still "student class". After Save the teacher's row must
  // appear on the open screen, with no need to reopen the settings.
  User::Instance().email = "t@school.example";
  User::Instance().Save();
  ASSERT_NE(Find("ResetCode"), nullptr);
  Frames(2);  // the teacher's row is laid out
  // Copied before the reset, so the clipboard is expected to hold the old code.
  Tap("Copy");
  EXPECT_EQ(engine::Device::Clipboard(), "777888");
  Tap("ResetCode");
  ASSERT_TRUE(Until([] { return Shown("Code") == "111222"; }));
  // The login token is the whole value of the Cookie header, with no name in front.
  EXPECT_EQ(service.RequestsTo("/api/user/reset-teacher-code").at(0).cookie, "t");
}

TEST_F(FlowRules, PasswordChangeOffersTheResetOnItsCode) {
  User::Instance().Parse(nlohmann::json::parse(kUser));
  auto& profile = OpenPopup();
  profile.ShowSettings();
  Frames(2);  // laid out before the first tap
  Tap("ChangePassword");
  SetText("Old", "oldpass1");
  SetText("New", "newpass1");
  // The new passwords are long enough but differ, which is reported while typing. An empty Confirm
  // is not yet a mismatch, so clearing it hides the message.
  SetText("Confirm", "newpass2");
  EXPECT_EQ(Shown("PasswordMessage"), "Oops, the passwords don't match.");
  EXPECT_FALSE(Enabled("Change"));
  SetText("Confirm", "");
  EXPECT_EQ(Shown("PasswordMessage"), "(hidden)");
  SetText("Confirm", "newpass1");
  EXPECT_TRUE(Enabled("Change"));

  service.Answer("/api/user/password-set", {400, R"({"error":{"message":"Old password is wrong","code":"pwset-001"}})"});
  Tap("Change");
  // The message was hidden before the tap, so its appearing marks the reply. This refusal also
  // brings up the way to the password reset, which goes away again once the old password is
  // edited.
  ASSERT_TRUE(Until([] { return Shown("PasswordMessage") != "(hidden)"; }));
  EXPECT_EQ(Shown("PasswordMessage"), "The old password is not right.");
  EXPECT_NE(Find("ForgotPassword"), nullptr);
  EXPECT_EQ(service.RequestsTo("/api/user/password-set").at(0).cookie, "tok-1");
  SetText("Old", "oldpass2");
  EXPECT_EQ(Find("ForgotPassword"), nullptr);
}

TEST_F(FlowRules, LogOutKeepsTheUserUnlessTheServiceNoLongerKnowsTheToken) {
  struct Case {
    int status;
    bool signedOut;
  };
  // The order matters for the count of requests below. Each round signs the user in afresh and
  // closes the pop-up at its end, so a sign-out in one does not affect the next.
  for (const Case c : {Case{500, false}, Case{401, true}}) {
    SCOPED_TRACE(c.status);
    User::Instance().Parse(nlohmann::json::parse(kUser));
    service.Answer("/api/user/logout", {c.status, R"({"error":{"message":"nope"}})"});
    auto& profile = OpenPopup();
    profile.ShowSettings();
    Frames(2);  // laid out before the first tap
    Tap("Logout");
    // Must hold right after the tap. Otherwise the later wait for the row to vanish could succeed
    // before the log-out had begun.
    ASSERT_NE(Find("Waiting"), nullptr) << "the log out is out";
    // Requests are not forgotten between rounds, so the count adds up: 1 after the 500 round and 2
    // after the 401 round, one log-out each.
    ASSERT_TRUE(Until([&] { return service.RequestsTo("/api/user/logout").size() == (c.status == 500 ? 1u : 2u); }));
    // The reply is in once the screen no longer waits for it, however long the service took.
    ASSERT_TRUE(Until([] { return Find("Waiting") == nullptr; }));
    EXPECT_EQ(User::Instance().LoggedIn(), !c.signedOut);
    EXPECT_EQ(Find("MainScreen") != nullptr, !c.signedOut);
    profile.Close();
  }
}

}  // namespace
}  // namespace accounttest
