// The challenge list on the hub's state-machine page, beside the help buttons, as the child sees
// it with two challenges solved: tapping an open challenge hands it to the editor, a locked one
// opens nothing and says how it opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/RobotStatusLayer.h"
#include "engine/storage/Storage.h"
#include "handover/Handover.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "tutorials/challenges/ChallengeButton.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/tours/CodePage.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/Notification.h"

namespace {

using challenges::ChallengeButton;
using challenges::ChallengeButtonState;

void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);  // as the app composes it
}

class ChallengeListTest : public testsupport::ScreenStyleTest {
protected:
  ChallengeListTest() : ScreenStyleTest(RegisterScreens) {}
  void SetUp() override {
    ScreenStyleTest::SetUp();
    hub::InstallRobotStatusLayer();  // its banners, as the app's start-up lays them on every screen
  }
  static std::vector<std::string> Banners() {
    std::vector<std::string> out;
    for (auto* n : engine::Scene::FindObjectsOfType<Notification>(true))
      if (n->visible() && !n->gameObject()->IsDestroying()) out.push_back(n->view().text->text());
    return out;
  }
};

TEST_P(ChallengeListTest, SolvedChallengesOpenTheNextOnTheHub) {
  for (int n : {0, 1})
    ASSERT_TRUE(engine::Storage::WriteFileAtomic(challenges::Challenge::PathForSolution(n), std::string("<project />")));
  handover::hubPage = handover::kCodeProjectsPage;
  Open("vu_doziv");
  for (const char* notice : {"NewAppNotice", "Policy"})
    if (engine::GameObject* n = Find(notice)) Tap(n->FindDeep("Button"));
  if (engine::GameObject* offer = Find("OnboardingOffer")) Tap(offer->FindDeep("Secondary"));  // not now
  Frames(4);
  // The row sits below the tutorials in the page's scrolling column: the child scrolls it into view.
  const auto rowInView = [] {
    if (CentreOf(Find("Challenge 5")).y <= 0) return false;  // wholly below the list's edge
    for (const std::string& v : testsupport::TapTargetViolations())
      if (v.find("/ChallengeList/") != std::string::npos) return false;
    return true;
  };
  for (int i = 0; i < 12 && !rowInView(); ++i) {
    const engine::Vector2 at = CentreOf(Find("StateMachineSection"));
    Drag(at, at + engine::Vector2{0, layout().height * 0.06f}, 8);
    Seconds(0.5);
  }
  ASSERT_TRUE(rowInView());
  std::vector<ChallengeButtonState> states;
  for (auto* b : engine::Scene::FindObjectsOfType<ChallengeButton>()) states.push_back(b->state());
  using S = ChallengeButtonState;
  EXPECT_EQ(states, (std::vector<S>{S::Complete, S::Complete, S::Open, S::Locked, S::Locked}));
  // Targets the column has scrolled partly out of view are cut by its edge, not too small.
  std::vector<std::string> violations;
  for (const std::string& v : testsupport::TapTargetViolations())
    if (v.find("/ChallengeList/") != std::string::npos || v.find("/Projects/Content/") == std::string::npos) violations.push_back(v);
  EXPECT_THAT(violations, ::testing::IsEmpty());
  Screenshot("hub-challenges");

  EXPECT_THAT(Banners(), ::testing::IsEmpty());
  Tap("Challenge 4");  // locked
  EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  Seconds(0.5);
  EXPECT_THAT(Banners(), ::testing::ElementsAre(Zukiworks::Localization::Vocabulary::Instance().Item("challenge.locked")))
      << "the tap says how the challenge opens";
  Screenshot("hub-challenge-locked");
  handover::workshop = "Light Roller";
  Tap("Challenge 3");
  EXPECT_EQ(handover::challenge, 2);
  EXPECT_FALSE(handover::workshop.has_value());
}

INSTANTIATE_TEST_SUITE_P(Styles, ChallengeListTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
