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
#include "support/ScreenGeometry.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "tutorials/tours/CodePage.h"
#include "tutorials/tours/CodePageSections.h"

#include <filesystem>

#include "blocks/editor/ScratchProjectXml.h"
#include "engine/storage/Storage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "projects/Card.h"
#include "projects/CardCross.h"
#include "projects/Project.h"
#include "statemachine/editor/CardCode.h"
#include "statemachine/editor/CardSettings.h"
#include "statemachine/editor/ProjectCode.h"

namespace {

using engine::GameObject;

// The page itself is the app's own. Both editors are replaced by screens holding one named object,
// so a test proves where a tap led by finding CodeStandIn or ScratchStandIn, without building an
// editor.
void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
  engine::Scene::RegisterScreen("code", [] { GameObject::Create("CodeStandIn"); });
  engine::Scene::RegisterScreen(std::string(scratch::kScreenName), [] { GameObject::Create("ScratchStandIn"); });
}

class CodePageTest : public testsupport::ScreenStyleTest {
protected:
  CodePageTest() : ScreenStyleTest(RegisterScreens) {}
  // Preferences, `show` and `hubPage` are set before Open, because they have to be in place when
  // the screen comes up. `codeSection` is left alone on purpose: a test that wants another
  // starting section sets it before calling this.
  void OpenCodePage() {
    engine::Preferences::SetInt("launched", 1);
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Seconds(0.6);
  }
  // Swipes the state-machine column up until `object` is in view.
  void ScrollTo(GameObject* object) {
    // Screen y grows upwards, so a centre at or below 0 lies under the bottom edge. Each swipe is
    // a tenth of the screen height, and after twelve the loop gives up without failing. Only the
    // centre has to be in view, which is enough for a tap.
    for (int i = 0; i < 12 && CentreOf(object).y <= 0; ++i) {
      const engine::Vector2 at = CentreOf(Find("StateMachineSection"));
      Drag(at, at + engine::Vector2{0, layout().height * 0.1f}, 8);
      // The column comes to rest before the centre is measured again; measuring while it moves
      // could stop the loop too early or cost an extra swipe.
      Seconds(0.5);
    }
  }
  // The library card showing the program at `path`, or null.
  static Zukiworks::Orrery::Card* CardOf(const std::string& path) {
    // Cards are matched by file path, which stays the same through a rename. One that is already
    // being destroyed counts as gone, so a null after a deletion does not depend on when the
    // object finally disappears.
    for (auto* card : engine::Scene::FindObjectsOfType<Zukiworks::Orrery::Card>(true))
      if (card->xml().path == path && !card->gameObject()->IsDestroying()) return card;
    return nullptr;
  }
  // A scale of 0 means the cross is hidden and 1 that it is fully shown. The card must have a
  // CardCross, since nothing here checks for null.
  static float CrossScale(Zukiworks::Orrery::Card* card) {
    return card->gameObject()->GetComponent<Zukiworks::Orrery::CardCross>()->cross()->localScale().x;
  }
  // The search runs beneath Page2 and then asks for activity in the hierarchy, so a section under
  // a hidden parent is not shown either. A missing page or section also gives false, so
  // EXPECT_FALSE holds for one that was never built.
  static bool Shown(const char* section) {
    GameObject* page = Find("Page2");
    GameObject* s = page ? page->FindDeep(section) : nullptr;
    return s && s->activeInHierarchy();
  }
  // Every target but those the scrolling column has moved partly out of view is whole and big enough.
  static std::vector<std::string> FixedTargetViolations() {
    std::vector<std::string> out;
    // Each violation is a text containing the target's path, so substrings pick out this page and
    // leave out the scrolling programs.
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
  // The tap also records the choice in the hand-over, the same value the page reads when it is
  // next opened.
  EXPECT_EQ(handover::codeSection, handover::kBlocksSection);
  EXPECT_THAT(FixedTargetViolations(), ::testing::IsEmpty());
  Screenshot("code-page-blocks");
  Tap("NewProject");
  EXPECT_TRUE(RunUntil([] { return Find("ScratchStandIn") != nullptr; })) << "the block section's new card opens the block editor";
}

TEST_P(CodePageTest, ThePageOpensOnTheSectionTheLastEditorLeft) {
  // This has to come before the page is opened, since it decides the starting section.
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
  // Scrolled into view with upward swipes over the column, until the child sees the whole card.
  const auto whole = [add] {
    // The visible rectangle is empty when nothing of the card shows. Corners 2 and 0 are opposite
    // ones, so their y difference is the full height, and 5 % may be missing for rounding at the
    // edge: a card 200 high passes with 190 showing.
    const auto shown = testsupport::VisibleScreenRect(*add);
    const auto c = add->rectTransform<engine::RectTransform>()->GetWorldCorners();
    return shown && shown->height >= 0.95f * (c[2].y - c[0].y);
  };
  // Stricter than ScrollTo, which is content with the centre. The loop may run out of swipes,
  // hence the assertion after it.
  for (int i = 0; i < 12 && !whole(); ++i) {
    const engine::Vector2 at = CentreOf(Find("StateMachineSection"));
    Drag(at, at + engine::Vector2{0, layout().height * 0.1f}, 8);
    Seconds(0.5);
  }
  ASSERT_TRUE(whole()) << "the new card comes into view";
  Screenshot("code-page-programs");
  Tap(add);
  EXPECT_TRUE(RunUntil([] { return Find("CodeStandIn") != nullptr; }));
}

TEST_P(CodePageTest, EditPutsACrossOnEveryCardOfThePageAndTheCrossDeletesIt) {
  const auto program = ProjectCode::Save("Car", std::nullopt, ProjectCodeXml{});
  ASSERT_TRUE(program);
  // The bytes need not be a picture: the file is there only so that deleting the program can be
  // seen to take its neighbour along.
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(program->path + ".png", std::string_view("not shown")));
  ScratchProjectXml blocks;
  ScratchBlockXml start;
  start.name = "start";
  start.id = 1;
  blocks.blocks.push_back(start);
  // With no path given, each save makes a new file, and the returned path is how the test finds
  // the card later.
  const auto blockProgram = Zukiworks::Orrery::Project::Save<ScratchProjectXml>("Robot", std::nullopt, blocks);
  ASSERT_TRUE(blockProgram);
  OpenCodePage();
  Zukiworks::Orrery::Card* code = CardOf(program->path);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(CrossScale(code), 0);

