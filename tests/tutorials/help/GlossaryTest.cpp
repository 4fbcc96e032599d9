// The glossary screen reached from the hub: its language picker and broadcast, and the help
// screens reported to analytics as the child opens and leaves them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "account/AccountService.h"
#include "account/ZukiAnalytics.h"
#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/VuDoziv.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "projects/Project.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "tutorials/help/Glossary.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/help/Story.h"
#include "tutorials/tours/CodePage.h"
#include "ui/localization/LocalizedText.h"

namespace {

using engine::GameObject;
using help::Glossary;
using Zukiworks::User::ZukiAnalytics;

void RegisterScreens() {
  hub::RegisterAppScreens();
  help::RegisterHelpScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);  // as the app composes it
}

// Each test runs once per layout style, through the instantiation at the end.
class GlossaryTest : public testsupport::ScreenStyleTest {
protected:
  GlossaryTest() : ScreenStyleTest(RegisterScreens) {}
  // Looked up afresh on each call, as screens come and go during a test. It is null while the
  // glossary is not open, which is what the RunUntil waits poll for.
  static Glossary* TheGlossary() { return engine::Scene::FindObjectOfType<Glossary>(); }
  // "DE" finds the object "Language DE". A closed picker hides the languages not chosen, and for
  // those the result is null.
  static engine::RectTransform* Button(const char* code) {
    GameObject* b = Find(std::string("Language ") + code);
    return b ? b->rectTransform<engine::RectTransform>() : nullptr;
  }
  // Needs the glossary on screen, because the found text is used without a null check.
  static std::string FirstTerm() {
    return engine::Scene::FindObjectOfType<MultiLanguageText>()->gameObject()->GetComponent<engine::Text>()->text();
  }
  // The hub, opened on the state-machine page, with its first-launch notices put away.
  void OpenHubOnCodePage() {
    // Set before the hub opens, so that the hub comes up on this page.
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    // A notice is tapped away just when it is there, so a hub that opens without one passes too.
    for (const char* notice : {"NewAppNotice", "Policy"})
      if (GameObject* n = Find(notice)) Tap(n->FindDeep("Button"));
    if (GameObject* offer = Find("OnboardingOffer")) Tap(offer->FindDeep("Secondary"));  // not now
    Frames(4);
  }
  // Help events the recorder queued, as (event, help kind).
  static std::vector<std::pair<int, int>> HelpEvents() {
    std::vector<std::pair<int, int>> out;
    // Event 18 is a help screen shown and 19 one left. The help kind lies at byte 1 + 6 + 16 = 23,
    // which is read after the event has been checked, as other records need not be that long.
    for (const auto& e : ZukiAnalytics::Instance()->commands().entries())
      if (e.bytes[0] == 18 || e.bytes[0] == 19) out.emplace_back(e.bytes[0], e.bytes[1 + 6 + 16]);
    return out;
  }
};

