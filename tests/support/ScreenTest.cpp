/*
 * Drives a screen frame by frame with simulated input and, if the test makes one, a stepped robot
 * behind the link. SetUp installs the hooks the frames rely on, so it must run before Open builds
 * a screen. Each basic input call hands its event to UiInput and then runs one frame, so the
 * screen has had a frame to react on return; taps, drags and dial turns are built from these.
 * TearDown undoes the set-up in an order that keeps the robot alive during the reset.
 */
#include "support/ScreenTest.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Numeric.h"
#include "engine/core/StaticState.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/render/PictureLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/UiSystem.h"
#include "link/LinkFrame.h"
#include "link/ZukiPlugin.h"
#include "support/ScreenGeometry.h"
#include "ui/localization/Vocabulary.h"

namespace testsupport {

sim::SimConfig QuickRobot(int generation) {
  sim::SimConfig config;
  config.generation = generation;
  config.timeRequestAfterHandshake = -1;
  return config;
}

ScreenTest::ScreenTest(std::function<void()> registerScreens) : registerScreens_(std::move(registerScreens)) {
  clock.BeforeEachFrame([this](double dt) {
    // robot_ is read anew each frame, so a robot made or replaced in mid-test is stepped from the
    // next frame on, and a test without one skips this.
    if (robot_) robot_->Step(dt);
    // Pictures decoded off the main thread land in the next frame, so that a screen test sees the
    // same frames on a fast machine and a loaded one.
    if (settlePictures) engine::PictureLoader::Finish();
  });
}

ScreenTest::~ScreenTest() = default;

void ScreenTest::SetUp() {
  // As the app's window does before any screen is built: text measured by the real fonts, the
  // toolkit's frame hooks, the link's main-thread pass.
  engine::SdlRender::Install();
  engine::UiSystem::Install();
  queue_ = engine::FrameLoop::AddHook(engine::FramePhase::MainThreadQueue, LinkFrame::Run);
  UseLayout(kTablet);
}

void ScreenTest::TearDown() {
  // The link may still hold the pointer to robot_ that MakeRobot installed; freeing the robot
  // first would leave it dangling during the reset.
  engine::StaticState::ResetAll();
  queue_.Reset();
  robot_.reset();
  engine::SdlRender::Shutdown();
}

sim::SimRobot& ScreenTest::MakeRobot(sim::SimConfig config) {
  // Takes an earlier robot out of the link before the assignment below destroys it, so a test may
  // call this twice. References to the earlier robot end here.
  ZukiPlugin::Install(nullptr);
  robot_ = std::make_unique<sim::SimRobot>(std::move(config), sim::SimRobot::Clock::Stepped);
  ZukiPlugin::Install(robot_.get());
  return *robot_;
}

std::vector<int> ScreenTest::Commands() const {
  std::vector<int> out;
  if (robot_)
    for (const auto& f : robot_->Received()) out.push_back(f.command);
  return out;
}

void ScreenTest::UseLayout(const LayoutStyle& style) {
  // Kept as well as applied, because Screenshot puts the style's name in its file name.
  layout_ = style;
  UseLayoutStyle(style);
}

void ScreenTest::SetLanguage(Zukiworks::Localization::Language language) {
  Zukiworks::Localization::Vocabulary::Instance().SetLanguage(language);
}

void ScreenTest::Open(const std::string& screen) {
  if (registerScreens_) registerScreens_();
  engine::Scene::LoadScreen(screen);
  // The switch happens at the end of a frame; the next one starts the new screen's components.
  Frames(1);
  EXPECT_EQ(engine::Scene::currentScreen(), screen) << "the screen was not built; is it registered?";
  Frames(1);
}

engine::GameObject* ScreenTest::Find(const std::string& name) {
  engine::GameObject* found = nullptr;
  std::function<bool(engine::GameObject*)> visit = [&](engine::GameObject* o) {
    // An inactive object hides its whole subtree from the search, so a name found below it does
    // not count.
    if (!o->activeInHierarchy()) return false;
    if (o->name() == name) {
      found = o;
      return true;
    }
    for (int i = 0; i < o->childCount(); ++i)
      if (visit(o->child(i))) return true;
    return false;
  };
  // visit returns true once it has a match; the negated result ends the walk, so a later root
  // cannot replace the first match.
  engine::Scene::VisitRoots([&](engine::GameObject* root) { return !visit(root); });
  return found;
}

engine::Vector2 ScreenTest::CentreOf(const engine::GameObject* object) {
  if (!object) return {};
  auto rect = VisibleScreenRect(*object);
  // A null or fully clipped object gives a default vector, which looks like any other point, so
  // Tap checks visibility before it asks for the centre.
  return rect ? rect->center() : engine::Vector2{};
}

// A failed ASSERT returns from this function only; the calling test carries on with its next
// statement.
void ScreenTest::Tap(const engine::GameObject* object) {
  ASSERT_NE(object, nullptr) << "nothing to tap";
  ASSERT_TRUE(VisibleScreenRect(*object).has_value()) << PathOf(*object) << " is not on the screen";
  TapAt(CentreOf(object));
}

void ScreenTest::Tap(const std::string& name) {
  engine::GameObject* object = Find(name);
  ASSERT_NE(object, nullptr) << "no active object named \"" << name << "\"";
  Tap(object);
}

void ScreenTest::TapAt(engine::Vector2 screen) {
  Press(screen);
  Release(screen);
}

// Leaves the button down, so a test can look at the held state; Release ends it.
void ScreenTest::Press(engine::Vector2 screen) {
  engine::UiInput::MouseMove(screen);
  engine::UiInput::MouseButton(0, true, screen);
  Frames(1);
}

void ScreenTest::MoveTo(engine::Vector2 screen) {
  engine::UiInput::MouseMove(screen);
  Frames(1);
}

void ScreenTest::Release(engine::Vector2 screen) {
  engine::UiInput::MouseButton(0, false, screen);
  Frames(1);
}

void ScreenTest::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
  Press(from);
  // Counting starts at 1 because Press already stood at the start: 80 pixels in 8 steps visits 10,
  // 20 and so on to 80. With 0 steps the loop is skipped, nothing is divided, and the release
  // lands at the end point.
  for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  Release(to);
}

