// SVG pictures: rasterized at the size they are drawn at, sharp at that size, and a broken or
// unreadable document logs once and draws white instead of failing.
#include <gtest/gtest.h>

#include <cmath>
#include <atomic>
#include <fstream>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/render/DrawnScale.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RenderCache.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlRender.h"
#include "engine/sdl/SdlSvg.h"
#include "engine/sdl/SdlText.h"
#include "support/LoadedLibraries.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// 20 × 10: the left half red, the right half blue.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/><rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

bool Near(Color32 a, Color32 b, int tolerance = 8) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

// A quad from screen (x, y) of size w × h (y up) showing the whole texture.
DrawItem Quad(const std::string& texture, float x, float y, float w, float h) {
  DrawItem item;
  item.texture = texture;
  Color white = Color::White();
  item.vertices = {{{x, y}, white, {0, 1}}, {{x + w, y}, white, {1, 1}}, {{x + w, y + h}, white, {1, 0}}, {{x, y + h}, white, {0, 0}}};
  item.indices = {0, 1, 2, 2, 3, 0};
  return item;
}

class VectorPictureTest : public ::testing::Test {
protected:
  void SetUp() override { SdlRender::Install(); }
  void TearDown() override {
    StaticState::ResetAll();  // the pictures go before the renderer
    SdlRender::Shutdown();
  }
  std::string Write(const std::string& file, const std::string& text) {
    std::string path = folder.File(file);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  testsupport::TempDataFolder folder;
};

TEST_F(VectorPictureTest, RasterizedAtTheRequestedSizeWithItsColours) {
  std::string path = Write("halves.svg", kHalves);
  struct Case {
    int askW, askH, wantW, wantH;
  } cases[] = {{0, 0, 20, 10}, {40, 20, 40, 20}, {50, 0, 50, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.askW << " x " << c.askH);
    auto b = Textures::LoadSized(path, c.askW, c.askH);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, c.wantW);
    EXPECT_EQ(b->height, c.wantH);
    EXPECT_TRUE(Near(b->At(c.wantW / 4, c.wantH / 2), kRed));
    EXPECT_TRUE(Near(b->At(c.wantW * 3 / 4, c.wantH / 2), kBlue));
  }
  SpritePtr sprite = Textures::LoadSprite(path);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->textureSize, Vector2(20, 10));
}

