// The hub drawn offscreen as the window shows it, in both layout styles (tablet and phone),
// without and with a connected robot. With ROBOKIT_SCREENSHOT_DIR set, the pictures are written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HubFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "support/ScreenGeometry.h"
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

// The robot's name is chosen whole when the child taps it; the chosen text still reads on its
// highlight (it was a pale blue on pale blue).
TEST_P(HubScreenshot, TheChosenNameReadsOnItsHighlight) {
  auto& hub = ConnectedHub();
  Frames(4);
  Tap(hub.view().name);
  engine::InputField* field = hub.view().name.Get();
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->selectionAnchorPosition(), field->caretPosition()) << "the name is chosen";
  const engine::Bitmap shot = Shot("hub-name-chosen");
  const auto rect = testsupport::VisibleScreenRect(*field->textComponent.Get()->gameObject());
  ASSERT_TRUE(rect.has_value());
  const auto luminance = [](engine::Color32 p) {
    const auto linear = [](int v) {
      const float c = static_cast<float>(v) / 255;
      return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
  };
  // Over the chosen text: its darkest pixel is a letter, its lightest the highlight between them.
  float darkest = 1, lightest = 0;
  for (int y = static_cast<int>(rect->yMin()) + 2; y < static_cast<int>(rect->yMax()) - 2; ++y)
    for (int x = static_cast<int>(rect->xMin()) + 2; x < static_cast<int>(rect->xMax()) - 2; ++x) {
      const float l = luminance(shot.AtScreen(x, y));
      darkest = std::min(darkest, l);
      lightest = std::max(lightest, l);
    }
  EXPECT_GE((lightest + 0.05f) / (darkest + 0.05f), 4.5f);
  EXPECT_LT(lightest, luminance(engine::Color32::From(kit::Palette::Field())) - 0.01f) << "the highlight shows";
}

INSTANTIATE_TEST_SUITE_P(Styles, HubScreenshot, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace apptest
