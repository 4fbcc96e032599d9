// The app's own sprites through the real SVG rasterizer: each one gives pixels at the size asked
// for, a few keep the geometry other screens rely on, and a contact sheet of all of them on the
// light and the navy background, at about 9 mm (160 dpi) and at twice that, is drawn offscreen.
// With ROBOKIT_SCREENSHOT_DIR set, the sheets are written there to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlRender.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "ui/drawing/UiSprites.h"
#include "ui/WidgetKit.h"

namespace {

nlohmann::json ShippedJson(const char* file) {
  auto text = engine::Storage::ReadText(engine::Storage::ShippedFile(file));
  EXPECT_TRUE(text.has_value()) << file;
  return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
}

engine::Color32 Hex(const std::string& hex) {
  auto byte = [&](int i) { return static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)); };
  return {byte(1), byte(3), byte(5), 255};
}

bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 6) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

constexpr engine::Color32 kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0};

class SpriteSheet : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::SdlRender::Install();
    UiSprites::Reload();
  }
  void TearDown() override {
    WidgetTest::TearDown();  // the pictures go before the renderer
    engine::SdlRender::Shutdown();
  }
  static std::shared_ptr<const engine::Bitmap> Raster(const char* name, int w, int h) {
    return engine::Textures::LoadSized(UiSprites::Get(name)->texture, w, h);
  }
};

TEST_F(SpriteSheet, EverySpriteRasterizesAtItsSizeWithPixelsInIt) {
  engine::LogCapture log;
  const nlohmann::json index = ShippedJson("sprites/index.json");
  for (const auto& [name, entry] : index.items()) {
    SCOPED_TRACE(name);
    const int w = entry["width"].get<int>(), h = entry["height"].get<int>();
    for (int scale : {1, 2}) {
      auto b = Raster(name.c_str(), w * scale, h * scale);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->width, w * scale);
      EXPECT_EQ(b->height, h * scale);
      int visible = 0;  // the shadow and the glow are faint by design
      for (std::size_t i = 3; i < b->rgba.size(); i += 4) visible += b->rgba[i] >= 8;
      EXPECT_GT(visible, w * h * scale * scale / 50);
    }
  }
  EXPECT_FALSE(log.ContainsPrefix("Cannot")) << testing::PrintToString(log.Lines());
}

TEST_F(SpriteSheet, PicturesKeepTheGeometryAndColoursScreensRelyOn) {
  const nlohmann::json palette = ShippedJson("sprites/palette.json");
  // Module bricks wear their kind's colour.
  auto motor = Raster("module_motor", 128, 128);
  ASSERT_NE(motor, nullptr);
  EXPECT_TRUE(Near(motor->At(14, 60), Hex(palette["kinds"]["motion"])));
  auto meteo = Raster("module_meteo", 128, 128);
  ASSERT_NE(meteo, nullptr);
  EXPECT_TRUE(Near(meteo->At(14, 60), Hex(palette["kinds"]["sensors"])));
  // The battery's level bar lies inside the shell's hollow: where the bar is, the shell is clear.
  auto shell = Raster("battery_shell", 256, 128), level = Raster("battery_level", 256, 128);
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(level, nullptr);
  for (int x : {40, 116, 192}) {
    EXPECT_TRUE(Near(level->At(x, 64), kWhite)) << x;
    EXPECT_TRUE(Near(shell->At(x, 64), kClear, 0)) << x;
    EXPECT_TRUE(Near(shell->At(x, 24), kWhite)) << x;  // the shell's top edge
  }
  EXPECT_TRUE(Near(level->At(30, 64), kClear, 0));
  EXPECT_TRUE(Near(shell->At(234, 64), kWhite));  // the tip
  // The round button shape fills its circle and leaves the corners clear.
  auto circle = Raster("circle", 64, 64);
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(Near(circle->At(32, 32), kWhite));
  EXPECT_TRUE(Near(circle->At(1, 1), kClear, 0));
  // Nine-slice corners: the shape reaches the edge at the border's end and not in the corner.
  for (const char* name : {"button", "card", "pill", "rounded_panel", "slider_track", "toggle_background"}) {
    SCOPED_TRACE(name);
    auto sprite = UiSprites::Get(name);
    auto b = Raster(name, static_cast<int>(sprite->rect.width), static_cast<int>(sprite->rect.height));
    ASSERT_NE(b, nullptr);
    const int border = static_cast<int>(sprite->border.x);
    EXPECT_TRUE(Near(b->At(0, 0), kClear, 40));
    EXPECT_TRUE(Near(b->At(border, 0), kWhite, 20));
    EXPECT_TRUE(Near(b->At(0, border), kWhite, 20));
  }
}

// A rectangle hung from its parent's top-left corner at (x, y) pixels (y down), with an image of
// `sprite` (none: plain colour), sliced when the sprite has borders and `sliced` is asked for.
engine::RectTransform* Cell(const std::string& name, engine::GameObject* parent, float x, float y, engine::Vector2 size,
                            const char* sprite, engine::Color color, bool sliced = false) {
  auto* o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* r = engine::RectOf(o);
  r->SetAnchors({0, 1}, {0, 1});
  r->SetPivot({0, 1});
  r->SetAnchoredPosition({x, -y});
  r->SetSizeDelta(size);
  auto* image = o->AddComponent<engine::Image>();
  if (sprite) image->SetSprite(UiSprites::Get(sprite));
  image->SetColor(color);
  if (sliced) image->SetType(engine::ImageType::Sliced);
  return r;
}