  Tap(Find("Page2")->FindDeep("Edit"));
  Seconds(0.3);
  EXPECT_EQ(CrossScale(code), 1);
  // The card may lie below the fold, and a tap needs its target on the screen.
  ScrollTo(code->gameObject()->FindDeep("Cross"));
  Screenshot("code-page-edit");
  Tap(code->gameObject()->FindDeep("Cross"));
  Seconds(0.5);
  // The card is looked up again by path, as `code` may point to a destroyed object by now.
  EXPECT_EQ(CardOf(program->path), nullptr);
  EXPECT_FALSE(std::filesystem::exists(program->path));
  EXPECT_FALSE(std::filesystem::exists(program->path + ".png")) << "the preview goes with it";

  // Edit is not tapped again here: the mode has to carry over to cards that did not exist when it
  // was switched on.
  Tap("BlocksChoice");
  Seconds(0.3);
  Zukiworks::Orrery::Card* block = CardOf(blockProgram->path);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(CrossScale(block), 1) << "the block section's cards, made once it is shown, have their cross too";
  Screenshot("code-page-edit-blocks");
  Tap(block->gameObject()->FindDeep("Cross"));
  Seconds(0.5);
  EXPECT_EQ(CardOf(blockProgram->path), nullptr);
  EXPECT_FALSE(std::filesystem::exists(blockProgram->path));

  // A second tap leaves the edit mode, which shows in the button's label being "Edit" again.
  Tap(Find("Page2")->FindDeep("Edit"));
  Frames(2);
  EXPECT_EQ(Find("Page2")->FindDeep("Edit")->GetComponentInChildren<engine::Text>()->text(), "Edit");
}

TEST_P(CodePageTest, ACardsSettingsPopupRenamesAndDeletesTheProgram) {
  const auto program = ProjectCode::Save("Car", std::nullopt, ProjectCodeXml{});
  ASSERT_TRUE(program);
  OpenCodePage();
  Zukiworks::Orrery::Card* card = CardOf(program->path);
  ASSERT_NE(card, nullptr);
  ScrollTo(card->gameObject()->FindDeep("OptionsButton"));
  Tap(card->gameObject()->FindDeep("OptionsButton"));
  Seconds(0.3);
  GameObject* popup = Find("SettingsPopup");
  ASSERT_NE(popup, nullptr) << "the pencil opens the card's settings";
  auto* settings = popup->GetComponentInChildren<CardSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->cardCode()->card(), card) << "the panel holds its card";
  std::vector<std::string> panelViolations;
  // Only texts that mention the window and not the Destroy object count, so a violation naming
  // both is left out.
  for (const std::string& v : testsupport::TapTargetViolations())
    if (v.find("SettingsPopup/Window") != std::string::npos && v.find("SettingsPopup/Destroy") == std::string::npos) panelViolations.push_back(v);
  EXPECT_THAT(panelViolations, ::testing::IsEmpty());
  Screenshot("code-card-settings");

  Tap(popup->FindDeep("Rename"));
  Seconds(0.4);
  EXPECT_EQ(Find("SettingsPopup"), nullptr);
  EXPECT_EQ(engine::EventSystem::current().currentSelectedGameObject(), card->view().name.Get()->gameObject()) << "the name takes the focus";
  // No tap on the name comes first: the typing arrives only because Rename has given the field the
  // focus.
  Type("Bus");
  PressKey(engine::Key::Enter);
  Frames(2);
  const std::vector<ProjectCodeXml> saved = ProjectCode::Load();
  ASSERT_EQ(saved.size(), 1u);
  // Checking the ending accepts both "Bus" and "CarBus", so the test does not settle whether
  // typing replaces the old name or adds to it.
  EXPECT_TRUE(saved[0].name.ends_with("Bus")) << saved[0].name;
  EXPECT_EQ(saved[0].path, program->path) << "the file keeps its name";

  Tap(card->gameObject()->FindDeep("OptionsButton"));
  Seconds(0.3);
  // The first popup has closed, so its pointer must not be used again. The card, in contrast, has
  // lived through the rename.
  popup = Find("SettingsPopup");
  ASSERT_NE(popup, nullptr);
  Tap(popup->FindDeep("Delete"));
  Seconds(0.5);
  EXPECT_EQ(Find("SettingsPopup"), nullptr);
  EXPECT_EQ(CardOf(program->path), nullptr);
  EXPECT_TRUE(ProjectCode::Load().empty());
}

INSTANTIATE_TEST_SUITE_P(Styles, CodePageTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
