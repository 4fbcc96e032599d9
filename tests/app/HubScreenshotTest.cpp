// The hub drawn offscreen as the window shows it, in both layout styles (tablet and phone),
// without and with a connected robot. The pictures are written to the test's data folder.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "app/StartupNotices.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/sdl/SdlRender.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenInfo.h"
#include "ui/kit/Theme.h"
#include "ui/layout/DeviceScaler.h"

namespace apptest {
namespace {

struct Style {
  const char* name;
  engine::ScreenMetrics metrics;
  bool small;
};

class HubScreenshot : public HubTest, public ::testing::WithParamInterface<Style> {
protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::SdlRender::Install();
    engine::ScreenInfo::Set(GetParam().metrics);
    // The hub itself, without the one-time panels over it.
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
  }
  void TearDown() override {
    engine::ScreenInfo::Set({});
    engine::SdlRender::Shutdown();
    HubTest::TearDown();
  }
  engine::Bitmap Shot(const std::string& name) {
    Frames(2);
    auto picture = engine::Offscreen::RenderScreen();
    EXPECT_TRUE(picture.has_value());
    if (!picture) return {};
    engine::ImageCodec::SaveImage(engine::Storage::DataFile(std::string(GetParam().name) + "-" + name + ".png"), *picture);
    return *picture;
  }
  static bool SameColour(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  }
};

TEST_P(HubScreenshot, ConnectedAndDisconnected) {
  const auto& m = GetParam().metrics;
  MakeRobot();
  auto& hub = OpenHub();
  EXPECT_EQ(DeviceScaler::SmallScreen(), GetParam().small);
  auto* scaler = hub.gameObject()->GetComponentInParent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution.y, GetParam().small ? 720 : 1080);
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  const engine::Bitmap disconnected = Shot("disconnected");
  ASSERT_EQ(disconnected.width, m.width);
  ASSERT_EQ(disconnected.height, m.height);
  // The navigation bar runs along the top; the page below has the hub's light background.
  EXPECT_TRUE(SameColour(disconnected.At(4, 4), engine::Color32::From(kit::Palette::Navy())));
  EXPECT_TRUE(SameColour(disconnected.AtScreen(4, 4), engine::Color32::From(kit::Palette::Background())));

  Row("sim-0001")->Connect();
  ASSERT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
  const engine::Bitmap connected = Shot("connected");
  ASSERT_EQ(connected.width, m.width);
  EXPECT_NE(connected.rgba, disconnected.rgba);
}

INSTANTIATE_TEST_SUITE_P(Styles, HubScreenshot,
                         ::testing::Values(Style{"tablet", {.width = 1920, .height = 1080, .dpi = 160, .safeArea = {0, 0, 1920, 1080}}, false},
                                           Style{"phone", {.width = 1280, .height = 720, .dpi = 320, .safeArea = {0, 0, 1280, 720}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
