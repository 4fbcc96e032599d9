// The competition screen and its mailing-list request against the service on loopback.
#include "account/MarathonScreen.h"

#include <gtest/gtest.h>

#include "ProfileHost.h"
#include "account/MailChimp.h"
#include "account/ServiceSettings.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace accounttest {
namespace {

using testsupport::ScreenTest;
using Zukiworks::User::MailChimp;
using Zukiworks::User::ServiceSettings;

// The list's part of the path is the mailingListAudience that AccountService sets; the two have to
// change together, or answers and lookups miss the request.
const char* kMembers = "/3.0/lists/a1b2c3/members";

class Marathon : public PopupTest {
protected:
  void SetUp() override {
    PopupTest::SetUp();
    Open("marathon");
    Frames(2);
  }
  // Both rows have a child named "Switch", so each is looked up under its own row. The toggles are
  // set to a value, not tapped, which makes the result independent of the case before.
  static void Fill(const std::string& email, bool updates, bool policy) {
    Find("Email")->GetComponent<engine::InputField>()->SetText(email);
    Find("Updates")->FindDeep("Switch")->GetComponent<engine::Toggle>()->SetIsOn(updates);
    Find("Policy")->FindDeep("Switch")->GetComponent<engine::Toggle>()->SetIsOn(policy);
  }
  // The button can be pressed (it is not while the waiting row stands in for it).
  static bool Ready() {
    auto* button = Find("Subscribe");
    return button && button->GetComponent<engine::Button>()->interactable();
  }
  static std::string Message() { return Find("Message")->GetComponent<engine::Text>()->text(); }
};

// Each refused row fails one condition only: the address, the updates switch or the policy switch.
TEST_F(Marathon, ButtonNeedsAValidAddressAndBothSwitches) {
  struct Case {
    const char* email;
    bool updates, policy, ready;
  };
  const Case cases[] = {
      {"PARENT@EXAMPLE.ORG", true, true, true}, {"parent@example", true, true, false}, {"parent@example.org", false, true, false},
      {"parent@example.org", true, false, false}, {"", true, true, false},
  };
  EXPECT_EQ(Message(), "Building robots together is more fun! Ask your\nparent to leave an email address to be notified when\nour next competition starts.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    Fill(c.email, c.updates, c.policy);
    EXPECT_EQ(Ready(), c.ready);
  }
}

TEST_F(Marathon, SubscribingSendsTheAddressWithTheKeyAndThanks) {
  Fill("parent@example.org", true, true);
  // Starts before the tap so that every line logged while sending is captured for the checks at
  // the end.
  engine::LogCapture log;
  Tap("Subscribe");
  EXPECT_FALSE(Ready());  // while it is sent
  ASSERT_TRUE(Until([] { return Find("Icon") != nullptr; }));
  EXPECT_EQ(Message(), "Thank you for joining!\nSee you on the next marathon!");
  EXPECT_EQ(Find("Email"), nullptr);
  EXPECT_FALSE(Ready());  // not refreshed after success
  const auto sent = service.RequestsTo(kMembers);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"email_address":"parent@example.org", "status":"subscribed"})");
  // Quotes and backslashes in the address must be escaped to keep the JSON valid: pa"ren\t, with a
  // real backslash and a t, becomes pa\"ren\\t.
  EXPECT_EQ(MailChimp::Body("pa\"ren\\t@example.org"), R"({"email_address":"pa\"ren\\t@example.org", "status":"subscribed"})");
  EXPECT_EQ(sent[0].contentType, "application/json");
  EXPECT_EQ(sent[0].authorization, MailChimp::Authorization("0123456789abcdef0123456789abcdef", "us19"));
  // 5 + 32 + 5 = 42 bytes divide evenly by three, so the result has 56 characters and no padding.
  EXPECT_EQ(MailChimp::Base64("user:0123456789abcdef0123456789abcdef-us19"), "dXNlcjowMTIzNDU2Nzg5YWJjZGVmMDEyMzQ1Njc4OWFiY2RlZi11czE5");
  EXPECT_TRUE(log.Contains("Post upload complete!"));
  // Searches for half of the key, so a line with only part of it fails as well.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
}

TEST_F(Marathon, FailuresSayWhatWentWrong) {
  service.Answer(kMembers, {400, R"({"title":"Member Exists"})"});
  Fill("parent@example.org", true, true);
  Tap("Subscribe");
  // rfind with position 0 tests for a prefix, leaving the rest of the wording free.
  ASSERT_TRUE(Until([] { return Message().rfind("The mailing list did not take", 0) == 0; }));
  EXPECT_TRUE(Ready());

  auto settings = ServiceSettings::Current();
  // Nothing is expected to listen on this port, so the connection itself fails and no status comes
  // back. That has its own message. The form is still filled in, so tapping again is enough.
  settings.mailingListUrl = "http://127.0.0.1:1";
  ServiceSettings::Set(settings);
  Tap("Subscribe");
  ASSERT_TRUE(Until([] { return Message().rfind("Oops! Seems like", 0) == 0; }));
  EXPECT_TRUE(Ready());
}

TEST_F(Marathon, WithoutAKeySigningUpIsNotAvailable) {
  auto settings = ServiceSettings::Current();
  settings.mailingListKey.clear();
  ServiceSettings::Set(settings);
  // The screen opened by SetUp still had a key, so it is opened again with the changed settings.
  // Even a complete form must then leave the button disabled and send nothing.
  Open("marathon");
  EXPECT_EQ(Message(), "Signing up for news of the competition is not available in this version of the app.");
  Fill("parent@example.org", true, true);
  EXPECT_FALSE(Ready());
  Frames(5);
  EXPECT_TRUE(service.Requests().empty());
}

}  // namespace
}  // namespace accounttest
