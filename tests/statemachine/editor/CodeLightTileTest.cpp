// A light tile as the child sees it after picking in its panel: the colour picked on the wheel,
// dimmed by the brightness, fills the tile inside its kind-coloured rim, and the icon over it stays
// readable; a blink tile shows its colour at full strength.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Numeric.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/FieldPanel.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/KindPanel.h"
#include "support/ScreenGeometry.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/ColorWheel.h"

namespace {

using engine::GameObject;
using engine::Vector2;

bool Near(engine::Color32 a, engine::Color32 b, int within = 12) {
  return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
}

std::string Text(engine::Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class CodeLightTile : public codetest::CodeScreenFixture {};

TEST_P(CodeLightTile, ShowsThePickedColourDimmedByItsBrightnessWithAReadableIcon) {
  Connect();
  struct Case {
    const char* name;
    const char* dockItem;
    float angle;   // where on the wheel the child drags the handle, degrees counter-clockwise from the right
    float reach;   // how far out, a fraction of the wheel's radius (0: the wheel is left alone)
    int steps;     // the brightness slider's value (10 is 100 %), -1 to leave it
    float dimmed;  // the share of the colour the tile shows
  } cases[] = {
      {"light, a colour at full brightness", "Dock action light", 0, 0.9f, -1, 1.0f},
      {"light, another colour at half brightness", "Dock action light", 200, 0.9f, 5, 0.5f},
      {"light, white as it starts", "Dock action light", 0, 0, -1, 1.0f},
      {"light, at brightness 0", "Dock action light", 100, 0.9f, 0, 0.0f},
      {"blink, at full strength", "Dock action blink", 120, 0.9f, -1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNewProgram();
    DragFromDock(Dock::Lights, c.dockItem, At(0.6f, 0.5f));
    ASSERT_EQ(States().size(), 1u);
    GameObject* tile = States().front()->gameObject()->GetComponentInChildren<::Action>()->gameObject();
    const engine::Color32 kind = engine::Color32::From(kit::KindColour(kit::Kind::Light));
    Tap(tile);
    Seconds(0.5);
    auto* panel = engine::Scene::FindObjectOfType<FieldPanel>();
    ASSERT_NE(panel, nullptr) << "the tap opens the panel";
    const FieldView* wheelRow = panel->View("colorWheel");
    ASSERT_TRUE(wheelRow && wheelRow->wheel.Get());
    ColorWheel* wheel = wheelRow->wheel.Get();
    if (c.reach > 0) {
      const engine::Rect w = WorldRect(wheel->gameObject());
      const float a = c.angle * engine::kDeg2Rad, r = w.width / 2 * c.reach;
      Drag(w.center(), w.center() + Vector2{std::cos(a) * r, std::sin(a) * r}, 10);
      Frames(2);
    }
    const engine::Color picked = wheel->value();
    if (c.steps >= 0) {
      const FieldView* brightness = panel->View("brightnessSlider");
      ASSERT_TRUE(brightness && brightness->slider.Get());
      brightness->slider->SetValue(static_cast<float>(c.steps));
      Frames(2);
    }
    TapAt({5, 5});  // the dimmed backdrop closes the panel
    Seconds(0.6);
    ASSERT_EQ(engine::Scene::FindObjectOfType<FieldPanel>(), nullptr);

    const engine::Color32 expected = engine::Color32::From({picked.r * c.dimmed, picked.g * c.dimmed, picked.b * c.dimmed, 1});
    auto shot = Screenshot(std::string("code-light-tile-") + std::to_string(&c - cases));
    ASSERT_TRUE(shot);
    // Straight above the tile's centre lie the colour (clear of the icon and the number badge) and,
    // further out, the kind's rim.
    GameObject* disc = tile->FindDeep("Colour");
    ASSERT_NE(disc, nullptr) << "the tile has a colour to show";
    const engine::Rect d = WorldRect(disc), t = WorldRect(tile);
    const Vector2 centre = t.center();
    const auto at = [&](float up) { return shot->AtScreen(static_cast<int>(centre.x), static_cast<int>(centre.y + up)); };
    const engine::Color32 inside = at(d.height / 2 * 0.88f);
    EXPECT_TRUE(Near(inside, expected)) << "the tile shows " << Text(inside) << ", the child picked " << Text(expected);
    EXPECT_TRUE(Near(at((d.height + t.height) / 4), kind)) << "the rim keeps the kind's colour";
    if (c.reach > 0) {
      EXPECT_FALSE(Near(inside, kind, 40)) << "the tile still shows the kind's colour";
    }
    // The icon keeps a contrast a child can read over the colour.
    auto* icon = tile->FindDeep("Icon")->GetComponent<engine::Graphic>();
    const auto luminance = [](engine::Color x) {
      auto l = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
      return 0.2126f * l(x.r) + 0.7152f * l(x.g) + 0.0722f * l(x.b);
    };
    const float li = luminance(icon->color()) + 0.05f, lc = luminance(expected.ToColor()) + 0.05f;
    EXPECT_GE(std::max(li, lc) / std::min(li, lc), 3.0f) << "the icon fades into the colour";
    engine::Destroy(States().front()->gameObject());
    Frames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeLightTile, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