// A sprite's size is read from the document without drawing it; it must be the size the
// rasterizer gives the picture at its own size, for every way a document can state its size.
TEST_F(VectorPictureTest, SpriteSizeIsThePicturesOwnRasterSize) {
  const std::string body = R"(<rect x="0" y="0" width="4" height="4" fill="#ff0000"/></svg>)";
  struct Case {
    const char* root;
    int wantW, wantH;
  } cases[] = {
      {R"(width="20" height="10" viewBox="0 0 20 10")", 20, 10},
      {R"(width="20px" height="10px")", 20, 10},
      {R"(width="20.2" height="9.5" viewBox="0 0 20 10")", 21, 10},
      {R"(width="10mm" height="1in")", 38, 96},
      {R"(width="12pt" height="1pc")", 16, 16},
      {R"(width="2cm" height="30")", 76, 30},
      {R"(viewBox="0 0 33 17")", 33, 17},
      {R"(viewBox="5,5,24.5,12")", 25, 12},
      // Sizes only drawing can tell (0: whatever the rasterizer makes of them).
      {R"(height="10" viewBox="0 0 20 40")", 0, 0},
      {R"(width="50%" height="10" viewBox="0 0 20 10")", 0, 0},
      {R"(width="3em" height="10")", 0, 0},
      {R"(width=" 20" height="10 ")", 0, 0},
  };
  int rasterized = 0;
  Textures::SetRasterizer([&rasterized](const std::vector<std::uint8_t>& svg, int w, int h, std::string_view name) {
    ++rasterized;
    return SdlSvg::Rasterize(svg, w, h, name);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    std::string path = Write("sized.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + c.root + ">" + body);
    auto drawn = Textures::LoadSized(path, 0, 0);
    rasterized = 0;
    SpritePtr sprite = Textures::LoadSprite(path);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->textureSize, Vector2(static_cast<float>(drawn->width), static_cast<float>(drawn->height)));
    if (c.wantW > 0) {
      EXPECT_EQ(sprite->textureSize, Vector2(static_cast<float>(c.wantW), static_cast<float>(c.wantH)));
      EXPECT_EQ(rasterized, 0) << "a stated size needs no drawing";
    }
  }
}

// The red/blue edge of this picture falls inside a pixel at every scale, so the raster blends one
// pixel column there. Drawn larger, the picture must be rasterized at the drawn size: a stretched
// raster at its own size would widen that column to the scale.
constexpr const char* kOffEdge =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10.3" height="10" fill="#ff0000"/><rect x="10.3" y="0" width="9.7" height="10" fill="#0000ff"/></svg>)";

TEST_F(VectorPictureTest, DrawnLargerStaysSharp) {
  std::string path = Write("edge.svg", kOffEdge);
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    DrawList list;
    list.items.push_back(Quad(path, 0, 0, 20.0f * static_cast<float>(scale), 10.0f * static_cast<float>(scale)));
    auto b = Offscreen::Render(list, 80, 40, Color::Black());
    ASSERT_TRUE(b.has_value());
    int red = 0, blue = 0, blended = 0;
    for (int x = 0; x < 20 * scale; ++x) {
      Color32 c = b->AtScreen(x, 2);
      (Near(c, kRed) ? red : Near(c, kBlue) ? blue : blended)++;
    }
    EXPECT_LE(blended, 1);
    EXPECT_GE(red, 10 * scale - 1);
    EXPECT_GE(blue, 9 * scale - 1);
    EXPECT_TRUE(Near(b->AtScreen(20 * scale + 1, 2), kBlack));
  }
}

