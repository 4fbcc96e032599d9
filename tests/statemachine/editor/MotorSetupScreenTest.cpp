// The code screen's motor-setup window as a child uses it: the drive panel's motor-setup button
// opens it, taps rewire the motors and flip reverse, a motor's number tries it, the drive runs
// with the new wiring, and the wiring comes back with the saved program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/editor/ProjectCode.h"
#include "support/MotorSetupProbe.h"

namespace {

using Rotation = MotorSetup::Rotation;

class MotorSetupScreenTest : public testsupport::WithMotorSetupWindow<codetest::CodeScreenFixture> {
protected:
  // The body of the last drive command (0xA6) since `from`, once one has come; empty when none does.
  std::vector<std::uint8_t> DriveBody(std::size_t from) {
    std::vector<std::uint8_t> body;
    EXPECT_TRUE(RunUntil([&] {
      const auto& frames = robot()->Received();
      for (std::size_t i = from; i < frames.size(); ++i)
        if (frames[i].command == 0xA6) body = frames[i].body;
      return !body.empty();
    }, 3));
    return body;
  }
  // Its motor and direction masks.
  std::pair<int, int> DriveMasks(std::size_t from) {
    const std::vector<std::uint8_t> body = DriveBody(from);
    return body.size() < 5 ? std::pair{-1, -1} : std::pair<int, int>{body[1], body[2]};
  }
  void OpenDrivePanel() {
    State* state = States().at(0);
    TapAt(Screen(state->GetComponent<ActionContainer>()->Actions()[0]));
    Seconds(0.3);
    ASSERT_NE(Find("SettingsPopup"), nullptr);
  }
  void Run(std::pair<int, int> expected, const char* what) {
    const std::size_t from = robot()->Received().size();
    Tap("StartButton");
    EXPECT_EQ(DriveMasks(from), expected) << what;
    Tap("StartButton");
    Frames(2);
  }
};

TEST_P(MotorSetupScreenTest, TheDrivePanelRewiresTheMotorsAndTheProgramKeepsIt) {
  Connect();
  handover::hubPage = handover::kCodeProjectsPage;
  Open("vu_doziv");
  Tap("NewProject");
  Frames(3);
  ASSERT_NE(Window(), nullptr) << "the screen builds its motor-setup window";
  EXPECT_FALSE(Window()->window->activeInHierarchy()) << "closed until asked for";
  DragFromDock(Dock::Movement, "Dock action drive", At(0.6f, 0.5f));
  ASSERT_EQ(States().size(), 1u);
  engine::Scene::FindObjectOfType<Dock>()->HightlightCategory(-1);
  Seconds(0.3);
  Run({0x3, 0x2}, "the default wiring: motor 1 left, motor 2 right");

  OpenDrivePanel();
  Tap("motorSetup");
  Seconds(0.3);
  ExpectOpenWithDefaultWiring("code-motor-setup");
  Rewire();
  // Motor 2's number tries it: its own mask, wired left (no direction bit), reversed.
  const std::size_t before = robot()->Received().size();
  Tap(Dialog()->FindDeep("Motor 2")->FindDeep("Demo"));
  const std::vector<std::uint8_t> demo = DriveBody(before);
  ASSERT_GE(demo.size(), 5u);
  EXPECT_EQ(demo[1], 0x2) << "motor mask";
  EXPECT_EQ(demo[2], 0x0) << "direction mask";
  EXPECT_EQ(static_cast<std::int16_t>(demo[3] << 8 | demo[4]), -100) << "reversed";
  CloseAfterGermanShot("code-motor-setup-de");
  TapAt(At(0.97f, 0.03f));  // closes the settings panel
  Seconds(0.4);
  Run({0x3, 0x1}, "motor 1 now turns as a right wheel, motor 2 as a left one");

  Tap("Back");
  Frames(3);
  auto saved = ProjectCode::Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(saved[0].motorSetup.reverse);
  ASSERT_EQ(saved[0].motorSetup.rotations.size(), 6u);
  EXPECT_EQ(saved[0].motorSetup.rotations[0], Rotation::Right);
  EXPECT_EQ(saved[0].motorSetup.rotations[1], Rotation::Left);
  Seconds(0.5);
  Tap("Open");
  Frames(3);
  ASSERT_NE(Workspace(), nullptr);
  ExpectRewired();
  EXPECT_EQ(Lit(1), 'R') << "the window shows the loaded wiring";
  EXPECT_EQ(Lit(2), 'L');
  Run({0x3, 0x1}, "the reopened program drives with its saved wiring");
}

INSTANTIATE_TEST_SUITE_P(Layouts, MotorSetupScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
