#pragma once
// ScreenTest: a screen of the app as the app loads it, in a test. Each test gets a fresh data
// folder, the toolkit's frame hooks, real text measuring, the robot link's main-thread pass in the
// frame, the tablet layout style and English. The screens come from the registration function
// given (the app's own, e.g. hub::RegisterAppScreens); Open loads one by name as the app does.
//
//   class HubTest : public testsupport::ScreenTest {
//   protected:
//     HubTest() : ScreenTest(hub::RegisterAppScreens) {}
//   };
//   TEST_F(HubTest, Something) {
//     MakeRobot();                       // the simulated robot, stepped by the frame clock
//     Open("vu_doziv");                  // built and through its first frame
//     Tap("SkipButton"); Drag(Find("List"), {0, -300}); Type("Robo");
//     Seconds(0.5);
//     EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
//     Screenshot("gallery");             // written when ROBOKIT_SCREENSHOT_DIR is set
//   }
// For both layout styles use ScreenStyleTest with TEST_P (see LayoutStyle.h).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiInput.h"
#include "sim/SimRobot.h"
#include "support/FrameClock.h"
#include "support/LayoutStyle.h"
#include "support/TempDataFolder.h"
#include "ui/localization/Language.h"

namespace testsupport {

// A robot that answers at once after the handshake, of the given generation.
sim::SimConfig QuickRobot(int generation = 3);

class ScreenTest : public ::testing::Test {
protected:
  explicit ScreenTest(std::function<void()> registerScreens = {});
  ~ScreenTest() override;
  void SetUp() override;
  // Resets every static while the robot and the fixture's members still exist.
  void TearDown() override;

  // The simulated robot (stepped mode) as the link's plug-in; it advances before every frame.
  sim::SimRobot& MakeRobot(sim::SimConfig config = QuickRobot());
  sim::SimRobot* robot() const { return robot_.get(); }
  // Command numbers of the frames the robot received, in order.
  std::vector<int> Commands() const;

  // Layout style and language; set them before Open (a layout change after it acts like a rotation).
  void UseLayout(const LayoutStyle& style);
  const LayoutStyle& layout() const { return layout_; }
  void SetLanguage(Zukiworks::Localization::Language language);

  // Registers the screens, loads `screen` as the app does (engine::Scene::LoadScreen) and runs
  // frames until it is built and through its first frame.
  void Open(const std::string& screen);

  // The frame clock (1/64 s per frame).
  FrameClock clock;
  // Before each frame, waits for the pictures being decoded off the main thread (false: a test of
  // the frames drawn while they decode).
  bool settlePictures = true;
  void Frames(int count = 1) { clock.Frames(count); }
  void Seconds(double seconds) { clock.Seconds(seconds); }
  template <class F>
  bool RunUntil(F&& done, double seconds = 5) {
    return clock.RunUntil(std::forward<F>(done), seconds);
  }

  // The active object of that name anywhere in the scene (first in tree order); null when none.
  static engine::GameObject* Find(const std::string& name);
  // The centre of an object's rectangle on the screen, in pixels (y up); clipped by its masks.
  static engine::Vector2 CentreOf(const engine::GameObject* object);
  static const engine::GameObject* ObjectOf(const engine::GameObject* object) { return object; }
  static const engine::GameObject* ObjectOf(const engine::Component* component) {
    return component ? component->gameObject() : nullptr;
  }

  // Pointer, through the toolkit's input (the mouse), one frame per event.
  void Tap(const engine::GameObject* object);  // fails the test when it is null
  void Tap(const std::string& name);
  // By handle: the object, or the object of the component.
  template <class T>
  void Tap(const engine::Ref<T>& handle) {
    Tap(ObjectOf(handle.Get()));
  }
  void TapAt(engine::Vector2 screen);
  void Press(engine::Vector2 screen);
  void MoveTo(engine::Vector2 screen);
  void Release(engine::Vector2 screen);
  // Press at `from`, move in `steps` frames to `to`, release there.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8);
  // Drags from the object's centre by `by` pixels.
  void Drag(const engine::GameObject* object, engine::Vector2 by, int steps = 8);
  // Drags a dial's handle round the dial's centre by `degrees` (negative: clockwise), in small
  // steps along the circle.
  void TurnHandle(const engine::GameObject* handle, const engine::GameObject* dial, float degrees);
  // Keyboard, to the selected object (an input field being edited): text, then one frame.
  void Type(const std::string& utf8);
  void PressKey(engine::Key key);

  // Draws the screen as the window shows it; with ROBOKIT_SCREENSHOT_DIR set, also writes
  // "<dir>/<layout>-<name>.png". Empty (and a failure) when nothing could be drawn.
  std::optional<engine::Bitmap> Screenshot(const std::string& name);

private:
  std::function<void()> registerScreens_;
  LayoutStyle layout_ = kTablet;
  TempDataFolder data_;
  std::unique_ptr<sim::SimRobot> robot_;
  engine::Subscription queue_;
};

// ScreenTest run once per layout style: TEST_P, instantiated over kLayoutStyles.
class ScreenStyleTest : public ScreenTest, public ::testing::WithParamInterface<LayoutStyle> {
protected:
  using ScreenTest::ScreenTest;
  void SetUp() override {
    ScreenTest::SetUp();
    UseLayout(GetParam());
  }
};

}  // namespace testsupport