TEST_F(VectorPictureTest, BrokenOrUnreadablePicturesLogOnceAndDrawWhite) {
  std::string broken = Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  std::string sizeless = Write("sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
  std::string missing = folder.File("missing.svg");
  for (const std::string& path : {broken, sizeless, missing}) {
    SCOPED_TRACE(path);
    LogCapture log;
    auto surface = Offscreen::Create(40, 20);
    ASSERT_NE(surface, nullptr);
    DrawList list;
    list.items.push_back(Quad(path, 0, 0, 20, 10));
    surface->Draw(list, Color::Black());
    surface->Draw(list, Color::Black());
    auto b = surface->ReadPixels();
    ASSERT_TRUE(b.has_value());
    EXPECT_TRUE(Near(b->AtScreen(5, 5), kWhite));
    EXPECT_EQ(log.Count("Cannot"), 1) << testing::PrintToString(log.Lines());
    EXPECT_EQ(Textures::LoadSprite(path), nullptr);
  }
}

// A new screen's vector pictures are made together on the drawing threads before its first
// picture, and its texts meanwhile: each picture at each drawn size once, the hidden ones not at
// all, and what drawing then shows is exactly what it shows when it makes them itself.
TEST_F(VectorPictureTest, PicturesMadeAheadTogetherDrawTheSameAndAreNotMadeAgain) {
  const std::string halves = Write("halves.svg", kHalves), edge = Write("edge.svg", kOffEdge);
  const std::string broken = Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  DrawList list;
  list.items.push_back(Quad(halves, 0, 0, 20, 10));
  list.items.push_back(Quad(halves, 30, 0, 40, 20));
  list.items.push_back(Quad(halves, 0, 30, 20, 10));  // the same picture at the same size
  list.items.push_back(Quad(edge, 0, 50, 60, 30));
  list.items.push_back(Quad(broken, 70, 50, 20, 10));
  DrawItem hidden = Quad(edge, 80, 0, 20, 10);  // masked away whole: drawing never makes it
  hidden.clipped = true;
  hidden.clip = Rect(80, 0, 0, 10);
  list.items.push_back(hidden);
  // Texts, which the main thread makes while the pictures are being made.
  for (auto [text, x, size] : {std::tuple{"Robot", 5.0f, 9.0f}, std::tuple{"Code", 40.0f, 12.4f}, std::tuple{"Robot", 60.0f, 9.2f}}) {
    DrawItem t;
    t.kind = DrawItemKind::Text;
    t.runs.push_back({.text = text, .font = "", .pixelSize = size, .color = Color::White(), .origin = {x, 88}});
    list.items.push_back(t);
  }

  auto drawn = [&list] {
    auto surface = Offscreen::Create(100, 90);
    EXPECT_NE(surface, nullptr);
    surface->Draw(list, Color::Black());
    return surface->ReadPixels();
  };
  RenderCache::Clear();
  const auto itself = drawn();
  ASSERT_TRUE(itself.has_value());

  std::atomic<int> rasterized{0};
  Textures::SetRasterizer([&rasterized](const std::vector<std::uint8_t>& svg, int w, int h, std::string_view name) {
    ++rasterized;
    return SdlSvg::Rasterize(svg, w, h, name);
  });
  int texts = 0;
  RenderCache::SetTextRasterizer([&texts](const DrawTextRun& run, int pixelSize) {
    ++texts;
    return SdlText::Texture(run, pixelSize);
  });
  RenderCache::Clear();
  LogCapture log;
  RenderCache::PrepareVectors(list, [&list] { SoftRenderer::PrepareTexts(list); });
  EXPECT_EQ(rasterized.load(), 4) << "halves at two sizes, the edge, the broken one";
  EXPECT_EQ(texts, 2) << "both robots at 9 pixels, the code at 12";
  RenderCache::PrepareVectors(list);
  EXPECT_EQ(rasterized.load(), 4) << "nothing made twice";
  const auto ahead = drawn();
  EXPECT_EQ(rasterized.load(), 4) << "drawing found every picture made";
  EXPECT_EQ(texts, 2) << "and every text";
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->rgba, itself->rgba);
  EXPECT_EQ(log.Count("Cannot"), 1) << testing::PrintToString(log.Lines());
}

TEST_F(VectorPictureTest, WithoutARasterizerNothingIsLoaded) {
  std::string path = Write("halves.svg", kHalves);
  Textures::SetRasterizer(nullptr);
  LogCapture log;
  EXPECT_EQ(Textures::Load(path), nullptr);
  EXPECT_EQ(log.Count("Cannot draw vector picture"), 1);
}

TEST(RasterScale, RoundsUpToQuarterSteps) {
  struct Case {
    float drawn, want;
  } cases[] = {{1, 1}, {2, 2}, {1.01f, 1.25f}, {0.3f, 0.5f}, {0.01f, 0.25f}, {100, 16}, {0, 1}, {-2, 1}, {NAN, 1}, {INFINITY, 1}};
  for (const Case& c : cases) EXPECT_EQ(Textures::RasterScale(c.drawn), c.want) << c.drawn;
}