const engine::Color kLight = engine::Color32{0xEE, 0xF5, 0xFA, 255}.ToColor(), kNavy = engine::Color32{0x28, 0x3E, 0x5E, 255}.ToColor();

struct SheetLayout {
  float cell, width, pitch, band, height;
  int columns;
  SheetLayout(float cell_, float width_, std::size_t count) : cell(cell_), width(width_), pitch(cell_ + 16) {
    columns = static_cast<int>((width - 16) / pitch);
    band = static_cast<float>((static_cast<int>(count) + columns - 1) / columns) * pitch + 16;
    height = 2 * band + cell + 32;
  }
};

// Every sprite, `cell` pixels on its long side, on a light and on a navy band; below them the
// nine-slice shapes stretched and the stacked pictures (navy, so that white shapes show).
engine::GameObject* BuildSheet(engine::GameObject* canvas, const std::vector<std::string>& names, const SheetLayout& l) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Sheet", canvas);
  engine::RectOf(root)->SetSizeDelta({l.width, l.height});
  for (int half = 0; half < 2; ++half) {
    auto* band = Cell("Band", root, 0, l.band * static_cast<float>(half), {l.width, l.band}, nullptr, half ? kNavy : kLight);
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto sprite = UiSprites::Get(names[i]);
      const float w = sprite->rect.width, h = sprite->rect.height, k = l.cell / std::max(w, h);
      const int column = static_cast<int>(i) % l.columns, row = static_cast<int>(i) / l.columns;
      Cell(names[i], band->gameObject(), 16 + l.pitch * static_cast<float>(column), 16 + l.pitch * static_cast<float>(row),
           {w * k, h * k}, names[i].c_str(), engine::Color::White());
    }
  }
  auto* strip = Cell("Slices", root, 0, 2 * l.band, {l.width, l.cell + 32}, nullptr, kLight);
  float x = 16;
  for (const char* name : {"shadow", "card", "button", "pill", "rounded_panel", "toggle_background", "slider_track"}) {
    Cell(name, strip->gameObject(), x, 16, {l.cell * 2.5f, l.cell}, name, std::string(name) == "shadow" ? engine::Color::White() : kNavy,
         true);
    x += l.cell * 2.5f + 16;
  }
  // Pictures meant to be stacked: the speaker with its waves, the battery 60 % charged.
  const engine::Vector2 square{l.cell, l.cell}, battery{l.cell, l.cell / 2};
  for (const char* name : {"speaker", "speaker_wave_1", "speaker_wave_2", "speaker_wave_3"})
    Cell(name, strip->gameObject(), x, 16, square, name, kNavy);
  x += l.cell + 16;
  Cell("battery_shell", strip->gameObject(), x, 16 + l.cell / 4, battery, "battery_shell", kNavy);
  auto* level = Cell("battery_level", strip->gameObject(), x, 16 + l.cell / 4, battery, "battery_level", {0.004f, 0.64f, 0.49f, 1});
  auto* image = level->gameObject()->GetComponent<engine::Image>();
  image->SetType(engine::ImageType::Filled);
  image->SetFillMethod(engine::FillMethod::Horizontal);
  image->SetFillAmount((18 + 0.6f * 80) / 128);  // the bar spans x 18..98 of the 128 wide canvas
  return root;
}

TEST_F(SpriteSheet, ContactSheetOnLightAndNavy) {
  std::vector<std::string> names;
  const nlohmann::json index = ShippedJson("sprites/index.json");
  for (const auto& [name, entry] : index.items()) names.push_back(name);
  const engine::Color32 lightKind = Hex(ShippedJson("sprites/palette.json")["kinds"]["light"]);
  // 9 mm at 160 dpi is 57 pixels; twice that shows the detail a sharper screen gets.
  for (float cell : {57.0f, 114.0f}) {
    SCOPED_TRACE(cell);
    const SheetLayout layout(cell, 20 * cell + 160, names.size());
    engine::ScreenInfo::SetSize(static_cast<int>(layout.width), static_cast<int>(layout.height));
    engine::GameObject* sheet = BuildSheet(canvasObject, names, layout);
    Step();
    engine::LogCapture log;
    auto picture = engine::Offscreen::RenderCanvas(*canvas, engine::Color::Black());
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, static_cast<int>(layout.width));
    if (const char* dir = std::getenv("ROBOKIT_SCREENSHOT_DIR"))
      engine::ImageCodec::SaveImage(std::string(dir) + "/sprites-" + std::to_string(static_cast<int>(cell)) + ".png", *picture);
    EXPECT_FALSE(log.ContainsPrefix("Cannot")) << testing::PrintToString(log.Lines());
    // The first cell of each band is action_blink, its rounded square in the light kind's colour;
    // the bands' own colours show between the cells.
    for (int band = 0; band < 2; ++band) {
      const int top = band * static_cast<int>(layout.band);
      EXPECT_TRUE(Near(picture->At(16 + static_cast<int>(cell * 0.12f), top + 16 + static_cast<int>(cell / 2)), lightKind)) << band;
      EXPECT_TRUE(Near(picture->At(8, top + 8), engine::Color32::From(band ? kNavy : kLight), 2)) << band;
    }
    sheet->SetActive(false);
  }
}

}  // namespace
