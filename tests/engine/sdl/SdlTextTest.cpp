// Text in the real fonts: glyphs the main font lacks (Chinese) come from the fallback font, drawn
// and measured on one baseline with the rest of the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/FontFiles.h"
#include "engine/sdl/SdlFontBackend.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlText.h"

namespace {

class SdlTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (engine::FontFiles::PathFor("", false, false).empty() || engine::FontFiles::FallbackPath().empty())
      GTEST_SKIP() << "the fonts of scripts/deps.sh are not installed";
  }
  void TearDown() override { engine::SdlFonts::Shutdown(); }
  // Columns of `bitmap` with any coverage, from x0 to x1.
  static int CoveredColumns(const engine::Bitmap& bitmap, int x0, int x1) {
    int covered = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < bitmap.height; ++y)
        if (bitmap.At(x, y).a > 0) {
          ++covered;
          break;
        }
    return covered;
  }
};

}  // namespace

TEST_F(SdlTextTest, GlyphsTheMainFontLacksComeFromTheFallback) {
  TTF_Font* main = engine::SdlFonts::Get("", false, false, 24);
  ASSERT_NE(main, nullptr);
  TTF_Font* fallback = engine::SdlFonts::Fallback(24);
  ASSERT_NE(fallback, nullptr);
  struct Case {
    std::string text;
    std::vector<std::pair<bool, std::string>> pieces;  // {drawn by the fallback, text}
  };
  const Case cases[] = {
      {"update", {{false, "update"}}},
      {"Größe ∞ ×", {{false, "Größe ∞ ×"}}},  // DejaVu has these
      {"更新 - updating", {{true, "更新"}, {false, " - updating"}}},
      {"连接 ZUKI-OTA - join", {{true, "连接"}, {false, " ZUKI-OTA - join"}}},
      {"a更新成功b", {{false, "a"}, {true, "更新成功"}, {false, "b"}}},
      {"\xE6\x9B", {{false, "\xE6\x9B"}}},  // a broken sequence stays with the main font
      {"", {{false, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto pieces = engine::SdlFonts::Pieces(main, 24, c.text);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].font == fallback, c.pieces[i].first) << i;
      EXPECT_EQ(pieces[i].text, c.pieces[i].second) << i;
    }
  }
}

// A mixed run is drawn as wide as it measures, and its Chinese part is drawn with real glyphs:
// the same characters drawn by the main font alone would be its empty boxes.
TEST_F(SdlTextTest, AMixedRunIsDrawnAndMeasuredAlike) {
  const engine::SdlFontBackend backend;
  const engine::FontStyle style{.font = "", .size = 24};
  const std::string text = "更新成功 - update successful";
  engine::DrawTextRun run;
  run.text = text;
  const auto drawn = engine::SdlText::Rasterize(run, 24);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_NEAR(static_cast<float>(drawn->width), backend.MeasureWidth(style, text), 2);
  const float chinese = backend.MeasureWidth(style, "更新成功");
  EXPECT_GT(CoveredColumns(*drawn, 0, static_cast<int>(chinese)), static_cast<int>(chinese * 0.6f))
      << "four full-width characters cover most of their columns";
}

namespace {
// The pixels of a drawn text, row by row (a surface's rows may be padded).
std::vector<std::uint8_t> PixelsOf(SDL_Surface* s) {
  std::vector<std::uint8_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(s->w) * 4);
  }
  return out;
}
}  // namespace

// A file keeps only a few fonts open and moves them between the many sizes a screen asks for: at
// every size, however often it was moved, a font measures and draws exactly as a font opened at
// that size alone does.
// Also with the fonts opened ahead on a thread of their own (as the app starts), and with one
// measurer that remembers widths and line heights across the sizes.
TEST_F(SdlTextTest, SizesMovedBetweenAFilesFewFontsMeasureAndDrawAsFontsOfTheirOwn) {
  const std::string path = engine::FontFiles::PathFor("", false, false);
  const int sizes[] = {24, 12, 40, 18, 31, 24, 9, 40, 12, 55, 18, 24, 31};
  static_assert(std::size(sizes) > engine::SdlFonts::kFontsPerFile + 2);
  const std::string texts[] = {"Verbinden", "Größe ∞ ×", "WAVE Tj fi", "0123456789"};
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "opened ahead" : "opened when asked");
    engine::SdlFonts::Shutdown();
    if (ahead) engine::SdlFonts::OpenSoon();
    const engine::SdlFontBackend remembering;
    for (int size : sizes) {
      SCOPED_TRACE(size);
      TTF_Font* shared = engine::SdlFonts::Get("", false, false, size);
      ASSERT_NE(shared, nullptr);
      TTF_Font* own = TTF_OpenFont(path.c_str(), size);
      ASSERT_NE(own, nullptr);
      TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
      EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(own));
      EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(own));
      EXPECT_EQ(TTF_FontDescent(shared), TTF_FontDescent(own));
      EXPECT_EQ(TTF_FontLineSkip(shared), TTF_FontLineSkip(own));
      const engine::SdlFontBackend backend;  // fresh: measures instead of remembering
      for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(own, text.c_str(), &w, &h), 0);
        EXPECT_EQ(backend.MeasureWidth({.font = "", .size = size}, text), static_cast<float>(w));
        EXPECT_EQ(remembering.MeasureWidth({.font = "", .size = size}, text), static_cast<float>(w));
        EXPECT_EQ(remembering.LineHeight({.font = "", .size = size}), static_cast<float>(TTF_FontHeight(own)));
        SDL_Surface* a = TTF_RenderUTF8_Blended(engine::SdlFonts::Get("", false, false, size), text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(own, text.c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->w, b->w);
        EXPECT_EQ(a->h, b->h);
        EXPECT_TRUE(PixelsOf(a) == PixelsOf(b)) << "drawn differently";
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
      }
      TTF_CloseFont(own);
    }
  }
}

// The render cache's texture of a run is its drawn picture premultiplied, pixel for pixel and row
// span for row span, also for a run drawn in pieces of two fonts and for a bold or tiny one.
TEST_F(SdlTextTest, ATextureIsTheDrawnPicturePremultiplied) {
  struct Case {
    const char* text;
    bool bold;
    int size;
  };
  for (const Case& c : {Case{"Verbinden", false, 24}, Case{"Größe ∞ × WAVE", true, 40}, Case{"更新 - updating", false, 18},
                        Case{"i", false, 6}, Case{"Tj fi .", true, 120}}) {
    SCOPED_TRACE(c.text);
    engine::DrawTextRun run;
    run.text = c.text;
    run.bold = c.bold;
    const auto drawn = engine::SdlText::Rasterize(run, c.size);
    const auto texture = engine::SdlText::Texture(run, c.size);
    ASSERT_TRUE(drawn.has_value());
    ASSERT_TRUE(texture.has_value());
    const engine::SoftTexture expected = engine::SoftTexture::FromBitmap(*drawn);
    EXPECT_EQ(texture->width, expected.width);
    EXPECT_EQ(texture->height, expected.height);
    EXPECT_TRUE(texture->pixels == expected.pixels) << "premultiplied differently";
    ASSERT_EQ(texture->rows.size(), expected.rows.size());
    for (std::size_t y = 0; y < expected.rows.size(); ++y) {
      const auto &a = texture->rows[y], &b = expected.rows[y];
      EXPECT_TRUE(a.shown0 == b.shown0 && a.opaque0 == b.opaque0 && a.opaque1 == b.opaque1 && a.shown1 == b.shown1 && a.flat == b.flat) << y;
    }
  }
}
