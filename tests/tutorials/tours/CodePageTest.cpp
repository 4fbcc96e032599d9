// The hub's code page as the app composes it: the choice between the state-machine and block
// sections, the section an editor's exit asks for, the help buttons in the header row, and the
// state-machine column scrolled down to the child's programs; screenshots of both sections in
// both layout styles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "handover/Handover.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "tutorials/tours/CodePage.h"
#include "tutorials/tours/CodePageSections.h"

namespace {

using engine::GameObject;

void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
  engine::Scene::RegisterScreen("code", [] { GameObject::Create("CodeStandIn"); });
  engine::Scene::RegisterScreen(std::string(scratch::kScreenName), [] { GameObject::Create("ScratchStandIn"); });
}

class CodePageTest : public testsupport::ScreenStyleTest {
protected:
  CodePageTest() : ScreenStyleTest(RegisterScreens) {}
  void OpenCodePage() {
    engine::Preferences::SetInt("launched", 1);
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Seconds(0.6);
  }
  static bool Shown(const char* section) {
    GameObject* page = Find("Page2");
    GameObject* s = page ? page->FindDeep(section) : nullptr;
    return s && s->activeInHierarchy();
  }
  // Every target but those the scrolling column has moved partly out of view is whole and big enough.
  static std::vector<std::string> FixedTargetViolations() {
    std::vector<std::string> out;
    for (const std::string& v : testsupport::TapTargetViolations())
      if (v.find("/Page2/") != std::string::npos && v.find("/Projects/Content/") == std::string::npos) out.push_back(v);
    return out;
  }
};

TEST_P(CodePageTest, TheChoiceShowsOneSectionAndTheHelpButtonsSitInTheHeader) {
  OpenCodePage();
  EXPECT_TRUE(Shown("StateMachineSection"));
  EXPECT_FALSE(Shown("BlocksSection"));
  GameObject* header = Find("Page2")->FindDeep("Header");
  ASSERT_NE(header, nullptr);
  for (const char* button : {"HelpButton", "GlossaryButton"}) EXPECT_NE(header->FindDeep(button), nullptr) << button;
  EXPECT_EQ(Find("HelpButtons"), nullptr) << "no floating column is left";
  EXPECT_THAT(FixedTargetViolations(), ::testing::IsEmpty());
  Screenshot("code-page-statemachine");

  Tap("BlocksChoice");
  Frames(2);
  EXPECT_TRUE(Shown("BlocksSection"));
  EXPECT_FALSE(Shown("StateMachineSection"));
  EXPECT_EQ(handover::codeSection, handover::kBlocksSection);
  EXPECT_THAT(FixedTargetViolations(), ::testing::IsEmpty());
  Screenshot("code-page-blocks");
  Tap("NewProject");
  EXPECT_TRUE(RunUntil([] { return Find("ScratchStandIn") != nullptr; })) << "the block section's new card opens the block editor";
}

TEST_P(CodePageTest, ThePageOpensOnTheSectionTheLastEditorLeft) {
  handover::codeSection = handover::kBlocksSection;  // as the block editor's exit leaves it
  OpenCodePage();
  EXPECT_TRUE(Shown("BlocksSection"));
  EXPECT_FALSE(Shown("StateMachineSection"));
  Tap("StateMachineChoice");
  Frames(2);
  EXPECT_TRUE(Shown("StateMachineSection"));
  EXPECT_EQ(handover::codeSection, handover::kStateMachineSection);
}

TEST_P(CodePageTest, TheChildsProgramsAreReachedByScrollingTheColumn) {
  OpenCodePage();
  GameObject* add = Find("StateMachineSection")->FindDeep("NewProject");
  ASSERT_NE(add, nullptr);
  // Scrolled into view with upward swipes over the column.
  for (int i = 0; i < 12 && CentreOf(add).y <= 0; ++i) {
    const engine::Vector2 at = CentreOf(Find("StateMachineSection"));
    Drag(at, at + engine::Vector2{0, layout().height * 0.1f}, 8);
    Seconds(0.5);
  }
  ASSERT_GT(CentreOf(add).y, 0) << "the new card comes into view";
  Screenshot("code-page-programs");
  Tap(add);
  EXPECT_TRUE(RunUntil([] { return Find("CodeStandIn") != nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Styles, CodePageTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
