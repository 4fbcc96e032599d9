// The headless run with a screenshot: what `--headless --screenshot FILE --screenshot-frame N` does;
// and a windowed run (SDL's offscreen video driver), whose window opens beside the first frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/Device.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/FrameLoop.h"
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

// The app's window, among the windows SDL has made in this process.
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 256; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

// The window opens on a thread of its own while the first frames run: the first picture waits for
// it, and what was asked of the device before it was open is done once it is (SDL's video keeps
// the screen awake as it starts; the app asked to leave sleep to the system).
TEST_F(SdlAppTest, AWindowedRunShowsItsPictureOnceTheWindowIsOpenAndKeepsWhatWasAskedMeanwhile) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempDataFolder folder;
  Box("Box", canvasObject, {0, 0}, {100, 100})->GetComponent<Image>()->SetColor({1, 0, 0, 1});
  RunSettings settings;
  settings.display.width = 320;
  settings.display.height = 240;
  settings.display.windowScale = 1;
  SdlApp app(settings);
  EXPECT_TRUE(app.windowed());
  Device::Backend().SetKeepAwake(false);  // before the first frame, which takes the window
  int frames = 0;
  Subscription stop = FrameLoop::AddHook(FramePhase::EndOfFrame, [&frames] {
    if (++frames == 3) FrameLoop::RequestStop();
  });
  EXPECT_EQ(app.Run(0), 3);
  ASSERT_TRUE(app.windowed());
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 320);
  auto shown = [surface](int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
    return Color32{r, g, b, 255};
  };
  EXPECT_EQ(shown(160, 120), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shown(10, 10), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

// Without a display the window does not open: the picture drawn for it meanwhile goes, and the run
// goes on headless (and ends as a headless run does).
TEST_F(SdlAppTest, AWindowedRunWithoutADisplayGoesOnHeadless) {
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::unsetenv("DISPLAY");
  testsupport::TempDataFolder folder;
  Box("Box", canvasObject, {0, 0}, {100, 100})->GetComponent<Image>()->SetColor({1, 0, 0, 1});
  RunSettings settings;
  settings.display.width = 320;
  settings.display.height = 240;
  SdlApp app(settings);
  EXPECT_TRUE(app.windowed());  // until it is known
  EXPECT_GE(app.Run(0), 1);
  EXPECT_FALSE(app.windowed());
  EXPECT_EQ(TheWindow(), nullptr);
}

// With no display and no driver named, SDL may pick a driver that shows nothing (its offscreen
// one): that run is headless too, and ends when its seconds are up.
TEST_F(SdlAppTest, ARunWithoutADisplayOnTheDriverSdlPicksIsHeadlessAndEnds) {
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  testsupport::TempDataFolder folder;
  RunSettings settings;
  settings.display.width = 320;
  settings.display.height = 240;
  SdlApp app(settings);
  EXPECT_GE(app.Run(0.2), 1);
  EXPECT_FALSE(app.windowed());
  EXPECT_EQ(TheWindow(), nullptr);
}

}  // namespace
}  // namespace engine
