// The tutorial list on the hub's code page, as a child uses it: the cards above the child's own
// programs in both layout styles (screenshots), a tap opens the editor with the tutorial chosen,
// completed tutorials show their badge, and the badge tour greets a first completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "handover/Handover.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "support/RequiredHandles.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "tutorials/challenges/ChallengeButton.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/tours/CodePage.h"
#include "tutorials/tours/TutorialCard.h"
#include "tutorials/tours/TutorialList.h"
#include "tutorials/tours/TutorialProjects.h"
#include "ui/views/Pages.h"

namespace tourtest {
namespace {

using ::testing::IsEmpty;

// The hub with the code page as the app fills it (main does the same), and a stand-in for the
// editor screen.
void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
  engine::Scene::RegisterScreen("code", [] { engine::GameObject::Create("CodeStandIn"); });
}

class TutorialList : public testsupport::ScreenStyleTest {
protected:
  TutorialList() : ScreenStyleTest(RegisterScreens) {}
  void OpenCodePage() {
    // Not the first run: no greeting panels over the page.
    engine::Preferences::SetInt("launched", 1);
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Seconds(0.6);  // the page has slid in
  }
  // The size and spacing checks for the list's own targets (the programs below it scroll into view).
  static std::vector<std::string> TutorialTargetViolations() {
    std::vector<std::string> out;
    for (const std::string& v : testsupport::TapTargetViolations())
      if (v.find("/Tutorials/") != std::string::npos) out.push_back(v);
    return out;
  }
  static Pages* Pager() { return Find("Pager")->GetComponent<Pages>(); }
  static TutorialCard* Card(const std::string& name) {
    for (TutorialCard* c : engine::Scene::FindObjectsOfType<TutorialCard>(true))
      if (c->name() == name) return c;
    return nullptr;
  }
  void SwipeToCards() {
    // Most of the pager's width to the left.
    const engine::Vector2 at = CentreOf(Find("Pager"));
    Drag({at.x * 1.7f, at.y}, {at.x * 0.3f, at.y}, 8);
    Seconds(0.6);
  }
};

TEST_P(TutorialList, CardsComeBeforeTheProgramsAndOpenTheEditorWithTheirTutorial) {
  engine::Preferences::SetInt("Tutorial 2", 1);
  OpenCodePage();
  // A phone shows the list in a short strip above the challenges: the child scrolls the pager up.
  if (layout().name == std::string("phone")) {
    const engine::Vector2 at = CentreOf(Find("Pager"));
    Press(at);
    for (int i = 1; i <= 10; ++i) MoveTo(at + engine::Vector2{0, 9.0f * static_cast<float>(i)});
    Frames(30);  // held still, so the list does not coast on
    Release(at + engine::Vector2{0, 90});
    Seconds(0.5);
  }
  ASSERT_NE(Find("Tutorials"), nullptr);
  // Above the grid of the child's own programs.
  EXPECT_GT(CentreOf(Find("Tutorials")).y, CentreOf(Find("NewProject")).y);
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), IsEmpty());
  EXPECT_THAT(TutorialTargetViolations(), IsEmpty());
  Screenshot("tutorials-intro");

  SwipeToCards();
  EXPECT_NE(Find("Tutorial 1"), nullptr);
  EXPECT_THAT(TutorialTargetViolations(), IsEmpty());
  EXPECT_TRUE(Card("Tutorial 1")->view().badgeGrey.Get()->activeSelf());
  EXPECT_TRUE(Card("Tutorial 2")->view().badgeComplete.Get()->activeSelf()) << "completed: the complete badge";
  Screenshot("tutorials-cards");
  SetLanguage(Zukiworks::Localization::Language::German);
  Frames(2);
  Screenshot("tutorials-cards-de");

  handover::workshop = "Light Roller";
  Tap(Find("Tutorial 2"));
  Frames(2);
  EXPECT_EQ(engine::Scene::currentScreen(), "code");
  EXPECT_EQ(handover::tutorial, "Tutorial 2");
  EXPECT_FALSE(handover::workshop.has_value()) << "opening a tutorial clears the other hand-overs";
  EXPECT_FALSE(ProjectCode::current.has_value());
}

TEST_P(TutorialList, TheInvitationOpensTheFirstTutorial) {
  OpenCodePage();
  Tap(Find("StartTutorial"));
  Frames(2);
  EXPECT_EQ(engine::Scene::currentScreen(), "code");
  EXPECT_EQ(handover::tutorial, "Tutorial 1");
}

TEST_P(TutorialList, AFirstCompletionIsGreetedOnceWhenTheListComesBack) {
  engine::Preferences::SetInt("Tutorial 1", 1);
  TutorialProjects::animateBadge = "Tutorial 1";
  OpenCodePage();
  // The page slid in during 0.6 s of the tour's first second.
  auto* badge = Card("Tutorial 1")->view().badgeComplete.Get()->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(Pager()->offset(), 0) << "the first page at once";
  EXPECT_FLOAT_EQ(badge->color().a, 0);
  Seconds(0.5);
  EXPECT_GT(Pager()->offset(), 0) << "after 1 s the pager slides to the cards";
  Seconds(0.6);
  EXPECT_NEAR(Pager()->offset(), Find("Pager")->rectTransform<engine::RectTransform>()->rect().width, 0.5);
  Seconds(1.0);
  EXPECT_GT(badge->color().a, 0);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(badge->color().a, 1);
  EXPECT_FLOAT_EQ(badge->gameObject()->transform().localScale().x, 1);
  EXPECT_FALSE(TutorialProjects::animateBadge.has_value());
  Screenshot("tutorials-badge");

  // Back to the list later: nothing to greet.
  Open("vu_doziv");
  Seconds(0.6);
  EXPECT_EQ(engine::Scene::FindObjectOfType<TutorialProjects>(true), nullptr);
  EXPECT_FLOAT_EQ(Card("Tutorial 1")->view().badgeComplete.Get()->GetComponent<engine::Image>()->color().a, 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, TutorialList, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName<::testing::TestParamInfo<testsupport::LayoutStyle>>);

}  // namespace
}  // namespace tourtest
