// The light and blink panels show the colour chosen on their wheel under it: the tile's own colour
// as the panel opens, each new pick as the child drags the wheel's handle, and nothing while the
// colour is random (it comes back with the colour kept when random goes off).
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Numeric.h"
#include "statemachine/StateMachineFixture.h"
#include "statemachine/settings/PanelHost.h"
#include "support/ScreenGeometry.h"

namespace {

using namespace settingstest;

class PanelColourSwatchTest : public PanelHostTest {};

bool Near(engine::Color32 a, engine::Color a2, int within = 12) {
  const engine::Color32 b = engine::Color32::From(a2);
  return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
}

std::string Text(engine::Color32 c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

}  // namespace

TEST_P(PanelColourSwatchTest, ShowsTheWheelsColourAndNoneWhileTheColourIsRandom) {
  Connect();
  for (const char* key : {"light", "blink"}) {
    SCOPED_TRACE(key);
    engine::GameObject* tile = MakeTile(Side::Action, key);
    smtest::ReadRecord(*tile->GetComponent<DataHolder>(), "red=\"1\" green=\"0\" blue=\"0\"");
    FieldPanel* panel = OpenPanel(tile);
    ASSERT_NE(panel, nullptr);
    const FieldView* row = panel->View("colorWheel");
    ASSERT_TRUE(row && row->wheel.Get());
    ASSERT_NE(row->swatch.Get(), nullptr) << "the panel shows its chosen colour";
    engine::GameObject* swatch = row->swatch->gameObject();
    // The wheel with its swatch stands no taller than the rows beside it: the panel keeps its height.
    const auto height = [&](const char* part) { return testsupport::VisibleScreenRect(*panel->gameObject()->FindDeep(part)).value_or(engine::Rect{}).height; };
    EXPECT_LE(height("Visual"), height("Rows") + 0.5f) << "the swatch makes the panel taller";
    // The pixel in the swatch's middle, in a screenshot named after what it shows.
    const auto shows = [&](const std::string& name, engine::Color colour) {
      SCOPED_TRACE(name);
      const auto shot = Screenshot(std::string("settings-") + key + "-swatch-" + name);
      ASSERT_TRUE(shot);
      ASSERT_TRUE(swatch->activeInHierarchy());
      const engine::Vector2 c = testsupport::VisibleScreenRect(*swatch).value_or(engine::Rect{}).center();
      const engine::Color32 seen = shot->AtScreen(static_cast<int>(c.x), static_cast<int>(c.y));
      EXPECT_TRUE(Near(seen, colour)) << Text(seen);
    };
    shows("red", {1, 0, 0, 1});

    // The child drags on the wheel out towards blue: the swatch follows.
    ColorWheel* wheel = row->wheel.Get();
    const engine::Rect w = testsupport::VisibleScreenRect(*wheel->gameObject()).value_or(engine::Rect{});
    const float a = 240 * engine::kDeg2Rad, r = w.width / 2 * 0.8f;
    Drag(w.center(), w.center() + engine::Vector2{std::cos(a) * r, std::sin(a) * r}, 10);
    Frames(2);
    const engine::Color picked = wheel->value();
    ASSERT_FALSE(Near(engine::Color32::From(picked), {1, 0, 0, 1})) << "the drag picked another colour";
    shows("picked", picked);

    // Random: no colour is chosen, so none shows; off again, the kept colour is back.
    Tap(panel->View("randomToggle")->toggle);
    Frames(2);
    EXPECT_FALSE(swatch->activeInHierarchy()) << "a random colour shows no swatch";
    Tap(panel->View("randomToggle")->toggle);
    Frames(2);
    shows("back", picked);
    Close();
    engine::Destroy(tile);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, PanelColourSwatchTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