// The scale a picture is drawn at, from the item's geometry.
TEST(DrawnScale, FollowsTheGeometry) {
  Vector2 size{20, 10};
  // Stretched: the long side sets the scale.
  EXPECT_FLOAT_EQ(DrawnScale(Quad("", 0, 0, 60, 20).vertices, Quad("", 0, 0, 60, 20).indices, size), 3);
  // Turned by 90 degrees: the same 2× picture.
  DrawItem turned = Quad("", 0, 0, 20, 40);
  for (DrawVertex& v : turned.vertices) v.uv = {v.uv.y, 1 - v.uv.x};
  EXPECT_NEAR(DrawnScale(turned.vertices, turned.indices, size), 2, 1e-4);
  // Nine-slice at scale 2 with a stretched middle: the corners decide.
  DrawItem sliced;
  const float xs[] = {0, 8, 200, 208}, ys[] = {0, 8, 100, 108}, us[] = {0, 0.2f, 0.8f, 1}, vs[] = {1, 0.6f, 0.4f, 0};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) sliced.vertices.push_back({{xs[i], ys[j]}, Color::White(), {us[i], vs[j]}});
  for (std::uint32_t j = 0; j < 3; ++j)
    for (std::uint32_t i = 0; i < 3; ++i) {
      std::uint32_t a = j * 4 + i;
      sliced.indices.insert(sliced.indices.end(), {a, a + 1, a + 5, a + 5, a + 4, a});
    }
  EXPECT_NEAR(DrawnScale(sliced.vertices, sliced.indices, size), 2, 1e-4);
  // No texture area, or indices out of range: scale 1.
  DrawItem flat = Quad("", 0, 0, 20, 10);
  for (DrawVertex& v : flat.vertices) v.uv = {0.5f, 0.5f};
  EXPECT_EQ(DrawnScale(flat.vertices, flat.indices, size), 1);
  EXPECT_EQ(DrawnScale(flat.vertices, {7, 8, 9}, size), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Read before any test runs: what the program loads at start.
const bool kSvgLibraryAtStart = testsupport::LibraryLoaded("libSDL2_image");

// SDL_image (with the picture libraries it brings) is not loaded with the program, only for the
// first vector picture.
TEST(VectorLoader, IsOpenedForTheFirstPictureNotAtStart) {
  EXPECT_FALSE(kSvgLibraryAtStart);
  const std::string doc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#ff0000"/></svg>)";
  std::optional<Bitmap> picture = SdlSvg::Rasterize({doc.begin(), doc.end()}, 4, 4, "square");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(2, 2), (Color32{255, 0, 0, 255}));
  EXPECT_TRUE(testsupport::LibraryLoaded("libSDL2_image"));
}

