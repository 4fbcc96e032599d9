// The headless run with a screenshot: what `--headless --screenshot FILE --screenshot-frame N` does.
#include <gtest/gtest.h>

#include "engine/render/ImageCodec.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/UiTestKit.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

class SdlAppTest : public testing::UiTest {};

TEST_F(SdlAppTest, HeadlessRunWritesTheScreenshotAtItsFrameThenStops) {
  testsupport::TempDataFolder folder;
  Box("Box", canvasObject, {0, 0}, {100, 100})->GetComponent<Image>()->SetColor({1, 0, 0, 1});
  RunSettings settings;
  settings.headless = true;
  settings.display.width = 320;
  settings.display.height = 240;
  settings.screenshot = folder.File("shot.png");
  settings.screenshotFrame = 3;
  std::int64_t frames = 0;
  {
    SdlApp app(settings);
    EXPECT_FALSE(app.windowed());
    frames = app.Run(0);
  }
  EXPECT_EQ(frames, 3);
  auto shot = ImageCodec::Load(folder.File("shot.png"));
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width, 320);
  EXPECT_EQ(shot->height, 240);
  EXPECT_EQ(shot->AtScreen(160, 120), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shot->AtScreen(10, 10), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
