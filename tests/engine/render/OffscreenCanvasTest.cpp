// A small canvas drawn through the offscreen surface, checked pixel by pixel where a sliced image,
// a radial fill, a masked child and a text run must be (and must not be).
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/render/Offscreen.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"

namespace engine {
namespace {

using testing::UiTest;

constexpr Color32 kBackground{20, 20, 40, 255};
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

// 30 × 30: 10-pixel red corners, green edges, a blue centre.
Bitmap NineSliceTexture() {
  Bitmap b(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      b.Set(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue);
    }
  return b;
}

bool Near(Color32 a, Color32 b, int tolerance = 8) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

::testing::AssertionResult PixelIs(const Bitmap& b, int x, int y, Color32 want) {
  Color32 got = b.AtScreen(x, y);
  if (Near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                                       << int(got.b) << " not " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

class OffscreenCanvasTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    SdlRender::Install();
    Textures::Register("test/nine", NineSliceTexture());
    // A full-screen backdrop, so "nothing drawn here" reads as the background colour.
    Box("Backdrop", canvasObject, {0, 0}, {800, 600})->GetComponent<Image>()->SetColor(kBackground.ToColor());
  }
  void TearDown() override {
    SdlRender::Shutdown();
    UiTest::TearDown();
  }
  Bitmap Render() {
    Step();
    auto picture = Offscreen::RenderCanvas(*canvas);
    EXPECT_TRUE(picture.has_value());
    return picture ? *picture : Bitmap();
  }
};

// Screen pixel of canvas point p (the canvas centre is (400, 300)).
int X(float canvasX) { return static_cast<int>(400 + canvasX); }
int Y(float canvasY) { return static_cast<int>(300 + canvasY); }

TEST_F(OffscreenCanvasTest, SlicedImageKeepsCornersAndStretchesEdges) {
  Image* image = Box("Sliced", canvasObject, {-200, 100}, {200, 100})->GetComponent<Image>();
  image->SetSprite(Textures::LoadSprite("test/nine", {10, 10, 10, 10}));
  image->SetType(ImageType::Sliced);
  Bitmap b = Render();
  ASSERT_EQ(b.width, 800);
  ASSERT_EQ(b.height, 600);
  // The rectangle spans x -300..-100 and y 50..150 in canvas units.
  EXPECT_TRUE(PixelIs(b, X(-295), Y(55), kRed));    // bottom-left corner
  EXPECT_TRUE(PixelIs(b, X(-105), Y(145), kRed));   // top-right corner
  EXPECT_TRUE(PixelIs(b, X(-280), Y(55), kGreen));  // 20 units in: past the 10-unit corner, on the bottom edge
  EXPECT_TRUE(PixelIs(b, X(-295), Y(100), kGreen)); // left edge, stretched
  EXPECT_TRUE(PixelIs(b, X(-200), Y(100), kBlue));  // centre, stretched
  EXPECT_TRUE(PixelIs(b, X(-305), Y(100), kBackground));
}

TEST_F(OffscreenCanvasTest, RadialFillCoversOnlyItsSweep) {
  Image* image = Box("Dial", canvasObject, {150, 100}, {100, 100})->GetComponent<Image>();
  image->SetColor(kYellow.ToColor());
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillOrigin(0);  // from the bottom
  image->SetFillClockwise(true);
  image->SetFillAmount(0.25f);
  Bitmap b = Render();
  // Clockwise from straight down sweeps the bottom-left quarter.
  EXPECT_TRUE(PixelIs(b, X(150 - 25), Y(100 - 25), kYellow));
  EXPECT_TRUE(PixelIs(b, X(150 + 25), Y(100 - 25), kBackground));
  EXPECT_TRUE(PixelIs(b, X(150 - 25), Y(100 + 25), kBackground));
  EXPECT_TRUE(PixelIs(b, X(150 + 25), Y(100 + 25), kBackground));
}

TEST_F(OffscreenCanvasTest, MaskClipsItsChildToItsRectangle) {
  GameObject* viewport = UiTest::Rect("Viewport", canvasObject, {0, -150}, {100, 100})->gameObject();
  viewport->AddComponent<RectMask>();
  Box("Wide", viewport, {0, 0}, {300, 50})->GetComponent<Image>()->SetColor(kYellow.ToColor());
  Bitmap b = Render();
  EXPECT_TRUE(PixelIs(b, X(0), Y(-150), kYellow));
  EXPECT_TRUE(PixelIs(b, X(-45), Y(-150), kYellow));
  EXPECT_TRUE(PixelIs(b, X(-60), Y(-150), kBackground));   // inside the child, outside the mask
  EXPECT_TRUE(PixelIs(b, X(120), Y(-150), kBackground));
  EXPECT_TRUE(PixelIs(b, X(0), Y(-150 + 30), kBackground)); // above the child
}

TEST_F(OffscreenCanvasTest, TextRunDrawsInsideItsMeasuredWidth) {
  RectTransform* r = UiTest::Rect("Label", canvasObject, {150, -150}, {300, 60});
  Text* text = r->gameObject()->AddComponent<Text>();
  text->SetText("Жä∞×");
  text->SetFontSize(40);
  text->SetColor(Color::White());
  Bitmap b = Render();
  // The rectangle spans x 0..300 and y -180..-120; the run starts at its top-left corner.
  float measured = FontBackend::Current().MeasureWidth(text->settings().font, "Жä∞×");
  ASSERT_GT(measured, 40.0f);
  int bright = 0, rightmost = -1;
  for (int y = Y(-180); y < Y(-120); ++y)
    for (int x = X(0); x < X(300); ++x)
      if (b.AtScreen(x, y).r > 128) {
        ++bright;
        rightmost = std::max(rightmost, x);
      }
  EXPECT_GT(bright, 200);
  EXPECT_LE(rightmost, X(measured) + 1);
  EXPECT_GT(rightmost, X(measured * 0.75f));
  // Nothing outside the rectangle.
  for (int x = X(0); x < X(300); ++x) EXPECT_TRUE(PixelIs(b, x, Y(-115), kBackground)) << "above the text";
}

TEST(SdlFonts, DefaultFontCoversTheAppsCharacters) {
  TTF_Font* font = SdlFonts::Get("", false, false, 20);
  ASSERT_NE(font, nullptr);
  for (Uint32 c : {U'ä', U'ö', U'ü', U'ß', U'Ж', U'я', U'∞', U'×', U'’'}) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c));
  }
  for (bool bold : {false, true})
    for (bool italic : {false, true}) EXPECT_NE(SdlFonts::Get("", bold, italic, 14), nullptr);
  SdlFonts::Shutdown();
}

}  // namespace
}  // namespace engine
