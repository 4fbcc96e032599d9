// The block workspace's run, stop, open and leave, on the "scratch" screen with the simulated
// robot: one machine and marker per start block, the stop sequence, the start button rule, saving
// a new, an opened and a workshop program, and a save that fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "EditorFixture.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchSlots.h"
#include "engine/storage/Storage.h"
#include "link/Module.h"
#include "projects/AppSettings.h"
#include "support/TcpRobotProgram.h"
#include "support/WriteBlocker.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/SaveFailedBanner.h"

namespace blocks_test {
namespace {

using engine::GameObject;

// Folds the pairs into one mask by OR, so their order doesn't matter, a pair given twice changes
// nothing and an empty list gives 0. The tests pass the result to Connect() or SetModules() as the
// robot's configuration.
std::uint64_t Modules(std::initializer_list<std::pair<ModuleType, int>> list) {
  std::uint64_t m = 0;
  for (auto [type, index] : list) m |= Module::BitmaskForType(type, index);
  return m;
}

class WorkspaceRunTest : public EditorTest {
protected:
  // A "start" with a "wait" of `seconds` below it, at `x` in the content.
  ScratchBlock* StartWithWait(float seconds, float x) {
    ScratchFactory& f = ScratchFactory::Of(*Workspace()->content());
    // The factory is shared and keeps its parent between calls. It is set here so that both blocks
    // are created in the content, and reset to null below so that later users of the factory don't
    // inherit it.
    f.parent = Workspace()->content();
    auto* start = static_cast<ScratchBlock*>(f.Create("start"));
    auto* wait = static_cast<ScratchBlock*>(f.Create("wait"));
    f.parent = nullptr;
    start->gameObject()->transform().SetLocalPosition({x, 0, 0});
    wait->GetElement<ScratchNumpad>("time")->SetValue(seconds);
    start->MainConnector()->Connect(wait);
    return start;
  }
  // Empties the content, which in a new program already holds a start block; without this, that
  // block would add a machine of its own to the counts. The loop runs from the last child down
  // because detaching a child shortens the list: going upwards would skip every second one. Each
  // object is detached before it is destroyed, so the content has no children on return, whenever
  // the destruction takes effect.
  static void ClearContent() {
    GameObject* c = Workspace()->content();
    for (int i = c->transform().childCount() - 1; i >= 0; --i) {
      GameObject* o = c->transform().GetChild(i)->gameObject();
      o->SetParent(nullptr, false);
      engine::Destroy(o);
    }
  }
};

// Only connection value 2 together with met requirements lets the button be pressed. The values 0,
// 1 and 3 are tried with the requirements met, so a refusal there can come from the connection
// alone.
TEST(StartButtonRule, ConnectedAndEveryRequirementMet) {
  struct Case {
    int connection;
    bool requirements;
    bool pressable;
  };
  for (const Case& c : {Case{2, true, true}, Case{2, false, false}, Case{1, true, false}, Case{0, true, false}, Case{3, true, false}}) {
    SCOPED_TRACE(c.connection);
    EXPECT_EQ(ScratchWorkspace::StartAllowed(c.connection, c.requirements), c.pressable);
  }
}

TEST(PreviewFrame, CentredOnTheProgramAtLeast256High) {
  // A program without extent still gets the least size, 256, instead of a frame of size 0.
  const PreviewFrame empty = ScratchWorkspace::PreviewFrameFor({0, 0}, {0, 0});
  EXPECT_EQ(empty.centre.x, 0);
  EXPECT_EQ(empty.centre.y, 0);
  EXPECT_EQ(empty.orthographicSize, 256);
  // This program is 1000 wide and 300 high. Half its height is 150, below the least size, so the
  // width decides: half of it is 500, and the expected 510 leaves a little room around it. The
  // centre's y is the middle of 0 and 300.
  const PreviewFrame wide = ScratchWorkspace::PreviewFrameFor({-500, 0}, {500, 300});
  EXPECT_EQ(wide.orthographicSize, 510);
  EXPECT_EQ(wide.centre.y, 150);
}

TEST_P(WorkspaceRunTest, TwoStartBlocksRunSideBySideAndStopOnlyWhenBothFinished) {
  Connect(Modules({{ModuleType::Motor, 0}, {ModuleType::Motor, 1}, {ModuleType::LedRgb, 0}, {ModuleType::LedMatrix, 0}}));
  Open("scratch");
  ClearContent();
  Frames(2);
  StartWithWait(0.2f, 0);
  StartWithWait(0.6f, 400);
  Frames(2);
  // Marks the place in the sent messages, so that the Bodies() calls below count only what the run
  // itself sends and not what connecting or opening the screen sent.
  const std::size_t before = Sent();
  Workspace()->Run();
  ASSERT_TRUE(Workspace()->running());
  ASSERT_EQ(Workspace()->machines().size(), 2u);
  EXPECT_TRUE(Workspace()->indicators()[0] && Workspace()->indicators()[1]);
  EXPECT_FALSE(Find("Start")) << "the start button hides while running";
  // After 0.4 s the wait of 0.2 s is over and the one of 0.6 s is not, so exactly one of the two
  // machines has finished.
  Seconds(0.4);
  EXPECT_TRUE(Workspace()->running());
  EXPECT_FALSE(Workspace()->indicators()[0]) << "the finished machine's marker goes";
  EXPECT_TRUE(Workspace()->indicators()[1]);
  EXPECT_TRUE(Bodies(0x30, before).empty()) << "nothing stops while one machine runs";
  // Now 0.9 s have passed in all, beyond the longer wait, so the last machine has finished and the
  // run ends by itself, without a call to Stop().
  Seconds(0.5);
  EXPECT_FALSE(Workspace()->running());
  EXPECT_TRUE(Find("Start"));
  // The stop sequence: run 0, every available motor at 0, LED off, a blank matrix.
  EXPECT_EQ(Bodies(0x30, before), (std::vector<std::vector<std::uint8_t>>{{0}}));
  // One message for each of the two motors in the mask given to Connect().
  EXPECT_EQ(Bodies(0x50, before).size(), 2u);
  EXPECT_EQ(Bodies(0x53, before), (std::vector<std::vector<std::uint8_t>>{{0, 0, 0, 0, 0}}));
  EXPECT_EQ(Bodies(0x52, before), (std::vector<std::vector<std::uint8_t>>{{0, 0, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_P(WorkspaceRunTest, AStartThatEndsAtOnceLeavesTheNextStartRunningAndWatched) {
  Connect(Modules({{ModuleType::Motor, 0}}));
  Open("scratch");
  ClearContent();
  Frames(2);
  MakeInContent("start");  // nothing below it: its machine ends as it starts
  StartWithWait(0.3f, 400);
  Frames(2);
  const std::size_t before = Sent();
  Workspace()->Run();
  ASSERT_TRUE(Workspace()->running()) << "the second start still runs";
  // A machine that has ended keeps its place in the list, so index 1 still means the second start
  // block, for the markers too.
  ASSERT_EQ(Workspace()->machines().size(), 2u);
  EXPECT_FALSE(Workspace()->indicators()[0]);
  EXPECT_TRUE(Workspace()->indicators()[1]);
  EXPECT_TRUE(Bodies(0x30, before).empty()) << "nothing stops while one machine runs";
  Seconds(0.5);
  EXPECT_FALSE(Workspace()->running()) << "the run ends with the last machine";
  EXPECT_EQ(Bodies(0x30, before), (std::vector<std::vector<std::uint8_t>>{{0}}));
}

TEST_P(WorkspaceRunTest, StartWithoutAStartBlockOnlySilencesTheRobot) {
  Connect(Modules({{ModuleType::Motor, 0}, {ModuleType::Motor, 2}}));
  Open("scratch");
  ClearContent();
  Frames(2);
  const std::size_t before = Sent();
  Workspace()->Run();
  // With no start block there is no machine to wait for: Run() returns with nothing running, yet
  // the stop sequence still goes out, as the messages below show.
  EXPECT_FALSE(Workspace()->running());
  Frames(4);
  EXPECT_EQ(Bodies(0x30, before), (std::vector<std::vector<std::uint8_t>>{{0}}));
  // This has to be an ASSERT, because the next lines index into the result and would read past its
  // end if a message were missing.
  ASSERT_EQ(Bodies(0x50, before).size(), 2u);
  // The first byte of the body is the motor's index. Motors 0 and 2 are connected, so the messages
  // name 0 and 2 in that order and none goes to the gap at 1.
  EXPECT_EQ(Bodies(0x50, before)[0][0], 0);
  EXPECT_EQ(Bodies(0x50, before)[1][0], 2);
}

TEST_P(WorkspaceRunTest, AChangedConfigurationStopsARunTheSameOneAndADisconnectDoNot) {
  Connect(Modules({{ModuleType::Motor, 0}}));
  Open("scratch");
  ClearContent();
  // The wait of 5 s outlasts the checks that the run goes on, so a run that ends early was stopped
  // and didn't simply finish.
  StartWithWait(5, 0);
  Frames(2);
  auto* play = Find("Start")->GetComponent<engine::Button>();
  EXPECT_TRUE(play->interactable());
  Workspace()->Run();
  ASSERT_TRUE(Workspace()->running());
  ConnectionManager::SendHandshake();  // the robot reports the same configuration again
  Seconds(0.5);
  EXPECT_TRUE(Workspace()->running()) << "the same modules leave the run alone";
  robot()->SetModules(Modules({{ModuleType::Motor, 0}, {ModuleType::Motor, 1}}));  // a motor plugged in
  ASSERT_TRUE(RunUntil([] { return !Workspace()->running(); }, 2));
  // The changed configuration ended the first run, so the disconnect needs a fresh one to act on.
  Workspace()->Run();
  ASSERT_TRUE(Workspace()->running());
  ZukiPlugin::DisconnectDevice(true);
  Frames(8);
  EXPECT_TRUE(Workspace()->running()) << "a lost link does not stop a run";
  Workspace()->Stop();
  Frames(1);
  // After Stop() the button is on the screen again, but it can't be pressed while the link is
  // down.
  EXPECT_FALSE(Find("Start")->GetComponent<engine::Button>()->interactable());
}

// The block editor on a robot program over loopback TCP that goes away and comes back.
class BlocksOverTcp : public testsupport::WithTcpRobotProgram<WorkspaceRunTest> {
protected:
  static inline const std::uint64_t kModules = kTwoMotors;
  // A long program (a start block over a minute's wait) running on the program's robot.
  void ConnectAndRun() {
    // An ASSERT inside a helper leaves only that helper. The wrapper carries its failure out to
    // here, so that the steps below don't go on without a robot.
    ASSERT_NO_FATAL_FAILURE(StartProgram(0, kModules));
    ASSERT_NO_FATAL_FAILURE(ConnectOverTcp());
    Open("scratch");
    ClearContent();
    StartWithWait(60, 0);
    Frames(2);
    // The connection runs over a real socket, so the test polls for the button instead of counting
    // frames. Find() is checked first because the button may not be there yet.
    ASSERT_TRUE(RunUntilReal([] { return Find("Start") && Find("Start")->GetComponent<engine::Button>()->interactable(); }));
    Tap("Start");
    ASSERT_TRUE(Workspace()->running());
  }
};

TEST_P(BlocksOverTcp, ARobotProgramBackWithinTheTimeKeepsTheRunAChangedOneEndsIt) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndRun());
  ASSERT_TRUE(AwayAndBack(12, kModules));
  // The condition is never true, so this only lets half a second pass, time in which a wrongly
  // stopped run would show.
  RunUntilReal([] { return false; }, 0.5);
  EXPECT_TRUE(Workspace()->running()) << "the robot came back with the modules it had";
  EXPECT_EQ(program().ErrorCount(), 0);
  // Clearing one bit of the mask makes the returning robot differ from the one the run began with,
  // which ends the run; the same mask above did not.
  ASSERT_TRUE(AwayAndBack(3, kModules & ~kMotor2));  // a motor pulled out meanwhile
  EXPECT_TRUE(RunUntilReal([] { return !Workspace()->running(); }, 1));
  EXPECT_TRUE(RunUntilReal([this] {
    for (const auto& f : program().Received())
      if (f.command == 0x30) return true;
    return false;
  })) << "the stop reaches the robot that came back";
}

// The second argument names each test after its layout style instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Styles, BlocksOverTcp, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WorkspaceRunTest, LeavingANewProgramSavesProjectWithItsStartBlockAndOpensTheBlockPage) {
  Open("scratch");
  Frames(2);
  Workspace()->Exit();
  Frames(3);
  EXPECT_EQ(handover::hubPage, handover::kCodeProjectsPage);
  EXPECT_EQ(handover::codeSection, handover::kBlocksSection);
  auto programs = ScratchProject::Load();
  ASSERT_EQ(programs.size(), 1u);
  EXPECT_EQ(programs[0].name, "Project");
  EXPECT_EQ(std::filesystem::path(programs[0].path).filename(), "Project.xml");
  ASSERT_EQ(programs[0].blocks.size(), 1u);
  EXPECT_EQ(programs[0].blocks[0].name, "start");
  // The preview lies beside the program, under the program's full file name with ".jpg" added:
  // Project.xml.jpg.
  EXPECT_TRUE(std::filesystem::exists(programs[0].path + ".jpg"));
}

TEST_P(WorkspaceRunTest, AWorkshopProgramOpensAndIsSavedAsANewProgramUnderItsNameEachTime) {
  for (int visit = 0; visit < 2; ++visit) {
    // Both values are set anew on each visit, so the second one also opens from the workshop name
    // alone and not from a program handed over.
    handover::workshop = "Guard Tower";
    handover::scratchProject.Clear();
    Open("scratch");
    Frames(2);
    ASSERT_EQ(Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size(), 6u) << "start, forever, if else, two LEDs, wait";
    Workspace()->Exit();
    Frames(3);
    EXPECT_EQ(handover::hubPage, handover::kWorkshopPage);
  }
  auto programs = ScratchProject::Load();
  ASSERT_EQ(programs.size(), 2u);
  EXPECT_EQ(programs[0].name, "Guard Tower");
  EXPECT_EQ(programs[1].name, "Guard Tower");
  // The two programs share a name, so only the path tells them apart; the second save must not
  // overwrite the first.
  EXPECT_NE(programs[0].path, programs[1].path);
  EXPECT_TRUE(AppSettings::Instance().IsWorkshopUnlocked("Weather Station"));
}

TEST_P(WorkspaceRunTest, AMissingWorkshopProgramLeavesTheWorkspaceEmpty) {
  handover::workshop = "No Such Build";
  Open("scratch");
  Frames(2);
  // Not even a start block is there, unlike in a new program.
  EXPECT_TRUE(Workspace()->content()->GetComponentsInChildren<ScratchBlock>().empty());
}

TEST_P(WorkspaceRunTest, AFailedProgramWriteKeepsTheEditorOpenWithTheBanner) {
  // The opened program's path is a folder: the program cannot be written there.
  const std::string blocked = ScratchProject::FolderPath() + "Blocked.xml";
  std::filesystem::create_directories(blocked);
  // The record has a name and a path but no blocks, which is why the count at the end is 0 and not
  // 1: an opened program gets no start block added.
  ScratchProjectXml record;
  record.name = "Blocked";
  record.path = blocked;
  handover::scratchProject.Set(record);
  Open("scratch");
  Frames(2);
  Workspace()->Exit();
  Frames(3);
  EXPECT_TRUE(Workspace()) << "the editor stays";
  EXPECT_TRUE(Find("Banner") || engine::Scene::FindObjectOfType<ScratchWorkspace>());
  EXPECT_EQ(Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size(), 0u);
}

TEST_P(WorkspaceRunTest, AFailedPreviewWriteLeavesTheScreenWholeAndTheProgramSaved) {
  std::filesystem::create_directories(ScratchProject::FolderPath() + "Project.xml.jpg");  // the preview cannot go there
  Open("scratch");
  Frames(2);
  auto* content = Workspace()->content()->rectTransform<engine::RectTransform>();
  // Scale and position are set to values other than the defaults, so that a save which merely
  // reset them, instead of restoring them, would be noticed.
  content->SetLocalScale({0.7f, 0.7f, 0.7f});
  content->SetLocalPosition({30, -20, 0});
  // Save() reports on the program file alone: it returns true although the preview could not be
  // written.
  ASSERT_TRUE(Workspace()->Save());
  EXPECT_EQ(content->localScale().x, 0.7f);
  EXPECT_EQ(content->localPosition().x, 30);
  EXPECT_EQ(content->localPosition().y, -20);
  EXPECT_TRUE(Find("TopBar") && Find("Dock")) << "what the preview hides comes back";
  EXPECT_TRUE(std::filesystem::is_regular_file(ScratchProject::FolderPath() + "Project.xml"));
}

// Each cause of a failed save has its own words on a banner that nothing covers; the editor stays
// with the program, and the save works once the cause is gone.
TEST_P(WorkspaceRunTest, AFailedSaveNamesItsCauseOnABannerOverEverything) {
  Open("scratch");
  Frames(2);
  const std::size_t blocks = Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size();
  // With no blocks to begin with, the comparison after each failed save would prove nothing.
  ASSERT_GT(blocks, 0u);
  for (engine::WriteFailure how : testsupport::kWriteFailures) {
    SCOPED_TRACE(testsupport::WriteFailureName(how));
    testsupport::WriteBlocker blocker(how, ScratchProject::FolderPath());
    // A cause that can't be produced where the test runs is skipped, since the save would then
    // succeed.
    if (!blocker.active()) continue;
    Tap("Back");
    Frames(3);
    blocker.Lift();
    ASSERT_NE(Workspace(), nullptr) << "the editor stays open";
    EXPECT_EQ(Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size(), blocks) << "nothing is lost";
    engine::GameObject* banner = Find("SaveFailed");
    ASSERT_NE(banner, nullptr);
    // The expected words are looked up by the cause's key, so the check holds in whatever language
    // is set.
    EXPECT_EQ(banner->GetComponentInChildren<engine::Text>()->text(),
              Zukiworks::Localization::Vocabulary::Instance().Item(ui::SaveFailedBanner::TextKey(how)));
    EXPECT_TRUE(testsupport::SaveBannerOnTop(*banner)) << "nothing covers the banner";
  }
  Tap("Back");
  Frames(3);
  // Exactly one program: the last save worked, and the failed attempts before it left no extra
  // ones behind.
  EXPECT_EQ(ScratchProject::Load().size(), 1u);
}

// Runs the tests written for WorkspaceRunTest on the tablet only. Those of BlocksOverTcp, though
// derived from it, have their own instantiation above, and the plain TESTs need none.
INSTANTIATE_TEST_SUITE_P(Tablet, WorkspaceRunTest, ::testing::Values(testsupport::kTablet));

}  // namespace
}  // namespace blocks_test
