// The code screen as a child uses it, on the simulated robot: a new program from the hub's code
// page, tiles dragged from the dock, two states connected, a trigger dropped on the arrow, a loop,
// a state erased, the program run with the current state lit, back saves, and the card reopens it.
#include "statemachine/editor/CodeScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ConnectionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UnsavedWork.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/LoopCreator.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/Trigger.h"
#include "statemachine/elements/Action.h"
#include "support/RequiredHandles.h"
#include "support/ScreenTest.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "ui/drag/ObjectCreator.h"
#include "support/TapTargets.h"
#include "ui/kit/Screen.h"
#include "support/WriteBlocker.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/SaveFailedBanner.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class CodeScreenTest : public codetest::CodeScreenFixture {
 protected:
  // From the Code page, a new program with one wait state in it.
  void OpenANewProgramWithOneState() {
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Tap("NewProject");
    Frames(3);
    DragFromDock(Dock::Specials, "Dock action standby", At(0.7f, 0.5f));
  }
};

}  // namespace

TEST_P(CodeScreenTest, BuildRunSaveAndReopenAProgram) {
  Connect();
  handover::hubPage = handover::kCodeProjectsPage;
  Open("vu_doziv");
  Tap("NewProject");
  Frames(3);
  ASSERT_NE(Workspace(), nullptr) << "the new card opens the code screen";
  EXPECT_FALSE(Session()->changed());
  Screenshot("code-empty");

  // Two states: a motor tile and a light tile, dropped on empty workspace.
  DragFromDock(Dock::Movement, "Dock action motor", At(0.6f, 0.5f));
  ASSERT_EQ(States().size(), 1u);
  DragFromDock(Dock::Lights, "Dock action light", At(0.88f, 0.5f));
  ASSERT_EQ(States().size(), 2u);
  State* first = nullptr;
  State* second = nullptr;
  for (State* s : States()) (s->GetComponent<ActionContainer>()->ContainsType("motor") ? first : second) = s;
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(Session()->changed());
  // A second tile on the first state: it joins, and the state grows to the two-tile circle.
  DragFromDock(Dock::Specials, "Dock action standby", Screen(first));
  EXPECT_EQ(first->GetComponent<ActionContainer>()->Count(), 2);
  Seconds(0.3);
  EXPECT_NEAR(first->gameObject()->rectTransform<engine::RectTransform>()->rect().width, 286, 0.5);
  engine::Scene::FindObjectOfType<Dock>()->HightlightCategory(-1);
  Seconds(0.3);

  // A tap on a tile opens its settings beside it; opening counts as a change; the backdrop closes it.
  Session()->ClearChanged();
  TapAt(Screen(second->GetComponent<ActionContainer>()->Actions()[0]));
  Seconds(0.3);
  ASSERT_NE(Find("SettingsPopup"), nullptr);
  EXPECT_TRUE(Session()->changed());
  EXPECT_EQ(second->GetComponent<ActionContainer>()->Count(), 1) << "a tap is no drag";
  Screenshot("code-settings");
  TapAt(At(0.97f, 0.03f));  // the dimmed area around the window
  Seconds(0.4);
  EXPECT_EQ(Find("SettingsPopup"), nullptr);

  // Connect the two states with one stroke.
  Tap("Connect");
  EXPECT_EQ(Tool(), CodeSession::Tool::Connect);
  Drag(Screen(first), Screen(second), 12);
  Frames(2);
  ASSERT_EQ(Arrows().size(), 1u);
  Transition* arrow = Arrows()[0];
  EXPECT_EQ(arrow->from(), first);
  EXPECT_EQ(arrow->to(), second);
  Tap("Connect");
  EXPECT_NE(Tool(), CodeSession::Tool::Connect);

  // A timer trigger dropped on the arrow's middle stays on it.
  const engine::Vector3 a = first->transform().position(), b = second->transform().position();
  DragFromDock(6, "Dock trigger timer", {(a.x + b.x) / 2, (a.y + b.y) / 2 + 20});
  ASSERT_EQ(arrow->Triggers().size(), 1u);
  EXPECT_EQ(arrow->Triggers()[0]->type, "timer");
  engine::Scene::FindObjectOfType<Dock>()->HightlightCategory(-1);
  Seconds(0.3);
  Screenshot("code-program");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  // The start marker is dragged to the second state, and back.
  ASSERT_EQ(Workspace()->startState(), first) << "the first state made gets the marker";
  Drag(CentreOf(Find("Flag")), Screen(second), 10);
  Frames(2);
  EXPECT_EQ(Workspace()->startState(), second);
  Drag(CentreOf(Find("Flag")), Screen(first), 10);
  Frames(2);
  EXPECT_EQ(Workspace()->startState(), first);

  // Wrap the second state in a loop.
  Tap("Loop");
  TapAt(Screen(second) + Vector2{0, 30});
  Frames(2);
  EXPECT_NE(Tool(), CodeSession::Tool::Loop) << "one loop per tap";
  EXPECT_NE(second->gameObject()->parent()->GetComponent<LoopStateContainer>(), nullptr);
  EXPECT_EQ(arrow->to(), second) << "the wrapped state keeps its arrows (they count as the loop's)";

  // A third state, erased again.
  DragFromDock(Dock::Sounds, "Dock action sound 1", At(0.75f, 0.2f));
  ASSERT_EQ(States().size(), 4u);
  engine::Scene::FindObjectOfType<Dock>()->HightlightCategory(-1);
  Seconds(0.3);
  State* third = nullptr;
  for (State* s : States())
    if (auto* c = s->GetComponent<ActionContainer>(); c && c->ContainsType("sound")) third = s;
  ASSERT_NE(third, nullptr);
  Tap("Eraser");
  Seconds(0.3);
  EXPECT_GT(engine::Scene::FindObjectOfType<DeleteAreaCode>()->opening(), 0.9f) << "the bin is open while erasing";
  Screenshot("code-eraser");
  TapAt(Screen(third));
  Frames(2);
  EXPECT_EQ(States().size(), 3u);
  EXPECT_EQ(Tool(), CodeSession::Tool::Eraser) << "erase mode stays on";
  Tap("Eraser");
  Seconds(0.4);

  // Run: the first state lights up and the motor turns.
  const int motorCommands = Received(0xA0);
  Tap("StartButton");
  Frames(3);
  ASSERT_TRUE(Workspace()->Running());
  EXPECT_TRUE(first->GetComponent<ProgramStep>()->lit());
  ASSERT_TRUE(RunUntil([&] { return Received(0xA0) > motorCommands; }, 3));
  Screenshot("code-running");
  Tap("StartButton");
  Frames(2);
  EXPECT_FALSE(Workspace()->Running());

  // Back saves the program with its preview and returns to the code page, where its card opens it.
  Session()->ClearChanged();  // tiles on the screen are saved even without a change
  Tap("Back");
  Frames(3);
  auto saved = ProjectCode::Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(saved[0].path + ".png"));
  EXPECT_EQ(saved[0].states.size(), 2u);
  EXPECT_EQ(saved[0].transitions.size(), 1u);
  EXPECT_EQ(handover::hubPage, handover::kCodeProjectsPage);
  ASSERT_EQ(Workspace(), nullptr);
  Seconds(0.5);  // the new card grows in
  Screenshot("code-card");
  Tap("Open");
  Frames(3);
  ASSERT_NE(Workspace(), nullptr);
  EXPECT_EQ(States().size(), 3u) << "two states and the loop";
  ASSERT_EQ(Arrows().size(), 1u);
  EXPECT_EQ(Arrows()[0]->Triggers().size(), 1u);
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  Screenshot("code-reopened");
}

