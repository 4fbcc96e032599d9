// The hub drawn offscreen as the window shows it, in both layout styles (tablet and phone),
// without and with a connected robot. With ROBOKIT_SCREENSHOT_DIR set, the pictures are written there.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/kit/Theme.h"
#include "ui/layout/DeviceScaler.h"

namespace apptest {
namespace {

class HubScreenshot : public HubStyleTest {
protected:
  engine::Bitmap Shot(const std::string& name) {
    Frames(2);
    return Screenshot(name).value_or(engine::Bitmap{});
  }
  static bool SameColour(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  }
};

TEST_P(HubScreenshot, ConnectedAndDisconnected) {
  const bool small = GetParam().name == std::string("phone");
  MakeRobot();
  auto& hub = OpenHub();
  EXPECT_EQ(DeviceScaler::SmallScreen(), small);
  auto* scaler = hub.gameObject()->GetComponentInParent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution.y, small ? 720 : 1080);
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  const engine::Bitmap disconnected = Shot("hub-disconnected");
  ASSERT_EQ(disconnected.width, GetParam().width);
  ASSERT_EQ(disconnected.height, GetParam().height);
  // The navigation bar runs along the top; the page below has the hub's light background.
  EXPECT_TRUE(SameColour(disconnected.At(4, 4), engine::Color32::From(kit::Palette::Navy())));
  EXPECT_TRUE(SameColour(disconnected.AtScreen(4, 4), engine::Color32::From(kit::Palette::Background())));

  Row("sim-0001")->Connect();
  ASSERT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
  const engine::Bitmap connected = Shot("hub-connected");
  ASSERT_EQ(connected.width, GetParam().width);
  EXPECT_NE(connected.rgba, disconnected.rgba);
}

INSTANTIATE_TEST_SUITE_P(Styles, HubScreenshot, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace apptest
