// The gate's question rule over a seeded random source, and the rules of what may leave the app:
// which addresses open, how link texts read, how mail fields are escaped, what a bug report says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/links/BugReport.h"
#include "app/links/LinkAddresses.h"
#include "app/links/LinkOpener.h"
#include "app/links/MailDraft.h"
#include "app/links/OldBlock.h"
#include "app/links/ParentalGate.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/RichText.h"
#include "engine/device/Device.h"

namespace apptest {
namespace {

using namespace Zukiworks::Orrery;

// A second generator with the same seed replays the two draws, so the test knows the second factor
// before it was raised. The first factor must come out as drawn; the second may only grow, and
// only as far as a two-digit product needs.
TEST(ParentalGateQuestion, AlwaysHasATwoDigitAnswerFromTheSmallestFactorThatGivesOne) {
  std::set<int> seenA, seenB;
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    engine::Random random(seed), same(seed);
    const auto [a, b] = ParentalGate::Question(random);
    // The order of the draws matters: drawnA takes the first number and drawnR the second, as the
    // question does. The upper bound 10 is exclusive, so both lie in 2 to 9.
    const int drawnA = same.Range(2, 10), drawnR = same.Range(2, 10);
    SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << a << " x " << b);
    EXPECT_EQ(a, drawnA);
    EXPECT_GE(b, drawnR);
    EXPECT_GE(a * b, 10);
    EXPECT_LE(a * b, 81);
    // Checked only for a raised factor: 3 x 2 becomes 3 x 4, since 3 x 3 is still 9. A factor kept
    // as drawn may be larger than needed, as in 9 x 9.
    if (b > drawnR) {
      EXPECT_LT(a * (b - 1), 10) << "b is the smallest that reaches two digits";
    }
    seenA.insert(a);
    seenB.insert(b);
  }
  // The seeds are fixed, so this coverage check gives the same result on each run.
  EXPECT_EQ(seenA, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(*seenB.begin(), 2);  // 9 x 2 keeps its 2
  EXPECT_EQ(seenB.count(5), 1u);  // 2 x 2 becomes 2 x 5
}

TEST(ParentalGateWithoutPanel, RunsNothing) {
  engine::LogCapture log;
  bool ran = false;
  // With no panel to ask the question, the guarded action is dropped and not run unasked; the log
  // line is the only trace.
  ParentalGate::ShowGate([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("ParentalGate: this screen has no gate; the guarded action does not run"));
}

TEST(OutboundLinks, OnlyWebAndMailAddressesOpen) {
  for (const char* url : {"https://robokit.example/", "http://robokit.example/a?b=c", "HTTPS://robokit.example", "mailto:bugs@robokit.example"})
    EXPECT_TRUE(IsOpenableUrl(url)) << url;
  // The near misses count too: a web address needs both slashes, a mail address needs something
  // after the colon, and a leading space is not trimmed away.
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x", "robokit.example", "https:", "https:/x",
                          "mailto:", "ftp://robokit.example", " https://robokit.example"})
    EXPECT_FALSE(IsOpenableUrl(url)) << url;
}

TEST(LinkText, ShowsTheWordsAndKnowsWhereEachLinkIs) {
  struct Case {
    const char* markup;
    // Each link is its address, then its start and length in shown characters, not bytes: after
    // "Über " the link starts at 5, though Ü takes two bytes in UTF-8. Tags count for nothing, and
    // an unclosed link stays as plain text.
    std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> links;
    const char* plainShown;  // the shown text without its colour markup
  };
  const Case cases[] = {
      {"no links", {}, "no links"},
      {"See <link=https://a.example>our page</link>.", {{"https://a.example", {4, 8}}}, "See our page."},
      {"<b>Bold</b> <link=\"mailto:x@a.example\">mail</link> and <link=http://b.example>web</link>",
       {{"mailto:x@a.example", {5, 4}}, {"http://b.example", {14, 3}}},
       "Bold mail and web"},
      {"Über <link=https://c.example>Läden</link>", {{"https://c.example", {5, 5}}}, "Über Läden"},
      {"broken <link=https://a.example>open", {}, "broken <link=https://a.example>open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const auto converted = LinkOpener::Convert(c.markup);
    // Stops this test on a wrong count, because the loop below indexes both lists.
    ASSERT_EQ(converted.links.size(), c.links.size());
    for (std::size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(converted.links[i].url, c.links[i].first);
      EXPECT_EQ(converted.links[i].first, c.links[i].second.first);
      EXPECT_EQ(converted.links[i].count, c.links[i].second.second);
    }
    // The converted text still carries colour markup, so it is parsed before the comparison.
    const auto parsed = engine::ParseRichText(converted.shown, true);
    EXPECT_EQ(engine::EncodeUtf8(parsed.chars), c.plainShown);
  }
}

TEST(MailDrafts, SpacesBecomePercent20AndAPlusStaysEncoded) {
  EXPECT_EQ(BugReport::MyEscapeURL("a b+c"), "a%20b%2Bc");
  // Escaping works on UTF-8 bytes, so ü becomes two escapes, and a line break becomes %0D%0A.
  EXPECT_EQ(OldBlock::MyEscapeURL("50 % off\r\nü"), "50%20%25%20off%0D%0A%C3%BC");
  EXPECT_EQ(MailDraftUrl("bugs@robokit.example", "BUG REPORT", "x y"), "mailto:bugs@robokit.example?subject=BUG%20REPORT&body=x%20y");
}

TEST(MailDrafts, ABugReportBeforeAnyRobotSaysNA) {
  engine::Device::SetProduct("RoboKit", "1.2.3");
  engine::Device::SetDeviceModel("Test Tablet");
  engine::Device::SetOperatingSystem("TestOS 1");
  // The text ends right after "Bug: ", leaving the description to the sender.
  EXPECT_EQ(BugReport::Body(),
            "App Type: RoboKit\r\nApp Version: 1.2.3\r\nFW Version: N/A\r\n\r\nDevice Type: Test Tablet\r\nOperating System: TestOS 1\r\n\r\nBug: ");
}

TEST(MailDrafts, TheExchangeOfferFollowsTheDevicesLanguage) {
  engine::Device::SetSystemLanguageCode("de");
  EXPECT_EQ(OldBlock::Subject(), "50% auf deinen neuen Hauptblock");
  EXPECT_THAT(OldBlock::Body(), ::testing::StartsWith("Liebes Zuki Works Team,\nIch möchte"));
  // French has no text of its own here and gets the English one.
  engine::Device::SetSystemLanguageCode("fr");
  EXPECT_EQ(OldBlock::Subject(), "50 % off on the new Main Block");
  EXPECT_THAT(OldBlock::Body(), ::testing::EndsWith("[Please add your address here]\n\nThank you."));
}

}  // namespace
}  // namespace apptest
