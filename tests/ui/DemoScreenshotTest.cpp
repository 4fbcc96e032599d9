// The demo canvas of the shared widgets drawn through the offscreen surface, as the window draws
// it. With ROBOKIT_SCREENSHOT_DIR set, the picture is also written there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/sdl/SdlRender.h"
#include "ui/DemoCanvas.h"
#include "ui/WidgetKit.h"

namespace {

class DemoScreenshotTest : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::SdlRender::Install();
  }
  void TearDown() override {
    engine::SdlRender::Shutdown();
    WidgetTest::TearDown();
  }
};

int Distance(engine::Color32 a, engine::Color32 b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b);
}

TEST_F(DemoScreenshotTest, WidgetsDrawOffscreen) {
  engine::GameObject* root = uitest::BuildDemoCanvas(canvasObject);
  Step();
  root->transform().Find("Banner")->GetComponent<Notification>()->Show(true, false);
  Seconds(0.6);
  auto picture = engine::Offscreen::RenderCanvas(*canvas, engine::Color::Black());
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 800);
  ASSERT_EQ(picture->height, 600);
  if (const char* dir = std::getenv("ROBOKIT_SCREENSHOT_DIR"))
    engine::ImageCodec::SaveImage(std::string(dir) + "/widgets-demo.png", *picture);

  // The panel's light background fills the canvas; the slider track (canvas x -370..-130 at
  // y 220) shows its blue tint right of the handle.
  const engine::Color32 panel = engine::Color32::From({0.96f, 0.97f, 1, 1});
  const engine::Color32 blue = engine::Color32::From({0.18f, 0.5f, 0.93f, 1});
  EXPECT_LT(Distance(picture->AtScreen(400, 30), panel), 30);
  EXPECT_LT(Distance(picture->AtScreen(230, 520), blue), 60);
}

}  // namespace