TEST_P(CodeScreenTest, ASaveThatCannotBeWrittenKeepsTheEditorOpenWithABanner) {
  SetLanguage(Zukiworks::Localization::Language::German);  // its screenshots are the German ones
  OpenANewProgramWithOneState();
  ASSERT_EQ(States().size(), 1u);
  // The programs' folder cannot be made: a file stands in its place.
  const std::string folder = engine::Storage::DataFile("/Projects/Code");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
  { std::ofstream(folder) << "in the way"; }
  Tap("Back");
  Frames(3);
  ASSERT_NE(Workspace(), nullptr) << "the editor stays open";
  EXPECT_EQ(States().size(), 1u) << "nothing is lost";
  ASSERT_NE(Find("SaveFailed"), nullptr);
  Screenshot("code-save-failed-german");
  std::filesystem::remove(folder);
  Tap("Back");
  Frames(3);
  EXPECT_EQ(Workspace(), nullptr);
  EXPECT_EQ(ProjectCode::Load().size(), 1u);
}

// The process ends under the editor (its display went away): the program the child built is saved
// as the back button saves it, before anything else happens.
TEST_P(CodeScreenTest, AProcessEndingUnderTheEditorSavesTheProgram) {
  OpenANewProgramWithOneState();
  ASSERT_EQ(States().size(), 1u);
  ASSERT_TRUE(ProjectCode::Load().empty());
  engine::UnsavedWork::SaveAll();  // what the display's loss runs
  auto saved = ProjectCode::Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].states.size(), 1u);
}

// Each cause of a failed save has its own words on a banner that nothing covers; the editor stays
// with the program, and the save works once the cause is gone.
TEST_P(CodeScreenTest, AFailedSaveNamesItsCauseOnABannerOverEverything) {
  OpenANewProgramWithOneState();
  ASSERT_EQ(States().size(), 1u);
  for (engine::WriteFailure how : testsupport::kWriteFailures) {
    SCOPED_TRACE(testsupport::WriteFailureName(how));
    testsupport::WriteBlocker blocker(how, engine::Storage::DataFile("/Projects/Code"));
    if (!blocker.active()) continue;
    Tap("Back");
    Frames(3);
    blocker.Lift();
    ASSERT_NE(Workspace(), nullptr) << "the editor stays open";
    EXPECT_EQ(States().size(), 1u) << "nothing is lost";
    engine::GameObject* banner = Find("SaveFailed");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponentInChildren<engine::Text>()->text(),
              Zukiworks::Localization::Vocabulary::Instance().Item(ui::SaveFailedBanner::TextKey(how)));
    EXPECT_TRUE(testsupport::SaveBannerOnTop(*banner)) << "nothing covers the banner";
    if (how == engine::WriteFailure::NoRoom) Screenshot("code-save-failed-no-room");
  }
  Tap("Back");
  Frames(3);
  EXPECT_EQ(Workspace(), nullptr);
  EXPECT_EQ(ProjectCode::Load().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
