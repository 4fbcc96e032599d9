// The live panel's controls as a child plays them, on the simulated robot: what the robot receives
// when a finger drives a motor and lets go (however it lets go), in both layout styles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "link/Module.h"
#include "live/LiveScreen.h"
#include "live/ProjectLive.h"
#include "live/ProjectLiveXml.h"
#include "live/WorkspaceLive.h"
#include "support/ConnectedRobot.h"
#include "support/TapTargets.h"

namespace {

using engine::GameObject;
using engine::Vector2;

void RegisterScreens() {
  live::RegisterLiveScreen();
  engine::Scene::RegisterScreen("vu_doziv", [] { engine::GameObject::Create("Hub"); });
}

std::uint64_t Motors(int count) {
  std::uint64_t mask = 0;
  for (int i = 0; i < count; ++i) mask |= Module::BitmaskForType(ModuleType::Motor, i);
  return mask;
}

class LiveDriveTest : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  LiveDriveTest() : WithConnectedRobot(RegisterScreens) {}
  static WorkspaceLive* Workspace() { return engine::Scene::FindObjectOfType<WorkspaceLive>(); }

  // Opens a layout of these controls and starts playing it.
  void OpenAndPlay(std::vector<ControlXml> controls) {
    ProjectLiveXml xml;
    xml.controls = std::move(controls);
    handover::liveProject.Set(xml);
    Open(live::kScreenName);
    Seconds(WorkspaceLive::kMenuSeconds + 0.1);
    Tap("Play");
    Seconds(WorkspaceLive::kMenuSeconds + 0.1);
    ASSERT_TRUE(Workspace()->playing());
  }
  // The speed the robot was last sent for motor `index` (0x50 [index, speed]); none when never.
  std::optional<int> LastSpeed(int index) const {
    std::optional<int> speed;
    for (const auto& f : robot()->Received())
      if (f.command == 0x50 && f.body.size() == 2 && f.body[0] == index) speed = static_cast<std::int8_t>(f.body[1]);
    return speed;
  }
  static float CentreY(const GameObject* object) { return CentreOf(object).y; }
};

// How the finger ends a drive.
enum class LetGo { OnTheControl, OffTheControl, WindowLosesFocus, PlayStops };
const char* Name(LetGo how) {
  switch (how) {
    case LetGo::OnTheControl: return "released on the control";
    case LetGo::OffTheControl: return "released after leaving the control";
    case LetGo::WindowLosesFocus: return "the window loses the focus";
    case LetGo::PlayStops: return "play stops";
  }
  return "";
}
constexpr LetGo kLetGos[] = {LetGo::OnTheControl, LetGo::OffTheControl, LetGo::WindowLosesFocus, LetGo::PlayStops};

}  // namespace

// The motor slider drives at full speed while held at its top end and springs back to 0, which
// reaches the robot, however the finger lets go; the joystick does the same.
TEST_P(LiveDriveTest, LettingGoOfAMotorControlStopsTheRobot) {
  ConnectRobot(Motors(2));
  for (LetGo how : kLetGos)
    for (const char* kind : {"motor", "joystick"}) {
      SCOPED_TRACE(std::string(kind) + ", " + Name(how));
      ControlXml control{.type = kind, .index = 0, .x = 1, .y = 0};
      control.record = std::string(kind) == "motor" ? ControlXml::Record::Motor : ControlXml::Record::Drive;
      if (control.record == ControlXml::Record::Motor) control.rotation = ControlXml::Rotation::Right;
      else control.setup = {ControlXml::Rotation::Left, ControlXml::Rotation::Right};
      OpenAndPlay({control});
      GameObject* handle = Find("Handle");
      ASSERT_NE(handle, nullptr);
      const Vector2 start = CentreOf(handle);
      const float rest = CentreY(handle);
      Press(start);
      // Up by steps, well past the end of the travel.
      for (int i = 1; i <= 10; ++i) MoveTo(start + Vector2{0, 60.0f * static_cast<float>(i)});
      Seconds(0.2);
      ASSERT_EQ(LastSpeed(0), 100) << "held at the top, motor 0 runs forward at full speed";
      EXPECT_GT(CentreY(handle), rest + 20) << "the handle follows the finger";
      if (how == LetGo::OnTheControl) Screenshot(std::string("live-drive-") + kind);
      if (how == LetGo::OnTheControl) {
        Release(start + Vector2{0, 600});
      } else if (how == LetGo::OffTheControl) {
        // Sideways to the screen's edge, off every control, still high up.
        const Vector2 away{3, std::min(start.y + 600, static_cast<float>(layout().height) - 3)};
        MoveTo(away);
        Seconds(0.2);
        EXPECT_NE(LastSpeed(0).value_or(0), 0) << "still held, it keeps driving";
        Release(away);
      } else if (how == LetGo::WindowLosesFocus) {
        engine::UiInput::FocusChanged(false);
        Frames(1);
        engine::UiInput::FocusChanged(true);
      } else {
        Workspace()->TogglePlay();
        Frames(1);
        Release(start);
      }
      Seconds(0.3);
      EXPECT_EQ(LastSpeed(0), 0) << "the robot is told to stop";
      if (how != LetGo::PlayStops) {
        EXPECT_NEAR(CentreY(handle), rest, 2) << "the handle is back in the middle";
        // A later press of the mouse (its release never came) drives again from the start.
        if (how == LetGo::WindowLosesFocus) Release(start);
      }
      EXPECT_EQ(robot()->ErrorCount(), 0);
      if (how == LetGo::OnTheControl) Screenshot(std::string("live-letgo-") + kind);
    }
}

// A tap on the motor slider's track beside the handle drives nothing: only the handle is taken.
TEST_P(LiveDriveTest, ATapOnTheMotorTrackDrivesNothing) {
  ConnectRobot(Motors(1));
  ControlXml control{.type = "motor", .index = 0};
  control.record = ControlXml::Record::Motor;
  control.rotation = ControlXml::Rotation::Right;
  OpenAndPlay({control});
  const auto* track = dynamic_cast<const engine::RectTransform*>(&Find("Track")->transform());
  const auto corners = track->GetWorldCorners();
  const Vector2 nearTop{(corners[0].x + corners[2].x) / 2, corners[2].y - 2};
  const std::optional<int> before = LastSpeed(0);
  TapAt(nearTop);
  Seconds(0.3);
  EXPECT_EQ(LastSpeed(0), before);
}

INSTANTIATE_TEST_SUITE_P(Styles, LiveDriveTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
