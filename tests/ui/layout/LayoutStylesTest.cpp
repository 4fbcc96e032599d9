/*
 * Checks how layout components follow the screen described by ScreenInfo: elements chosen by style
 * name, a panel that hides and resizes on small screens, a canvas scaler adjusted for a phone, and
 * anchors fitted to the safe area. Each test sets the screen before it builds anything. The first
 * three keep their objects inactive until all fields are filled, because the components act on
 * waking. The safe area test instead runs frames and changes the screen between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenInfo.h"
#include "ui/WidgetKit.h"
#include "ui/layout/DeviceScaler.h"
#include "ui/layout/Element.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/layout/Scaler.h"

using namespace Zukiworks::Layout;

namespace {

class LayoutStylesTest : public uitest::WidgetTest {
protected:
  void TearDown() override {
    // ScreenInfo is static, so a screen left set here would carry over into the next test.
    engine::ScreenInfo::Set({});
    WidgetTest::TearDown();
  }
  // The diagonal is sqrt(2340² + 1080²) = 2577 px, and 2577 / 400 dpi gives 6.44 inches.
  static void Phone() { engine::ScreenInfo::Set({2340, 1080, 400, {}}); }   // about 6.44 inches
  static void Tablet() { engine::ScreenInfo::Set({1920, 1200, 320, {}}); }  // about 7.07 inches
  // An element of `style` that moves its rectangle to x = `x` when applied.
  static ElementTransform* Mover(engine::GameObject* parent, const char* style, float x, bool active = true) {
    // A new rectangle stands at x = 0, so a value of 0 read through X() later means that no pass
    // applied this element.
    auto* o = engine::GameObject::CreateWith<engine::RectTransform>(style, parent);
    o->SetActive(active);
    auto* e = o->AddComponent<ElementTransform>();
    e->style = style;
    e->position = {x, 0};
    e->sizeDelta = {10, 10};
    return e;
  }
  static float X(Element* e) { return engine::RectOf(e->gameObject())->anchoredPosition().x; }
};

}  // namespace

TEST_F(LayoutStylesTest, ScalerAppliesTheScreensStyleAndNamedStylesThroughElementStyle) {
  Phone();
  auto* screen = engine::GameObject::CreateWith<engine::RectTransform>("Screen", canvasObject);
  // Kept inactive until the Scaler is added, so that its pass on waking finds every element below.
  screen->SetActive(false);
  auto* mobile = Mover(screen, "mobile", 1);
  auto* tablet = Mover(screen, "tablet", 2);
  auto* always = Mover(screen, "always", 3);
  auto* hiddenMobile = Mover(screen, "mobile", 4, false);
  auto* styleObject = engine::GameObject::CreateWith<engine::RectTransform>("Compact", screen);
  auto* style = styleObject->AddComponent<ElementStyle>();
  style->style = "mobile";
  // On a screen of style "mobile" this object applies the "compact" elements beneath it, a style
  // the scaler does not apply by itself.
  style->replaceWith = "compact";
  auto* compact = Mover(styleObject, "compact", 5);
  auto* hiddenCompact = Mover(styleObject, "compact", 6, false);
  // Same style as the two above but placed beside the ElementStyle, not under it, so it must stay
  // at 0.
  auto* outsideCompact = Mover(screen, "compact", 7);
  screen->AddComponent<Scaler>();
  screen->SetActive(true);
  EXPECT_FLOAT_EQ(X(mobile), 1);
  EXPECT_FLOAT_EQ(X(tablet), 0);
  EXPECT_FLOAT_EQ(X(always), 3);
  EXPECT_FLOAT_EQ(X(hiddenMobile), 4);   // the scaler's passes include inactive elements
  EXPECT_FLOAT_EQ(X(compact), 5);        // through the ElementStyle
  EXPECT_FLOAT_EQ(X(hiddenCompact), 0);  // an ElementStyle applies active elements only
  EXPECT_FLOAT_EQ(X(outsideCompact), 0);
}

TEST_F(LayoutStylesTest, SmallScreenLayoutSizesAnObjectItHides) {
  Phone();
  auto* o = Rect("Panel", canvasObject, {0, 0}, {100, 100})->gameObject();
  o->SetActive(false);
  auto* s = o->AddComponent<SmallScreenLayout>();
  s->hideOnSmall = true;
  s->sizeDelta = {40, 30};
  s->scale = {2, 2, 2};
  o->SetActive(true);  // awake: hidden again, yet resized
  EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(engine::RectOf(o)->sizeDelta() == engine::Vector2(40, 30));
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);

  // The same component on a large screen neither hides its object nor touches its size.
  Tablet();
  auto* big = Rect("Big", canvasObject, {0, 0}, {100, 100})->gameObject();
  big->SetActive(false);
  big->AddComponent<SmallScreenLayout>()->hideOnSmall = true;
  big->SetActive(true);
  EXPECT_TRUE(big->activeSelf());
  EXPECT_TRUE(engine::RectOf(big)->sizeDelta() == engine::Vector2(100, 100));
}

TEST_F(LayoutStylesTest, DeviceScalerRaisesTheReferenceHeightOnAPhone) {
  Phone();
  engine::LogCapture log;
  auto* o = Rect("Canvas2", canvasObject, {0, 0}, {100, 100})->gameObject();
  o->SetActive(false);
  auto* cs = o->AddComponent<engine::CanvasScaler>();
  cs->referenceResolution = {1920, 1200};
  auto* d = o->AddComponent<DeviceScaler>();
  auto* grown = Rect("Grown", canvasObject, {0, 0}, {10, 10})->gameObject();
  d->transformsToScale = {grown};
  int raised = 0;
  // Subscribed before the object is activated, because the event is raised while it wakes. The
  // subscription is kept in a variable so that it is still alive then.
  auto sub = d->onSmallScreen.Subscribe([&] { ++raised; });
  o->SetActive(true);
  // The width stays, while the height goes from 1200 to 1080 units.
  EXPECT_TRUE(cs->referenceResolution == engine::Vector2(1920, 1080));
  EXPECT_FLOAT_EQ(grown->transform().localScale().x, 1.5f);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(log.ContainsPrefix("small screen 6.44"));
  EXPECT_TRUE(DeviceScaler::SmallScreen());
  Tablet();
  // The static query answers from the current ScreenInfo, so it changes without any component
  // running again.
  EXPECT_FALSE(DeviceScaler::SmallScreen());
}

TEST_F(LayoutStylesTest, SafeAreaReanchorsOnlyWhenItChanges) {
  engine::ScreenInfo::Set({1000, 500, 0, {0, 0, 1000, 500}});
  engine::LogCapture log;
  auto* panel = Rect("Panel", canvasObject, {0, 0}, {0, 0});
  panel->gameObject()->AddComponent<Zukiworks::UI::SafeArea>();
  Step(3);
  // Three frames but one message: an unchanged area is not applied again.
  EXPECT_EQ(log.Count("New safe area applied to Panel"), 1);
  engine::ScreenInfo::Set({1000, 500, 0, {50, 0, 900, 450}});  // a notch after turning
  Step(3);
  EXPECT_EQ(log.Count("New safe area applied to Panel"), 2);
  EXPECT_TRUE(log.Contains("New safe area applied to Panel: x=50, y=0, w=900, h=450 on full extents w=1000, h=500"));
  // The anchors are the area's edges as fractions of the screen: 50 / 1000 = 0.05 on the left, (50
  // + 900) / 1000 = 0.95 on the right and 450 / 500 = 0.9 at the top.
  EXPECT_TRUE(panel->anchorMin() == engine::Vector2(0.05f, 0));
  EXPECT_TRUE(panel->anchorMax() == engine::Vector2(0.95f, 0.9f));
}
