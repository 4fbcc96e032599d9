// The workshop page against the simulated robot: the builds of the robot's generation, the detail
// view with what the robot still lacks, starting a build, and the gestures on the chosen model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "WorkshopFixture.h"
#include "app/workshops/ModelEffects.h"
#include "app/workshops/WorkshopServices.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RedrawGate.h"
#include "engine/render/RenderCache.h"
#include "engine/ui/UiSystem.h"
#include "engine/input/WindowInput.h"
#include "engine/ui/UiInput.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "ui/kit/Theme.h"

namespace apptest {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }
// The light roller needs motors 1 and 2 and the first light.
constexpr std::uint64_t kRollerModules = Bit(0) | Bit(1) | Bit(6);

float AngleBetween(engine::Quaternion a, engine::Quaternion b) {
  const float d = std::fabs(engine::Quaternion::Dot(a, b));
  return 2 * std::acos(std::fmin(1.0f, d)) * 57.29578f;
}

struct GenerationCase {
  int generation;
  std::vector<std::string> shown;  // in grid order
};

class WorkshopGeneration : public WorkshopTest, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(WorkshopGeneration, ListsTheBuildsOfTheRobotsGenerationWithoutGaps) {
  auto& w = OpenGallery(GetParam().generation, kRollerModules);
  std::vector<std::string> shown;
  std::vector<Vector3> at;
  for (auto& b : w.view().builds)
    if (b.Get() && b.Get()->gameObject()->activeSelf()) {
      shown.push_back(b.Get()->gameObject()->name().substr(6));
      at.push_back(b.Get()->transform().localPosition());
    }
  EXPECT_EQ(shown, GetParam().shown);
  ASSERT_EQ(at.size(), 5u);
  ASSERT_NE(w.view().header.Get(), nullptr);  // the tablet style has one
  const float header = w.view().header.Get()->rect().height, banner = w.view().banner.Get()->rect().height;
  const Vector3 cells[] = {{-650, -400 - header, 0}, {0, -400 - header, 0}, {650, -400 - header, 0},
                           {-650, -1200 - header - banner, 0}, {0, -1200 - header - banner, 0}};
  for (std::size_t k = 0; k < at.size(); ++k) EXPECT_EQ(at[k], cells[k]) << shown[k];
  EXPECT_TRUE(w.view().banner.Get()->gameObject()->activeSelf());
  // The footer stands below the last shown row.
  const float footer = w.view().footer.Get()->rect().height;
  EXPECT_FLOAT_EQ(w.view().footer.Get()->localPosition().y, -header - banner - 2 * 800 - footer / 2);
  EXPECT_FLOAT_EQ(w.view().scrollRect.Get()->content.Get()->sizeDelta().y, 2 * 800 + header + banner + footer);
}

INSTANTIATE_TEST_SUITE_P(Generations, WorkshopGeneration,
                         ::testing::Values(GenerationCase{2, {"light_roller", "first_steps", "race_car", "night_light", "weather_station"}},
                                           GenerationCase{3, {"light_roller", "first_steps", "guard_tower", "race_car", "robo_pet"}}),
                         [](const auto& info) { return "Generation" + std::to_string(info.param.generation); });

// Left open, the gallery runs as the window runs it (the draw list rebuilt each frame into the
// same buffers, the redraw gate, drawing what changed): nothing piles up from frame to frame,
// neither spare draw items (its models are drawn anew each frame) nor pictures in the shared cache.
TEST_F(WorkshopTest, LeftOpenTheGalleryHoldsItsMemoryFlat) {
  OpenGallery(3, kRollerModules);
  engine::DrawList list;
  engine::RedrawGate gate;
  auto surface = engine::Offscreen::Create(64, 64);  // every picture and text is still looked up
  std::int64_t drawn = 0;
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Frames(1);
      engine::UiSystem::BuildDrawList(list);
      if (gate.Take(list, engine::Color::Black(), 64, 64)) {
        surface->DrawDamaged(gate.current(), engine::Color::Black(), gate.damage());
        ++drawn;
      }
    }
  };
  frames(640);  // ten seconds
  const std::size_t cacheBytes = engine::RenderCache::bytes(), cacheEntries = engine::RenderCache::textureCount() + engine::RenderCache::textCount();
  frames(2560);  // fifty more
  EXPECT_GT(drawn, 0);
  EXPECT_LE(list.spareCount(), list.items.size() + gate.current().items.size());
  EXPECT_LE(engine::RenderCache::bytes(), cacheBytes + cacheBytes / 10);
  EXPECT_LE(engine::RenderCache::textureCount() + engine::RenderCache::textCount(), cacheEntries + cacheEntries / 10);
  EXPECT_LE(engine::RenderCache::bytes(), engine::RenderCache::budget());
}