void ScreenTest::Drag(const engine::GameObject* object, engine::Vector2 by, int steps) {
  ASSERT_NE(object, nullptr) << "nothing to drag";
  const engine::Vector2 from = CentreOf(object);
  Drag(from, from + by, steps);
}

void ScreenTest::TurnHandle(const engine::GameObject* handle, const engine::GameObject* dial, float degrees) {
  ASSERT_TRUE(handle && dial) << "no dial to turn";
  const engine::Vector2 centre = CentreOf(dial), arm = CentreOf(handle) - centre;
  const auto at = [&](float a) {
    a *= engine::kDeg2Rad;
    // Rotates the arm counter-clockwise with y up: an arm of (10, 0) turned by 90 degrees ends at
    // (0, 10) from the centre.
    return centre + engine::Vector2{arm.x * std::cos(a) - arm.y * std::sin(a), arm.x * std::sin(a) + arm.y * std::cos(a)};
  };
  Press(at(0));
  constexpr int kSteps = 12;
  // Points along the circle carry the direction and full length of the turn: 90 degrees moves 7.5
  // per step, while a jump by 360 would end where it began.
  for (int i = 1; i <= kSteps; ++i) MoveTo(at(degrees * static_cast<float>(i) / kSteps));
  Release(at(degrees));
}

void ScreenTest::Type(const std::string& utf8) {
  engine::UiInput::Text(utf8);
  Frames(1);
}

void ScreenTest::PressKey(engine::Key key) {
  engine::UiInput::KeyPress(key);
  Frames(1);
}

std::optional<engine::Bitmap> ScreenTest::Screenshot(const std::string& name) {
  auto picture = engine::Offscreen::RenderScreen();
  EXPECT_TRUE(picture.has_value()) << "the screen could not be drawn";
  if (!picture) return std::nullopt;
  // A variable set to empty text counts as unset, so no file is written.
  if (const char* dir = std::getenv("ROBOKIT_SCREENSHOT_DIR"); dir && *dir) {
    const std::string path = std::string(dir) + "/" + layout_.name + "-" + name + ".png";
    EXPECT_TRUE(engine::ImageCodec::SaveImage(path, *picture)) << "could not write " << path;
  }
  return picture;
}

}  // namespace testsupport
