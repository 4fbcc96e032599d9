// The window as SDL's offscreen video driver makes it (a real window, renderer and surface without
// a display): what it shows is the drawn picture scaled to the window's pixels, in its colours,
// and a redraw of part of the picture changes that part of the window only.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/input/WindowInput.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRender.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

DrawItem Fill(float x, float y, float w, float h, Color c) {
  DrawItem item;
  item.vertices = {{{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
  item.indices = {0, 1, 2, 2, 3, 0};
  return item;
}

class SdlWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlRender::Install();
  }
  void TearDown() override {
    window_.reset();
    SdlRender::Shutdown();
    SDL_Quit();
  }
  // The colour the window shows at its pixel (x, y), rows from the top.
  Color32 Shown(int x, int y) const {
    SDL_Surface* s = SDL_GetWindowSurface(window_->window());
    EXPECT_NE(s, nullptr);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
    return {r, g, b, 255};
  }
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, ShowsThePictureScaledToItsPixelsAndARedrawOfPartChangesThatPart) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
  for (float scale : {0.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    window_ = SdlWindow::Open({.width = 400, .height = 200, .dpi = 160, .windowScale = scale});
    ASSERT_NE(window_, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->window(), &w, &h);
    ASSERT_EQ(w, static_cast<int>(400 * scale));
    // Screen coordinates have y up: the left half red, the right half blue.
    DrawList list;
    list.items.push_back(Fill(0, 0, 200, 200, red));
    list.items.push_back(Fill(200, 0, 200, 200, blue));
    SoftRenderer picture(400, 200);
    picture.Draw(list, Color::Black());
    window_->Show(picture);
    const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
    EXPECT_EQ(Shown(w / 4, h / 2), kRed);
    EXPECT_EQ(Shown(3 * w / 4, h / 2), kBlue);
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(w - 1, h - 1), kBlue);
    // The top quarter of the right half turns green; only the rows it covers are drawn again.
    list.items.push_back(Fill(200, 150, 200, 50, green));
    picture.DrawDamaged(list, Color::Black(), Rect(200, 150, 200, 50));
    window_->Show(picture, Rect(200, 150, 200, 50));
    EXPECT_EQ(Shown(3 * w / 4, h / 8), kGreen);
    EXPECT_EQ(Shown(3 * w / 4, h / 2), kBlue);
    EXPECT_EQ(Shown(w / 4, h / 8), kRed);
    window_->Repaint(&picture);  // the desktop lost the window's contents
    EXPECT_EQ(Shown(3 * w / 4, h / 8), kGreen);
    EXPECT_EQ(Shown(w / 4, h - 1), kRed);
    window_.reset();
  }
}

// Every pixel of a picture of the window's size goes into the window in its own colour: the whole
// picture, then parts that start and end anywhere in a row (the copy takes pixels several at a
// time, and a row's rest one by one). Each column has colours of its own.
TEST_F(SdlWindowTest, EveryPixelOfAPartCopiedIntoTheWindowKeepsItsColour) {
  window_ = SdlWindow::Open({.width = 203, .height = 40, .dpi = 160, .windowScale = 1});
  ASSERT_NE(window_, nullptr);
  auto column = [](int x, int turn) {
    return Color{static_cast<float>((x * 37 + turn * 91) % 256) / 255, static_cast<float>((x * 11) % 256) / 255,
                 static_cast<float>((255 - x * 5 % 256 + turn * 40) % 256) / 255, 1};
  };
  DrawList list;
  for (int x = 0; x < 203; ++x) list.items.push_back(Fill(static_cast<float>(x), 0, 1, 40, column(x, 0)));
  SoftRenderer picture(203, 40);
  picture.Draw(list, Color::Black());
  window_->Show(picture);
  const Rect parts[] = {{0, 0, 203, 40}, {3, 5, 1, 10}, {5, 0, 7, 40}, {13, 20, 8, 3}, {101, 1, 61, 30}, {190, 0, 13, 40}};
  for (int turn = 0; turn < 6; ++turn) {
    SCOPED_TRACE(turn);
    const Rect& part = parts[turn];
    if (turn > 0) {
      for (int x = static_cast<int>(part.xMin()); x < static_cast<int>(part.xMax()); ++x)
        list.items.push_back(Fill(static_cast<float>(x), part.yMin(), 1, part.height, column(x, turn)));
      picture.DrawDamaged(list, Color::Black(), part);
      window_->Show(picture, part);
    }
    const auto want = picture.ReadPixels();
    ASSERT_TRUE(want);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 203; ++x) {
        const Color32 p = want->At(x, y);
        wrong += !(Shown(x, y) == Color32{p.r, p.g, p.b, 255});
      }
    EXPECT_EQ(wrong, 0);
  }
}

