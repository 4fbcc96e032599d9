// The headless run with a screenshot: what `--headless --screenshot FILE --screenshot-frame N` does;
// and windowed runs (SDL's offscreen video driver), whose window opens beside the first frames and
// shows the screen drawn at the window's own size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

#include "engine/device/Device.h"
#include "engine/render/DrawListScale.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestKit.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

class SdlAppTest : public testing::UiTest {
protected:
  // A box and a text on a 400 x 300 screen, shown in a window half its size.
  RunSettings HalfSizeWindowOverABoxAndAText() {
    Box("Box", canvasObject, {-31, 17}, {101, 61})->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    Text* label = Rect("Label", {20, -60}, {300, 60})->gameObject()->AddComponent<Text>();
    label->SetText("Wheels");
    label->SetFontSize(33);
    RunSettings settings;
    settings.display.width = 400;
    settings.display.height = 300;
    settings.display.windowScale = 0.5f;
    ScreenInfo::SetSize(400, 300);
    return settings;
  }
};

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
    // Headless there is no picture to wait for: what waits for the first one goes on.
    EXPECT_EQ(app.FirstPictureShown().wait_for(std::chrono::seconds(0)), std::future_status::ready);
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
  EXPECT_EQ(app.FirstPictureShown().wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  int frames = 0;
  Subscription stop = FrameLoop::AddHook(FramePhase::EndOfFrame, [&frames] {
    if (++frames == 3) FrameLoop::RequestStop();
  });
  EXPECT_EQ(app.Run(0), 3);
  ASSERT_TRUE(app.windowed());
  EXPECT_EQ(app.FirstPictureShown().wait_for(std::chrono::seconds(0)), std::future_status::ready);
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
  EXPECT_EQ(app.FirstPictureShown().wait_for(std::chrono::seconds(0)), std::future_status::ready);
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

// The pixels of the window's surface that differ from the screen's draw list scaled by `scale`
// and drawn at the surface's size; and those that are not black.
struct Compared {
  int differing = 0, coloured = 0;
};
Compared CompareWithTheScreenAt(SDL_Surface* surface, float scale) {
  DrawList list;
  UiSystem::BuildDrawList(list);
  ScaleDrawList(list, scale);
  auto drawn = Offscreen::Render(list, surface->w, surface->h, Color::Black());
  Compared c;
  if (!drawn) return {-1, 0};
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
      const Color32 want = drawn->At(x, y);
      c.differing += r != want.r || g != want.g || b != want.b;
      c.coloured += r != 0 || g != 0 || b != 0;
    }
  return c;
}

// A window half the screen's size shows the screen drawn at its own pixel size: the pixels of the
// screen's draw list scaled to the window and drawn there, not those of a screen-sized picture
// scaled down (softer edges, smaller text drawn large and shrunk).
TEST_F(SdlAppTest, AWindowOfAnotherSizeShowsTheScreenDrawnAtItsOwnPixelSize) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempDataFolder folder;
  SdlApp app(HalfSizeWindowOverABoxAndAText());
  int frames = 0;
  Subscription stop = FrameLoop::AddHook(FramePhase::EndOfFrame, [&frames] {
    if (++frames == 4) FrameLoop::RequestStop();
  });
  app.Run(0);
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 200);
  ASSERT_EQ(surface->h, 150);
  const Compared shown = CompareWithTheScreenAt(surface, 0.5f);
  EXPECT_EQ(shown.differing, 0);
  EXPECT_GT(shown.coloured, 50 * 30) << "the box and the text show";
}

// The first frame's picture, drawn while the window opens (`opening` long after this frame's input
// looked for it), compared with the screen drawn at the window's own size.
Compared FirstPictureWithTheWindowOpeningFor(RunSettings settings, std::chrono::milliseconds opening) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlApp app(std::move(settings));
  bool waited = false;
  Subscription wait = FrameLoop::AddHook(FramePhase::Input, [&waited, opening] {
    if (!std::exchange(waited, true)) std::this_thread::sleep_for(opening);
  });
  Subscription stop = FrameLoop::AddHook(FramePhase::EndOfFrame, [] { FrameLoop::RequestStop(); });
  EXPECT_EQ(app.Run(0), 1);
  SDL_Window* window = TheWindow();
  if (!window) return {-1, 0};
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->w != 200) return {-1, 0};
  return CompareWithTheScreenAt(surface, 0.5f);
}

// The first picture is drawn at the window's own size, as the later ones are, not at the
// screen's and scaled into the window: whether the window opened while the first frame ran (its
// black repaint not yet taken) or opens only after the first screen is ready to be drawn.
TEST_F(SdlAppTest, TheFirstPictureOfAWindowThatOpenedMeanwhileIsDrawnAtItsOwnSize) {
  testsupport::TempDataFolder folder;
  const Compared shown = FirstPictureWithTheWindowOpeningFor(HalfSizeWindowOverABoxAndAText(), std::chrono::milliseconds(500));
  EXPECT_EQ(shown.differing, 0);
  EXPECT_GT(shown.coloured, 50 * 30) << "the first picture shows";
}

TEST_F(SdlAppTest, TheFirstPictureOfAWindowStillOpeningIsDrawnAtItsOwnSize) {
  testsupport::TempDataFolder folder;
  // The window's first event (sent on its opening thread, before it is open) holds the opening
  // up until the first frame has long had its screen ready to draw.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  static std::atomic<bool> held{false};
  held = false;
  const SDL_EventFilter holdUp = [](void*, SDL_Event*) {
    if (!held.exchange(true)) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return 1;
  };
  SDL_AddEventWatch(holdUp, nullptr);
  const Compared shown = FirstPictureWithTheWindowOpeningFor(HalfSizeWindowOverABoxAndAText(), std::chrono::milliseconds(0));
  SDL_DelEventWatch(holdUp, nullptr);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_TRUE(held) << "the window's opening was held up";
  EXPECT_EQ(shown.differing, 0);
  EXPECT_GT(shown.coloured, 50 * 30) << "the first picture shows";
}

}  // namespace
}  // namespace engine