// Settled, the gallery's frames pass the redraw gate without a drawing (its cables stay as they
// were laid out); tapping a build draws again.
TEST_F(WorkshopTest, AtRestTheGalleryDrawsNothingUntilTouched) {
  OpenGallery(3, kRollerModules);
  engine::DrawList list;
  engine::RedrawGate gate;
  auto drawnIn = [&](int count) {
    int drawn = 0;
    for (int i = 0; i < count; ++i) {
      Frames(1);
      engine::UiSystem::BuildDrawList(list);
      drawn += gate.Take(list, engine::Color::Black(), 1920, 1200) ? 1 : 0;
    }
    return drawn;
  };
  drawnIn(120);
  EXPECT_EQ(drawnIn(120), 0) << "two seconds at rest";
  TapBuild("light_roller");
  EXPECT_GT(drawnIn(30), 0) << "the detail view opens";
}

TEST_F(WorkshopTest, DetailViewShowsWhatTheRobotLacksUntilItIsPluggedIn) {
  auto& w = OpenGallery(3, Bit(0));  // one motor, no second motor, no light
  TapBuild("light_roller");
  Seconds(1.5);
  EXPECT_EQ(w.selected, 0);
  EXPECT_FALSE(Find("Navigation"));
  EXPECT_TRUE(Find("Back"));
  EXPECT_EQ(TextOf(w.view().caption), "Build Light Roller");
  EXPECT_EQ(TextOf(w.view().underButton), "(2 blocks to go)");
  EXPECT_FALSE(w.view().codeButton.Get()->interactable());
  EXPECT_EQ(EntryText(w, PartsEntry::Motor), "x2");
  EXPECT_EQ(EntryText(w, PartsEntry::Led), "x1");
  EXPECT_EQ(EntryText(w, PartsEntry::Servo), "");
  EXPECT_EQ(EntryText(w, PartsEntry::ConnectorFlat), "x1");  // the third generation's flat connectors
  EXPECT_EQ(EntryText(w, PartsEntry::WheelLarge), "x2");

  // Apart: the robot's motor stays in place with its check mark, the missing one stands out.
  WorkshopBuild* roller = Build("light_roller");
  RobotPart* had = Part(roller, "Motor1");
  RobotPart* lacked = Part(roller, "Motor2");
  ASSERT_TRUE(had && lacked);
  EXPECT_EQ(had->transform().localPosition(), had->position);
  EXPECT_TRUE(had->checkmark.Get()->activeInHierarchy());
  EXPECT_EQ(lacked->transform().localPosition(), lacked->position + lacked->assembly);
  EXPECT_FALSE(lacked->checkmark.Get()->activeSelf());

  robot()->SetModules(kRollerModules);
  Seconds(0.5);
  EXPECT_EQ(TextOf(w.view().underButton), "(go to code)");
  EXPECT_TRUE(w.view().codeButton.Get()->interactable());
  EXPECT_EQ(lacked->transform().localPosition(), lacked->position);

  // No editor is in the app yet: the hand-over is set and the request logged.
  engine::LogCapture log;
  Tap(w.view().codeButton);
  EXPECT_EQ(handover::workshop, std::optional<std::string>("Light Roller"));
  EXPECT_EQ(handover::hubPage, handover::kWorkshopPage);
  EXPECT_TRUE(log.Contains("Workshops: the state-machine editor is not in the app yet; \"Light Roller\" is not opened"));

  Tap("Back");
  Seconds(1.5);
  EXPECT_EQ(w.selected, -1);
  EXPECT_TRUE(Find("Navigation"));
  EXPECT_EQ(TextOf(w.view().caption), "Getting Started");
  // Back together in the gallery.
  EXPECT_EQ(lacked->transform().localPosition(), lacked->position);
}