// SDL forgets its hints when it quits: a window opened after that (a second run in the same
// process) still has no GL context behind its surface.
TEST_F(SdlWindowTest, AWindowOpenedAfterSdlQuitHasNoGlContextBehindItEither) {
  SoftRenderer picture(400, 200);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    window_ = SdlWindow::Open({.width = 400, .height = 200, .dpi = 160, .windowScale = 1});
    ASSERT_NE(window_, nullptr);
    window_->Show(picture);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    window_.reset();
    SDL_Quit();
  }
  EXPECT_EQ(::dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

// A screen-sized picture is scaled into the window in bands of rows on the drawing threads: every
// row of the window shows its own stripe, whole pictures and redrawn parts alike.
TEST_F(SdlWindowTest, EveryRowOfALargePictureIsScaledIntoTheWindow) {
  window_ = SdlWindow::Open({.width = 1600, .height = 1000, .dpi = 160, .windowScale = 0.5f});
  ASSERT_NE(window_, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->window(), &w, &h);
  ASSERT_EQ(h, 500);
  // Stripes 40 pixels high (20 in the window), in four colours by turns, counted from the top.
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  const Color32 shown[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  SoftRenderer picture(1600, 1000);
  auto stripes = [&](int turn) {
    DrawList list;
    for (int k = 0; k < 25; ++k) list.items.push_back(Fill(0, 1000 - 40.0f * (k + 1), 1600, 40, colours[(k + turn) % 4]));
    return list;
  };
  struct Case {
    const char* name;
    int turn;
    Rect damage;  // screen coordinates, y up
    int firstStripe, endStripe;  // the stripes that show the turned colours (from the top)
  };
  for (const Case& c : {Case{"the whole picture", 0, Rect(0, 0, 1600, 1000), 0, 25},
                        Case{"rows across the middle redrawn", 1, Rect(0, 200, 1600, 600), 5, 20}}) {
    SCOPED_TRACE(c.name);
    picture.DrawDamaged(stripes(c.turn), Color::Black(), c.damage);
    window_->Show(picture, c.damage);
    for (int k = 0; k < 25; ++k) {
      const int turn = k >= c.firstStripe && k < c.endStripe ? c.turn : 0;
      // The middle row of each stripe, and the middle of the window's width.
      EXPECT_EQ(Shown(w / 2, 20 * k + 10), shown[(k + turn) % 4]) << "stripe " << k;
    }
  }
}

// A window of another shape than the screen shows the whole picture centred between black bars,
// and a click lands on the screen pixel drawn under it.
TEST_F(SdlWindowTest, AWindowOfAnotherShapeShowsThePictureBetweenBarsAndClicksLandOnIt) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  window_ = SdlWindow::Open({.width = 400, .height = 200, .dpi = 160, .windowScale = 1});
  ASSERT_NE(window_, nullptr);
  DrawList list;
  list.items.push_back(Fill(0, 0, 200, 200, red));
  list.items.push_back(Fill(200, 0, 200, 200, blue));
  SoftRenderer picture(400, 200);
  picture.Draw(list, Color::Black());
  window_->Show(picture);
  const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
  struct Probe {
    int x, y;
    Color32 shown;
  };
  struct Shape {
    const char* name;
    int width, height;
    std::vector<Probe> probes;
  };
  const Shape shapes[] = {
      // Four times as wide as high: the picture at twice its size in the middle, bars at the sides.
      {"wide", 1600, 400, {{100, 200, kBlack}, {1500, 200, kBlack}, {500, 200, kRed}, {1100, 200, kBlue}}},
      // Twice as wide, four times as high: the picture at twice its size fills the width, rows 200
      // to 599, bars above and below. The click below lands in this one.
      {"tall", 800, 800, {{100, 100, kBlack}, {700, 700, kBlack}, {100, 210, kRed}, {700, 590, kBlue}}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    SDL_SetWindowSize(window_->window(), shape.width, shape.height);
    window_->Repaint(&picture);
    for (const Probe& p : shape.probes) EXPECT_EQ(Shown(p.x, p.y), p.shown) << p.x << "," << p.y;
  }
  // A click at window pixel (600, 300) is on screen pixel (300, 50), 149 up from the bottom.
  WindowInput::SetScreenSize(400, 200);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 600;
  e.button.y = 300;
  SdlInput::Handle(e);
  EXPECT_EQ(UiInput::mousePosition(), (Vector2{300, 149}));
  e.type = SDL_MOUSEBUTTONUP;
  SdlInput::Handle(e);
}

}  // namespace
}  // namespace engine