// Whether `b` is `a` up to antialiased edges drawn less than a pixel apart: each of b's pixels
// (premultiplied: the colour under a clear pixel is never seen) lies, channel by channel, within
// what a's pixel and its eight neighbours span, give or take one of the loader's five samples down
// a pixel (an edge that lies on a sample falls either way); and no row's summed opacity differs by
// more than such a sample's share of a whole row. A row out of place, missing or doubled fails.
testing::AssertionResult SameUpToEdges(const Bitmap& a, const Bitmap& b) {
  if (a.width != b.width || a.height != b.height || a.empty()) return testing::AssertionFailure() << "sizes differ";
  const SoftTexture x = SoftTexture::FromBitmap(a), y = SoftTexture::FromBitmap(b);
  const int w = a.width, h = a.height;
  constexpr int kSample = 255 / 5 + 2;
  auto channel = [w](const SoftTexture& t, int px, int py, int shift) {
    return static_cast<int>((t.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)] >> shift) & 0xffu);
  };
  for (int py = 0; py < h; ++py) {
    long long rowApart = 0;
    for (int px = 0; px < w; ++px) {
      rowApart += channel(x, px, py, 24) - channel(y, px, py, 24);
      int low[4] = {255, 255, 255, 255}, high[4] = {0, 0, 0, 0};
      for (int ny = std::max(0, py - 1); ny <= std::min(h - 1, py + 1); ++ny)
        for (int nx = std::max(0, px - 1); nx <= std::min(w - 1, px + 1); ++nx)
          for (int c = 0; c < 4; ++c) {
            low[c] = std::min(low[c], channel(x, nx, ny, c * 8));
            high[c] = std::max(high[c], channel(x, nx, ny, c * 8));
          }
      for (int c = 0; c < 4; ++c)
        if (const int v = channel(y, px, py, c * 8); v < low[c] - kSample || v > high[c] + kSample)
          return testing::AssertionFailure() << "pixel " << px << ", " << py << " channel " << c << " is " << v << ", around it " << low[c] << " to " << high[c];
    }
    if (std::abs(static_cast<double>(rowApart)) > (kSample + 2) * w) return testing::AssertionFailure() << "row " << py << " covers " << rowApart / 255 << " pixels more or less";
  }
  return testing::AssertionSuccess();
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A large picture drawn in bands of rows is the picture drawn whole: shipped pictures (the hub's
// large ones, curves, round joins, long slanted edges, opacity) at a size that cuts their shapes
// between bands, and documents whose root cannot be narrowed (drawn whole). Drawn straight into
// drawing's picture, it is the same.
TEST(VectorBands, DrawTheSamePictureAsWhole) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> documents;
  for (const char* sprite : {"robot_search", "robot", "spinner", "rounded_panel", "action_blink", "course_arrow", "reporter_boolean", "color_wheel"}) {
    auto bytes = Storage::ReadBytes(Storage::ShippedFile(std::string("sprites/") + sprite + ".svg"));
    ASSERT_TRUE(bytes) << sprite;
    documents.emplace_back(sprite, *bytes);
  }
  constexpr const char* kRings = R"(<circle cx="50" cy="40" r="30" fill="none" stroke="#01A37C" stroke-width="9"/>)"
                                 R"(<ellipse cx="50" cy="70" rx="40" ry="6" fill="#283E5E" opacity="0.4"/></svg>)";
  for (std::string root : {
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80" viewBox="-10 5 200 160">)",  // box offset and scaled
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80">)",                         // no box
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="30mm" height="24mm" viewBox="0 0 100 80">)",  // other units
           R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 80">)",                            // no size: drawn whole
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80" viewBox="0 0 100 100">)",   // box of another shape
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80" preserveAspectRatio="none">)",
       })
    documents.emplace_back(root, Bytes(root + kRings));
  for (const auto& [name, svg] : documents) {
    SCOPED_TRACE(name);
    // As the cache asks: the picture's own size at one scale, rounded up.
    const auto own = SdlSvg::Size(svg).value_or(std::make_pair(100, 80));
    const float scale = 333.0f / static_cast<float>(own.first);
    const int width = static_cast<int>(std::ceil(static_cast<float>(own.first) * scale));
    const int height = static_cast<int>(std::ceil(static_cast<float>(own.second) * scale));
    std::optional<Bitmap> whole = SdlSvg::RasterizeInBands(svg, width, height, name, 1);
    ASSERT_TRUE(whole);
    for (int bands : {0, 3}) {
      SCOPED_TRACE(bands);
      std::optional<Bitmap> banded = SdlSvg::RasterizeInBands(svg, width, height, name, bands);
      ASSERT_TRUE(banded);
      // The loader's edges gather a fraction of a pixel of error down a long edge; a band starts
      // its edges afresh, so edges may lie that much apart.
      EXPECT_TRUE(SameUpToEdges(*whole, *banded));
    }
    // Drawn straight into drawing's picture: exactly the banded drawing, converted.
    std::optional<SoftTexture> straight = SdlSvg::RasterizeTexture(svg, width, height, name);
    ASSERT_TRUE(straight);
    const SoftTexture converted = SoftTexture::FromBitmap(*SdlSvg::RasterizeInBands(svg, width, height, name, 0));
    EXPECT_EQ(straight->width, converted.width);
    EXPECT_EQ(straight->height, converted.height);
    EXPECT_TRUE(straight->pixels == converted.pixels);
    ASSERT_EQ(straight->rows.size(), converted.rows.size());
    for (std::size_t y = 0; y < converted.rows.size(); ++y) {
      const auto &a = straight->rows[y], &c = converted.rows[y];
      EXPECT_TRUE(a.shown0 == c.shown0 && a.shown1 == c.shown1 && a.opaque0 == c.opaque0 && a.opaque1 == c.opaque1 && a.flat == c.flat) << "row " << y;
    }
  }
  LogCapture log;
  EXPECT_FALSE(SdlSvg::RasterizeTexture(Bytes("<svg"), 40, 40, "broken"));
  EXPECT_EQ(log.Count("Cannot draw vector picture broken"), 1);
}

}  // namespace
}  // namespace engine