TEST_F(WorkshopTest, BuildsOpenTheirOwnEditor) {
  std::vector<workshops::EditorRequest> opened;
  for (auto app : {workshops::App::Live, workshops::App::Code, workshops::App::Blockly})
    workshops::InstallEditorOpener(app, [&](const workshops::EditorRequest& r) { opened.push_back(r); });
  auto& w = OpenGallery(3, ~std::uint64_t{0});
  const struct {
    const char* id;
    workshops::App app;
    const char* workshop;
    const char* tutorial;
    const char* under;
  } cases[] = {
      {"race_car", workshops::App::Live, "Race Car", "", "(go to play)"},
      {"guard_tower", workshops::App::Blockly, "Guard Tower", "", "(go to code)"},
      {"first_steps", workshops::App::Code, "", "Tutorial 2", "(go to code)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    opened.clear();
    TapBuild(c.id);
    Seconds(1.3);
    EXPECT_EQ(TextOf(w.view().underButton), c.under);
    Tap(w.view().codeButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].app, c.app);
    EXPECT_EQ(opened[0].workshop, c.workshop);
    EXPECT_EQ(opened[0].tutorial, c.tutorial);
    EXPECT_EQ(handover::workshop.value_or(""), c.workshop);
    Tap("Back");
    Seconds(1.3);
  }
}

TEST_F(WorkshopTest, SelectingRefusesWhatIsNotABuild) {
  auto& w = OpenGallery(3, kRollerModules);
  engine::LogCapture log;
  w.SelectBuild(static_cast<int>(w.view().builds.size()));
  w.SelectBuild(-2);
  EXPECT_EQ(w.selected, -1);
  EXPECT_EQ(log.Count("RobotWorkshop.SelectBuild: no build"), 2);
  w.SelectBuild(1);
  const auto positions = w.positions;
  w.SelectBuild(1);  // the same build again does nothing
  EXPECT_EQ(w.positions, positions);
  EXPECT_EQ(w.selected, 1);
}

// The members-only build: dark and untitled while signed out, with the account's popup on a tap.
TEST_F(WorkshopTest, MembersOnlyBuildAsksToSignInAndUnlocksAtOnce) {
  int profiles = 0;
  std::string token;
  workshops::WorkshopUser::Install({.token = [&] { return token; }, .showProfile = [&] { ++profiles; }});
  auto& w = OpenGallery(3, ~std::uint64_t{0});
  WorkshopBuild* pet = Build("robo_pet");
  ASSERT_NE(pet, nullptr);
  auto* renderer = pet->view().model.Get()->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()[0];
  EXPECT_EQ(renderer->material()->color(), kit::Tint::WorkshopLocked);
  EXPECT_FALSE(pet->view().title.Get()->gameObject()->activeSelf());
  TapBuild("robo_pet");
  EXPECT_EQ(profiles, 1);
  EXPECT_EQ(w.selected, -1);

  token = "t0k3n";
  workshops::WorkshopUser::userChanged.Raise();
  EXPECT_NE(renderer->material()->color(), kit::Tint::WorkshopLocked);
  EXPECT_TRUE(pet->view().title.Get()->gameObject()->activeSelf());
  TapBuild("robo_pet");
  EXPECT_EQ(w.selected, w.IndexOf(pet));
}

TEST_F(WorkshopTest, BuildWithAnAddressOpensItThroughTheGate) {
  workshopTestList = workshops::ParseWorkshopList(
      R"({"builds": [{"id": "ideas", "title": "workshop.build.race_car", "url": "https://example.org/ideas",
                     "parts": [{"type": "Motor", "checkmark": true}]}]})", "t");
  auto& w = OpenGallery(3, kRollerModules);
  std::vector<std::string> gated;  // installed after the hub, which puts the real gate in place
  workshops::InstallLinkGate([&](const std::string& url) { gated.push_back(url); });
  TapBuild("ideas");
  EXPECT_THAT(gated, ::testing::ElementsAre("https://example.org/ideas"));
  EXPECT_EQ(w.selected, -1);
}