TEST_P(GlossaryTest, TheChildOpensTheGlossaryFromTheHubAndPicksALanguage) {
  OpenHubOnCodePage();
  Screenshot("hub-help-buttons");
  Tap("GlossaryButton");
  ASSERT_TRUE(RunUntil([] { return TheGlossary() != nullptr; }));
  Frames(2);
  Glossary* glossary = TheGlossary();
  EXPECT_EQ(FirstTerm(), "Program") << "the start language is broadcast";
  EXPECT_EQ(Find("Language DE"), nullptr) << "closed, only the chosen language shows";
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Screenshot("glossary");

  // Open on German first: tap the closed circle's English button, then German.
  Tap("Language EN");
  EXPECT_TRUE(glossary->languagesExpanded());
  Seconds(0.3);
  // The open places are 140 apart: English at -70, German at -210 and Russian at -350.
  EXPECT_FLOAT_EQ(Button("RU")->anchoredPosition().y, -70 - 280);
  Tap("Language DE");
  Seconds(0.3);
  EXPECT_EQ(glossary->CurrentLanguage(), Glossary::Language::German);
  EXPECT_EQ(FirstTerm(), "Programm");
  EXPECT_EQ(Find("Language EN"), nullptr);
  EXPECT_FLOAT_EQ(Button("DE")->anchoredPosition().y, -70) << "closed, the chosen language sits on the top place";

  // Opening with German: German moves from the top place to its own, the circle grows.
  Tap("Language DE");
  Frames(1);
  Seconds(0.1);
  // Sampled 0.1 s into the opening, when German must lie strictly between the top place and its
  // own; a jump straight to either end would fail.
  const float half = Button("DE")->anchoredPosition().y;
  EXPECT_LT(half, -70);
  EXPECT_GT(half, -210);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Button("DE")->anchoredPosition().y, -210);
  // Three places of 140 make the open circle 420 high.
  EXPECT_FLOAT_EQ(engine::Scene::FindObjectOfType<Glossary>()->gameObject()->FindDeep("Circle")->rectTransform<engine::RectTransform>()->sizeDelta().y, 420);
  Screenshot("glossary-picker");
  Tap("Language RU");
  Seconds(0.3);
  EXPECT_EQ(FirstTerm(), "Программа");
  EXPECT_EQ(Find("Language DE"), nullptr);
  EXPECT_FLOAT_EQ(Button("RU")->anchoredPosition().y, -70);
  Screenshot("glossary-russian");

  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return engine::Scene::FindObjectOfType<VuDoziv>() != nullptr; }));
  // Leaving the glossary brings back the hub page the child came from.
  EXPECT_EQ(handover::hubPage, handover::kCodeProjectsPage);
}

TEST_P(GlossaryTest, ChoosingTheLanguageInUseClosesThePickerWithoutABroadcast) {
  Open(help::kGlossaryScreen);
  Frames(2);
  auto* first = engine::Scene::FindObjectOfType<MultiLanguageText>();
  // Changes the source string but not the text shown. A broadcast would copy "heard" into the
  // label, so a label that still reads "Program" at the end proves none was sent.
  first->english = "heard";  // a broadcast would show it
  Tap("Language EN");
  Seconds(0.3);
  // The first tap opened the picker; this one picks the language already in use.
  Tap("Language EN");
  Seconds(0.3);
  EXPECT_FALSE(TheGlossary()->languagesExpanded());
  EXPECT_EQ(FirstTerm(), "Program");
}

TEST_P(GlossaryTest, EachHelpShownAndLeftIsRecordedWithTheProjectInHand) {
  accounttest::AccountService service;
  service.Answer("/api/event", {.stall = true});  // every record stays queued
  ZukiAnalytics::Start();
  // The id ends in ff, so the last byte of a record can be recognised below.
  Zukiworks::Orrery::Project::id = *engine::Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
  OpenHubOnCodePage();
  Tap("HelpButton");  // the slideshow over the hub
  Frames(2);
  Screenshot("hub-story");
  Tap(Find("HelpStory")->FindDeep("Skip"));  // the hub has a skip of its own
  Seconds(0.7);
  EXPECT_EQ(engine::Scene::FindObjectOfType<help::Story>(), nullptr);
  Tap("GlossaryButton");
  ASSERT_TRUE(RunUntil([] { return TheGlossary() != nullptr; }));
  Frames(2);
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return engine::Scene::FindObjectOfType<VuDoziv>() != nullptr; }));
  // Two visits, the slideshow and then the glossary, each shown and left in turn, and both
  // recorded with the help kind 1.
  const std::vector<std::pair<int, int>> mainMenu = {{18, 1}, {19, 1}, {18, 1}, {19, 1}};
  EXPECT_EQ(HelpEvents(), mainMenu);
  const auto& entries = ZukiAnalytics::Instance()->commands().entries();
  for (const auto& e : entries)
    if (e.bytes[0] == 18) {
      EXPECT_EQ(e.bytes.back(), 0xff) << "the project id ends the record";
    }
}

// The style's name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Styles, GlossaryTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
