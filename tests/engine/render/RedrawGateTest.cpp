// The redraw gate lets a frame through exactly when something drawn changed: every kind of change
// a screen makes redraws once, and a frame at rest draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/render/Offscreen.h"
#include "engine/render/RedrawGate.h"
#include "engine/render/Textures.h"
#include "engine/routine/Tween.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"

namespace engine {
namespace {

using testing::UiTest;

class RedrawGateTest : public UiTest {
protected:
  void TearDown() override {
    Textures::Reset();
    UiTest::TearDown();
  }
  // Runs one frame; true when the gate lets it be drawn.
  bool Frame() {
    Step();
    UiSystem::BuildDrawList(list);
    return gate.Take(list, Color::Black(), 800, 600);
  }
  // Frames drawn out of `frames`.
  int Drawn(int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) n += Frame() ? 1 : 0;
    return n;
  }
  RedrawGate gate;
  DrawList list;
};

TEST_F(RedrawGateTest, EachVisibleChangeRedrawsOnceAndRestDrawsNothing) {
  Image* image = Box("Image", canvasObject, {-100, 0}, {100, 100})->GetComponent<Image>();
  GameObject* other = Box("Other", canvasObject, {100, 0}, {50, 50});
  auto* group = other->AddComponent<CanvasGroup>();
  Text* text = Rect("Label", {0, 200}, {300, 40})->gameObject()->AddComponent<Text>();
  text->SetText("a");
  Textures::Register("test/picture", Bitmap(4, 4, {255, 0, 0, 255}));
  SpritePtr sprite = Textures::LoadSprite("test/picture");
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Drawn(5), 0);
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"colour", [&] { image->SetColor({0.5f, 0.5f, 1, 1}); }},
      {"text", [&] { text->SetText("b"); }},
      {"sprite", [&] { image->SetSprite(sprite); }},
      {"position", [&] { image->rectTransform()->SetAnchoredPosition({-99, 0}); }},
      {"deactivated", [&] { other->SetActive(false); }},
      {"activated", [&] { other->SetActive(true); }},
      {"group alpha", [&] { group->SetAlpha(0.5f); }},
      {"picture registered again", [&] { Textures::Register("test/picture", Bitmap(4, 4, {0, 255, 0, 255})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(Frame());
    EXPECT_EQ(Drawn(3), 0);
  }
  // Setting what is already there is no change.
  image->SetColor({0.5f, 0.5f, 1, 1});
  text->SetText("b");
  EXPECT_EQ(Drawn(3), 0);
}

// What a mask hides entirely (a page slid out of its viewport) is left out of the list, so its
// changes draw nothing; one that reaches into the mask is drawn.
TEST_F(RedrawGateTest, AGraphicWhollyOutsideItsMaskIsNotDrawnNorCounted) {
  GameObject* viewport = Box("Viewport", canvasObject, {0, 0}, {200, 200});
  viewport->AddComponent<RectMask>();
  Image* away = Box("Away", viewport, {400, 0}, {100, 100})->GetComponent<Image>();
  Image* edge = Box("Edge", viewport, {140, 0}, {100, 100})->GetComponent<Image>();
  ASSERT_TRUE(Frame());
  away->SetColor({1, 0, 0, 1});
  EXPECT_EQ(Drawn(2), 0);
  edge->SetColor({0, 1, 0, 1});
  EXPECT_TRUE(Frame());
  away->rectTransform()->SetAnchoredPosition({0, 0});  // slid back in: drawn again
  EXPECT_TRUE(Frame());
  away->SetColor({0, 0, 1, 1});
  EXPECT_TRUE(Frame());
}

TEST_F(RedrawGateTest, ATweenRedrawsEveryStepThenStops) {
  GameObject* box = Box("Moving", canvasObject, {0, 0}, {50, 50});
  ASSERT_TRUE(Frame());
  TweenDef def;
  def.duration = 10 * testsupport::kFrameSeconds;
  Tweens::MoveLocal(box, {100, 0, 0}, def);
  EXPECT_GE(Drawn(10), 9);
  Drawn(2);  // the last step lands
  EXPECT_EQ(Drawn(5), 0);
}

TEST_F(RedrawGateTest, TheCaretBlinkRedrawsOnlyWhenItShowsOrHides) {
  GameObject* o = Box("Field", canvasObject, {0, 0}, {300, 40});
  auto* field = o->AddComponent<InputField>();
  auto* label = Rect("Text", o, {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
  label->raycastTarget = false;
  field->textComponent = label;
  field->caretBlinkRate = 1;  // on for half a second, off for half a second
  ASSERT_TRUE(Frame());
  Tap({400, 300});
  ASSERT_TRUE(field->isFocused());
  Drawn(16);  // the field's selection tint fades in over a few frames
  // Two seconds of frames: the caret hides and shows four times; nothing else moves.
  int drawn = Drawn(128);
  EXPECT_GE(drawn, 4);
  EXPECT_LE(drawn, 5);
}

TEST(RedrawGate, SurfaceClearColourAndInvalidateRedraw) {
  RedrawGate gate;
  DrawList list;
  DrawItem item;
  item.vertices = {{{0, 0}, Color::White(), {0, 0}}, {{1, 0}, Color::White(), {1, 0}}, {{0, 1}, Color::White(), {0, 1}}};
  item.indices = {0, 1, 2};
  list.items.push_back(item);
  auto take = [&](Color clear, int w, int h) {
    DrawList copy = list;
    return gate.Take(copy, clear, w, h);
  };
  EXPECT_TRUE(take(Color::Black(), 10, 10));
  EXPECT_FALSE(take(Color::Black(), 10, 10));
  EXPECT_TRUE(take(Color::White(), 10, 10));
  EXPECT_TRUE(take(Color::White(), 20, 10));
  gate.Invalidate();
  EXPECT_TRUE(take(Color::White(), 20, 10));
  // A broken value equals itself: it does not redraw every frame.
  list.items[0].vertices[0].position.x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(take(Color::White(), 20, 10));
  EXPECT_FALSE(take(Color::White(), 20, 10));
  EXPECT_EQ(gate.current().items.size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A surface that keeps the last frame and redraws only the gate's damage ends up with the very
// pixels of a full drawing, whatever changed; and a small change damages a small part.
class DamageTest : public RedrawGateTest {
protected:
  void SetUp() override {
    RedrawGateTest::SetUp();
    SdlRender::Install();
  }
  void TearDown() override {
    SdlRender::Shutdown();
    RedrawGateTest::TearDown();
  }
  // Whether `kept` shows the very pixels of a full drawing of what the gate shows.
  bool AsAFullDrawing(FrameRenderer& kept) {
    auto full = Offscreen::Render(gate.current(), 800, 600, Color::Black());
    auto mine = kept.ReadPixels();
    return full && mine && full->rgba == mine->rgba;
  }
};

TEST_F(DamageTest, RedrawingTheDamageAloneMatchesAFullDrawing) {
  Image* backdrop = Box("Backdrop", canvasObject, {0, 0}, {800, 600})->GetComponent<Image>();
  backdrop->SetColor({0.1f, 0.2f, 0.3f, 1});
  Image* image = Box("Image", canvasObject, {-100, 0}, {100, 100})->GetComponent<Image>();
  GameObject* other = Box("Other", canvasObject, {100, 0}, {50, 50});
  other->GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
  Text* text = Rect("Label", {0, 200}, {300, 40})->gameObject()->AddComponent<Text>();
  text->SetText("Wide text");
  text->SetFontSize(28);
  GameObject* clipped = Box("Viewport", canvasObject, {-250, -200}, {100, 100});
  clipped->AddComponent<RectMask>();
  Image* inside = Box("Inside", clipped, {30, 30}, {100, 100})->GetComponent<Image>();
  auto kept = Offscreen::Create(800, 600);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(gate.damage(), engine::Rect(0, 0, 800, 600)) << "the first frame is drawn whole";
  kept->DrawDamaged(gate.current(), Color::Black(), gate.damage());
  struct Case {
    const char* what;
    std::function<void()> change;
    float maxShare;  // of the surface the damage may cover
  } cases[] = {
      {"colour", [&] { image->SetColor({0.5f, 0.5f, 1, 1}); }, 0.05f},
      {"moved", [&] { image->rectTransform()->SetAnchoredPosition({-60, 20}); }, 0.05f},
      {"shorter text", [&] { text->SetText("Wi"); }, 0.1f},
      {"hidden", [&] { other->SetActive(false); }, 0.05f},
      {"shown", [&] { other->SetActive(true); }, 0.05f},
      {"moved inside a mask", [&] { inside->rectTransform()->SetAnchoredPosition({-20, 10}); }, 0.05f},
      {"two apart", [&] {
         image->SetColor({0, 1, 0, 1});
         inside->SetColor({1, 1, 0, 1});
       }, 0.5f},
      {"added on top", [&] { Box("New", canvasObject, {300, 250}, {20, 20}); }, 0.01f},
      {"backdrop", [&] { backdrop->SetColor({0.3f, 0.2f, 0.1f, 1}); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    ASSERT_TRUE(Frame());
    const engine::Rect d = gate.damage();
    EXPECT_LE(d.width * d.height, c.maxShare * 800 * 600);
    kept->DrawDamaged(gate.current(), Color::Black(), d);
    EXPECT_TRUE(AsAFullDrawing(*kept));
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Drawn a tile at a time, a screen gives the pixels of one full drawing: every item that reaches
// into a tile is drawn there, whatever it is (large italic text whose glyphs reach past its box,
// turned text, a picture, a see-through box, a circle, an item in a mask, one off the surface),
// even where only an edge of its box reaches into a tile.
TEST_F(DamageTest, DrawingInTilesMatchesAFullDrawing) {
  Textures::Register("test/dots", [] {
    Bitmap b(6, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) b.Set(x, y, (x * y) % 3 ? Color32{255, 200, 0, 255} : Color32{0, 0, 0, 0});
    return b;
  }());
  Box("Backdrop", canvasObject, {0, 0}, {800, 600})->GetComponent<Image>()->SetColor({0.2f, 0.3f, 0.4f, 1});
  Box("Picture", canvasObject, {-231.3f, 97.6f}, {90.5f, 61})->GetComponent<Image>()->SetSprite(Textures::LoadSprite("test/dots"));
  // Boxes whose edges reach a pixel and a half into the next tile (tiles of 37 × 41 from the corner).
  Box("SeeThrough", canvasObject, {-193.25f, 14.75f}, {33.5f, 29.5f})->GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
  Box("Before", canvasObject, {-126.25f, 83.75f}, {32.5f, 32.5f})->GetComponent<Image>()->SetColor({0.9f, 0.9f, 1, 1});
  for (int k = 0; k < 3; ++k) {
    Text* text = Rect("Text", {-150.0f + 170 * k, -180.5f + 23 * k}, {160, 50})->gameObject()->AddComponent<Text>();
    text->SetText("Wjg fy");
    text->SetFontSize(44);
    text->SetItalic(k != 1);
    if (k == 2) text->rectTransform()->SetLocalEulerZ(31);
  }
  GameObject* view = Box("View", canvasObject, {210, 160}, {100, 90});
  view->AddComponent<RectMask>();
  Box("Inside", view, {40, 30}, {100, 100})->GetComponent<Image>()->SetColor({0, 1, 0, 1});
  Box("Beyond", canvasObject, {500, 0}, {80, 80});
  ASSERT_TRUE(Frame());
  auto tiled = Offscreen::Create(800, 600);
  for (int y = 0; y < 600; y += 41)
    for (int x = 0; x < 800; x += 37) tiled->DrawDamaged(gate.current(), Color::Black(), engine::Rect(static_cast<float>(x), static_cast<float>(y), 37, 41));
  EXPECT_TRUE(AsAFullDrawing(*tiled));
}

// What moves under an opaque plain bar that is drawn alike in both frames, with everything after
// it, cannot show: the damage leaves the bar's rows out, and the picture stays a full drawing's.
// A see-through bar, a bar narrower than the change, a change on the bar (its label) or over it
// (an item drawn after it) leave the damage as it was.
TEST_F(DamageTest, WhatMovesUnderAnOpaqueBarIsNotDrawnAgain) {
  Box("Backdrop", canvasObject, {0, 0}, {800, 600})->GetComponent<Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});
  GameObject* mover = Box("Mover", canvasObject, {-100, -230}, {120, 100});  // pixels 20 .. 120 up, half under the bar
  mover->GetComponent<Image>()->SetColor({0.9f, 0.4f, 0.1f, 1});
  GameObject* bar = Box("Bar", canvasObject, {0, -260}, {800, 80});  // pixels 0 .. 80 up, the whole width
  Text* label = Rect("Label", bar, {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
  label->SetText("Bar");
  label->SetFontSize(24);
  auto kept = Offscreen::Create(800, 600);
  ASSERT_TRUE(Frame());
  kept->DrawDamaged(gate.current(), Color::Black(), gate.damage());
  struct Case {
    const char* what;
    Color bar;
    float barWidth;
    std::function<void()> also;
    bool leftOut;  // the bar's rows left out of the damage
  } cases[] = {
      {"an opaque bar", {1, 1, 1, 1}, 800, {}, true},
      {"a see-through bar", {1, 1, 1, 0.9f}, 800, {}, false},
      {"a bar narrower than the change", {1, 1, 1, 1}, 100, {}, false},
      {"the bar's label changed", {1, 1, 1, 1}, 800, [&] { label->SetText(label->text() + "!"); }, false},
      {"an item over the bar", {1, 1, 1, 1}, 800, [&] { mover->SetAsLastSibling(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->GetComponent<Image>()->SetColor(c.bar);
    bar->GetComponent<RectTransform>()->SetSizeDelta({c.barWidth, 80});
    if (Frame()) kept->DrawDamaged(gate.current(), Color::Black(), gate.damage());
    RectTransform* r = mover->GetComponent<RectTransform>();
    r->SetAnchoredPosition(r->anchoredPosition() + Vector2{13.3f, 7.6f});
    if (c.also) c.also();
    ASSERT_TRUE(Frame());
    const engine::Rect d = gate.damage();
    EXPECT_GT(d.height, 0);
    EXPECT_EQ(d.yMin() >= 80, c.leftOut) << "damage from " << d.yMin();
    kept->DrawDamaged(gate.current(), Color::Black(), d);
    EXPECT_TRUE(AsAFullDrawing(*kept));
    mover->SetSiblingIndex(1);
  }
}

// A content slid under its mask by whole pixels: the gate moves the pixels already drawn and has
// only the strip that came into view drawn, plus what did not move with the content (an item
// inside the mask that stays, one on top, one that changed as it slid); the picture is exactly a
// full drawing's. A slide by part of a pixel, or so far that nothing drawn stays in view, is drawn.
TEST_F(DamageTest, AContentSlidUnderItsMaskMovesItsPixelsAndDrawsTheRestAsAFullDrawing) {
  Textures::Register("test/checker", [] {
    Bitmap b(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) b.Set(x, y, (x + y) % 2 ? Color32{255, 255, 0, 255} : Color32{0, 0, 255, 255});
    return b;
  }());
  Box("Backdrop", canvasObject, {0, 0}, {800, 600})->GetComponent<Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});
  GameObject* view = Box("View", canvasObject, {-40, 10}, {500, 400});
  view->GetComponent<Image>()->SetColor({0.9f, 0.9f, 0.8f, 1});  // plain: moving keeps it
  view->AddComponent<RectMask>();
  RectTransform* content = Rect("Content", view, {0, 0}, {10, 10});
  Image* changing = nullptr;
  for (int k = 0; k < 40; ++k) {
    const Vector2 at{static_cast<float>((k % 8) * 90 - 330) + 0.3f, static_cast<float>((k / 8) * 110 - 230) + 0.6f};
    Image* block = Box("Block", content->gameObject(), at, {70.5f, 50})->GetComponent<Image>();
    block->SetColor({(k % 3) / 2.0f, (k % 5) / 4.0f, 0.5f, k % 4 ? 1.0f : 0.6f});
    if (k % 7 == 0) block->SetSprite(Textures::LoadSprite("test/checker"));
    Text* label = Rect("Label", block->gameObject(), {0, 0}, {70, 30})->gameObject()->AddComponent<Text>();
    label->SetText("Go " + std::to_string(k));
    label->SetFontSize(17);
    if (k == 20) changing = block;
  }
  Box("Staying", view, {150, -120}, {60, 40})->GetComponent<Image>()->SetColor({1, 0, 1, 0.7f});
  Box("OnTop", canvasObject, {-200, 150}, {120, 80})->GetComponent<Image>()->SetColor({0, 1, 0, 1});
  auto kept = Offscreen::Create(800, 600);
  ASSERT_TRUE(Frame());
  kept->DrawDamaged(gate.current(), Color::Black(), gate.damage());
  struct Case {
    const char* what;
    Vector2 by;
    bool moves;
    float maxShare;  // of the mask's pixels drawn after the move
    std::function<void()> also;
  } cases[] = {
      {"right", {7, 0}, true, 0.2f, {}},
      {"down", {0, -5}, true, 0.2f, {}},
      {"up and left", {-3, 4}, true, 0.2f, {}},
      {"a block changing as it slides", {6, 2}, true, 0.3f, [&] { changing->SetColor({1, 1, 1, 1}); }},
      {"part of a pixel", {0.5f, 0}, false, 1, {}},
      {"past the mask", {600, 0}, false, 1, {}},
      {"back", {-600, 0}, false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content->SetAnchoredPosition(content->anchoredPosition() + c.by);
    if (c.also) c.also();
    ASSERT_TRUE(Frame());
    ASSERT_EQ(gate.moved().has_value(), c.moves);
    if (c.moves) {
      const MovedPart& m = *gate.moved();
      EXPECT_EQ(m.region, engine::Rect(110, 110, 500, 400));
      EXPECT_EQ(m.dx, static_cast<int>(c.by.x));
      EXPECT_EQ(m.dy, static_cast<int>(c.by.y));
      EXPECT_LE(m.redrawArea, c.maxShare * 500 * 400);
    }
    gate.DrawChanges(*kept);
    EXPECT_TRUE(AsAFullDrawing(*kept));
  }
}

// A content moved by whole pixels but for the rounding of its sums (as a list kept and moved from
// frame to frame is), with one item a hair from where the renderer rounds its place: a text at its
// own size and a rectangle's edge land on whole pixels, a sampled picture on eighths of one. That
// item lands a pixel or an eighth off its moved copy, so it is drawn again, and the picture stays a
// full drawing's.
TEST_F(DamageTest, AnItemAHairFromWhereItsPlaceRoundsIsDrawnAgainWhenTheContentMoves) {
  Textures::Register("test/stripes", [] {
    Bitmap b(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) b.Set(x, y, x % 2 ? Color32{255, 255, 255, 255} : Color32{200, 0, 0, 255});
    return b;
  }());
  Box("Backdrop", canvasObject, {0, 0}, {800, 600})->GetComponent<Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});
  GameObject* view = Box("View", canvasObject, {-40, 10}, {500, 400});
  view->GetComponent<Image>()->SetColor({0.9f, 0.9f, 0.8f, 1});
  view->AddComponent<RectMask>();
  RectTransform* content = Rect("Content", view, {0, 0}, {10, 10});
  for (int k = 0; k < 12; ++k)
    Box("Block", content->gameObject(), {static_cast<float>((k % 4) * 110 - 180), static_cast<float>((k / 4) * 120 - 120)}, {80, 60})
        ->GetComponent<Image>()
        ->SetColor({(k % 3) / 2.0f, 0.5f, 0.2f, 1});
  GameObject* edged = Box("Edged", content->gameObject(), {-150, 150}, {40.5f, 20});
  edged->GetComponent<Image>()->SetColor({1, 1, 0, 1});
  GameObject* picture = Box("Picture", content->gameObject(), {0, 150}, {45.5f, 30});
  picture->GetComponent<Image>()->SetSprite(Textures::LoadSprite("test/stripes"));
  Text* text = Rect("Label", content->gameObject(), {150, 150}, {120, 30})->gameObject()->AddComponent<Text>();
  text->SetText("Wig");
  text->SetFontSize(20);
  ASSERT_TRUE(Frame());
  const DrawList built = gate.current();
  auto itemOf = [&](const GameObject* o) {
    for (std::size_t i = 0; i < built.items.size(); ++i)
      if (built.items[i].objectId == o->id()) return i;
    return built.items.size();
  };
  // Moves an item's place across x (its text's origin, or its vertices).
  auto shift = [](DrawItem& item, float by) {
    for (DrawVertex& v : item.vertices) v.position.x += by;
    for (DrawTextRun& r : item.runs) r.origin.x += by;
  };
  auto leftOf = [](const DrawItem& item) { return item.runs.empty() ? item.vertices[0].position.x : item.runs[0].origin.x; };
  struct Case {
    const char* what;
    const GameObject* object;
    float turn;  // where in a pixel its place rounds
  } cases[] = {
      {"a rectangle's edge", edged, 0.5f},
      {"a sampled picture", picture, 1.0f / 16},
      {"a text at its own size", text->gameObject(), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t at = itemOf(c.object);
    ASSERT_LT(at, built.items.size());
    DrawList before = built;
    // The item's left a thousandth short of where it rounds; every item under the mask then moves
    // 4 pixels to the right, that one a two-thousandth more (past where it rounds).
    const float x = leftOf(before.items[at]);
    shift(before.items[at], std::floor(x) + c.turn - 0.001f - x);
    DrawList after = before;
    for (std::size_t i = 0; i < after.items.size(); ++i)
      if (after.items[i].clipped && after.items[i].objectId != view->id()) shift(after.items[i], i == at ? 4.002f : 4.0f);
    RedrawGate moving;
    auto kept = Offscreen::Create(800, 600);
    DrawList first = before;
    ASSERT_TRUE(moving.Take(first, Color::Black(), 800, 600));
    kept->DrawDamaged(moving.current(), Color::Black(), moving.damage());
    DrawList next = after;
    ASSERT_TRUE(moving.Take(next, Color::Black(), 800, 600));
    ASSERT_TRUE(moving.moved().has_value()) << "the content moves";
    EXPECT_EQ(moving.moved()->dx, 4);
    moving.DrawChanges(*kept);
    auto full = Offscreen::Render(after, 800, 600, Color::Black());
    auto mine = kept->ReadPixels();
    ASSERT_TRUE(full && mine);
    EXPECT_TRUE(full->rgba == mine->rgba);
  }
}

}  // namespace
}  // namespace engine