TEST_F(WorkshopTest, MainBlockLightShowsCharging) {
  OpenGallery(3, kRollerModules);
  auto* led = Find("Build_light_roller")->GetComponentInChildren<MainBlockLed>();
  ASSERT_NE(led, nullptr);
  auto* light = led->GetComponent<engine::MeshRenderer>()->materials[MainBlockLed::LightMaterial].get();
  robot()->SetBattery(80, 1);
  Frames(2);
  EXPECT_EQ(light->color(), kit::Tint::LightGreen);
  robot()->SetBattery(80, 2);
  RunUntil([&] { return !(light->color() == kit::Tint::LightGreen); }, 1);
  // A 3 s pulse: full orange at 1.5 s, dark again at 3 s.
  EXPECT_EQ(led->Colour(1.5), kit::Tint::LightOrange);
  EXPECT_NEAR(led->Colour(3.0).a, 0, 1e-5f);
  EXPECT_NEAR(light->color().r, led->Colour(engine::Time::FrameTime()).r, 1e-5f);
}

// Gestures on the chosen model, after its turn to the exploded angle has finished.
class WorkshopGestures : public WorkshopTest {
protected:
  engine::Transform* OpenModel() {
    auto& w = OpenGallery(3, kRollerModules);
    Tap("Build_light_roller");
    Seconds(1.5);
    EXPECT_EQ(w.selected, 0);
    model_ = Build("light_roller")->view().model.Get();
    return model_;
  }
  // A point of the model's view away from every control.
  Vector2 Centre() const { return CentreOf(Find("Viewport")); }
  engine::Transform* model_ = nullptr;
};

TEST_F(WorkshopGestures, MouseDragTurnsTheModelAboutTheVerticalAxis) {
  auto* model = OpenModel();
  const engine::Quaternion before = model->localRotation();
  const Vector2 at = Centre();
  Press(at);
  for (int i = 1; i <= 5; ++i) MoveTo(at + Vector2{2.0f * i, 0});
  Release(at + Vector2{10, 0});
  const engine::Quaternion expected = engine::Quaternion::AngleAxis(-2, {0, 1, 0}) * before;
  EXPECT_LT(AngleBetween(model->localRotation(), expected), 0.01f);
}

TEST_F(WorkshopGestures, TwoFingersPanZoomAndTwistAboutTheirCentre) {
  auto* model = OpenModel();
  const Vector2 c = Centre();
  const float scale = model->localScale().x;
  // Both fingers land on one point: the first spread has no previous span and gives no zoom.
  engine::UiInput::TouchDown(1, c);
  engine::UiInput::TouchDown(2, c);
  Frames(1);
  engine::UiInput::TouchMove(1, c + Vector2{-50, 0});
  engine::UiInput::TouchMove(2, c + Vector2{50, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(model->localScale().x, scale);
  ASSERT_TRUE(std::isfinite(model->localPosition().x));
  // Doubling the span doubles the scale about the fingers' centre.
  engine::UiInput::TouchMove(1, c + Vector2{-100, 0});
  engine::UiInput::TouchMove(2, c + Vector2{100, 0});
  Frames(1);
  EXPECT_NEAR(model->localScale().x, scale * 2, 1e-4f);
  // A quarter turn of the fingers turns the model a quarter about the screen's axis.
  const engine::Quaternion before = model->localRotation();
  engine::UiInput::TouchMove(1, c + Vector2{0, -100});
  engine::UiInput::TouchMove(2, c + Vector2{0, 100});
  Frames(1);
  EXPECT_LT(AngleBetween(model->localRotation(), engine::Quaternion::AngleAxis(90, {0, 0, 1}) * before), 0.05f);
  engine::UiInput::TouchUp(1, c);
  engine::UiInput::TouchUp(2, c);
  Frames(2);
  EXPECT_EQ(model->localPosition().z, 0);
}

TEST_F(WorkshopGestures, DesktopStandInPinchesWithCtrl) {
  auto* model = OpenModel();
  const float scale = model->localScale().x;
  engine::WindowInput::SetScreenSize(layout().width, layout().height);
  const Vector2 c = Centre();
  const Vector2 topLeft{c.x, static_cast<float>(layout().height) - c.y};
  engine::WindowInput::MouseButton(0, true, topLeft, {.ctrl = true});
  Frames(2);
  for (int i = 1; i <= 4; ++i) {
    engine::WindowInput::MouseMoved(topLeft + Vector2{-15.0f * i, 0}, {.ctrl = true});
    Frames(1);
  }
  engine::WindowInput::MouseButton(0, false, topLeft + Vector2{-60, 0}, {.ctrl = true});
  Frames(2);
  EXPECT_NE(model->localScale().x, scale);
  EXPECT_TRUE(std::isfinite(model->localScale().x));
}

}  // namespace
}  // namespace apptest
