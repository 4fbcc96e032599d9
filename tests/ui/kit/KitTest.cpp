// The screen kit on the toolkit's test canvas: fitted labels, vocabulary texts, method binding,
// required handles, the dialog layer and a list's edge fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDataFolder.h"
#include "ui/WidgetKit.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/DialogQueue.h"
#include "ui/kit/FitText.h"
#include "ui/kit/KeepInView.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Theme.h"
#include "ui/localization/Vocabulary.h"
#include "ui/views/ScrollEdgeFade.h"

namespace {

using Zukiworks::Localization::Language;
using Zukiworks::Localization::Vocabulary;

class Kit : public uitest::WidgetTest {
protected:
  testsupport::TempDataFolder data_;
};

// Text reads at 4.5 : 1 at least (relative luminance of sRGB): the inks on the light colours, and
// the white of a button's text on every button colour.
TEST(Palette, TextColoursKeepTheirContrastOnTheLightColours) {
  const auto luminance = [](engine::Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  struct Named { const char* name; engine::Color colour; };
  const Named card{"Card", kit::Palette::Card()}, background{"Background", kit::Palette::Background()}, field{"Field", kit::Palette::Field()};
  struct Case { Named ink; std::vector<Named> grounds; } cases[] = {
      {{"Ink", kit::Palette::Ink()}, {card, background, field}},
      {{"InkSoft", kit::Palette::InkSoft()}, {card, background}},
      {{"RedInk", kit::Palette::RedInk()}, {card, background}},
      {{"GreenInk", kit::Palette::GreenInk()}, {card, background, field}},
      {{"OnColour", kit::Palette::OnColour()},
       {{"Navy", kit::Palette::Navy()}, {"Green", kit::Palette::Green()}, {"Red", kit::Palette::Red()},
        {"main button", kit::RoleColour(kit::Role::Main)}, {"danger button", kit::RoleColour(kit::Role::Danger)}}},
  };
  for (const Case& c : cases)
    for (const Named& ground : c.grounds) {
      SCOPED_TRACE(std::string(c.ink.name) + " on " + ground.name);
      const float a = luminance(ground.colour), b = luminance(c.ink.colour);
      EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 4.5f);
    }
}

TEST_F(Kit, LabelsShrinkToFitThenCutButNeverGoBelowTheSmallestSize) {
  struct Case {
    const char* text;
    bool shrinks, cut;
  };
  const Case cases[] = {{"Rex", false, false}, {"SixteenCharsName", true, false}, {"A robot name far too long to fit in any box", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto* box = Rect("Box", canvasObject, {0, 0}, {300, 60});
    auto* label = kit::Label(box->gameObject(), {.text = kit::Text::Plain(c.text)});
    const int largest = label->fontSize();
    auto* fit = label->gameObject()->GetComponent<kit::FitText>();
    ASSERT_NE(fit, nullptr);
    Step(2);
    EXPECT_EQ(label->fontSize() < largest, c.shrinks);
    EXPECT_GE(label->fontSize(), fit->def().smallestSize);
    EXPECT_EQ(label->text() != c.text, c.cut);
    if (c.cut) {
      EXPECT_TRUE(label->text().ends_with("…"));
    }
    EXPECT_LE(engine::PreferredTextWidth(label->text(), label->settings()), 300.5f);
    EXPECT_EQ(fit->source(), c.text);
    engine::Destroy(box->gameObject());
    Step();
  }
}

// Layout moves a label's box through many sizes while a screen is placed; the label remembers
// what it measured. At every box it takes the size a fit from nothing gives (each size tried from
// the largest down), also after its text or its boldness changed: in fixed metrics and in the real
// fonts, whose hinted widths do not grow in exact proportion to the size.
TEST_F(Kit, ALabelFitsEveryBoxItPassesThroughAsAFreshFitWould) {
  const engine::Vector2 boxes[] = {{1920, 1000}, {300, 60}, {120, 60}, {300, 20}, {64, 300}, {300, 60}, {1000, 24}, {80, 80}, {300, 60},
                                   {241, 47}, {173, 33}, {97, 41}, {210, 90}};
  for (bool realFonts : {false, true}) {
    for (bool wrap : {false, true}) {
      SCOPED_TRACE(testing::Message() << (realFonts ? "real fonts, " : "fixed metrics, ") << (wrap ? "wrapped" : "one line"));
      if (realFonts) engine::SdlRender::Install();
      auto* box = Rect("Box", canvasObject, {0, 0}, {300, 60});
      auto* label = kit::Label(box->gameObject(), {.text = kit::Text::Plain("Connect your robot"), .wrap = wrap, .ellipsis = false});
      auto* fit = label->gameObject()->GetComponent<kit::FitText>();
      ASSERT_NE(fit, nullptr);
      Step();
      for (const char* text : {"Connect your robot", "Verbinde deinen Roboter jetzt", "Größe ändern: Übersicht", "Wi-Fi"}) {
        label->SetText(text);
        for (bool bold : {false, true}) {
          label->SetBold(bold);
          for (const engine::Vector2& b : boxes) {
            SCOPED_TRACE(testing::Message() << text << (bold ? " bold " : " ") << b.x << " x " << b.y);
            box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, b.x);
            box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, b.y);
            Step();
            const engine::Rect placed = label->rectTransform()->rect();
            const auto fresh = kit::FitText::FittingSize(fit->source(), label->settings(), {placed.width, placed.height},
                                                        fit->def().smallestSize, fit->def().largestSize);
            EXPECT_EQ(label->fontSize(), fresh.value_or(fit->def().smallestSize));
          }
        }
      }
      engine::Destroy(box->gameObject());
      Step();
      if (realFonts) engine::SdlRender::Shutdown();
    }
  }
}

TEST_F(Kit, KeyedTextsFollowTheLanguagePlainTextsStay) {
  auto* keyed = kit::Label(canvasObject, {.text = kit::Text::Key("cancel")});
  auto* plain = kit::Label(canvasObject, {.text = kit::Text::Plain("cancel")});
  Step();
  EXPECT_EQ(keyed->text(), "Cancel");
  Vocabulary::Instance().SetLanguage(Language::German);
  Step();
  EXPECT_EQ(keyed->text(), "Abbrechen");
  EXPECT_EQ(plain->text(), "cancel");
  kit::SetText(keyed, kit::Text::Plain("Rex"));  // a label turned to a name stays the name
  Vocabulary::Instance().SetLanguage(Language::English);
  EXPECT_EQ(keyed->text(), "Rex");
}

class Counter : public engine::Component {
public:
  void Hit() { ++hits; }
  void Page(int index) { last = index; }
  void Value(int bound, float v) { last = bound + static_cast<int>(v); }
  int hits = 0, last = -1;
};

TEST_F(Kit, BoundMethodsRunWhileTheTargetLivesAndTakeBoundThenSignalArguments) {
  auto* counter = canvasObject->AddComponent<Counter>();
  engine::Signal<> click;
  engine::Signal<float> moved;
  kit::Bind(click, counter, &Counter::Hit);
  kit::Bind(click, counter, &Counter::Page, 3);
  kit::Bind(moved, counter, &Counter::Value, 10);
  click.Invoke();
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(counter->last, 3);
  moved.Invoke(2.0f);
  EXPECT_EQ(counter->last, 12);
  engine::Destroy(counter);
  Step();
  engine::LogCapture log;
  click.Invoke();  // a dead target is skipped, quietly
  moved.Invoke(1.0f);
  EXPECT_TRUE(log.Lines().empty());
}

class NeedsTwo : public engine::Component, public kit::IRequiredHandles {
public:
  engine::Ref<engine::GameObject> a, b;
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override {
    kit::Need(out, "NeedsTwo.a", a);
    kit::Need(out, "NeedsTwo.b", b);
  }
};

TEST_F(Kit, MissingRequiredHandlesAreNamedAndLoggedOnceOutsideDebugStops) {
  auto* c = canvasObject->AddComponent<NeedsTwo>();
  c->a = canvasObject->ref();
  EXPECT_EQ(kit::MissingHandles(*c), std::vector<std::string>{"NeedsTwo.b"});
  EXPECT_DEBUG_DEATH(kit::CheckRequired(*c), "NeedsTwo.b");
  kit::detail::SetMissingHandlesFatal(false);
  engine::LogCapture log;
  kit::CheckRequired(*c);
  kit::CheckRequired(*c);
  kit::detail::SetMissingHandlesFatal(true);
  EXPECT_EQ(log.Count("kit: required handle NeedsTwo.b is missing"), 1);
}

TEST_F(Kit, AHandleReadThroughRefIsNamedWhereItIsMissing) {
  auto* c = canvasObject->AddComponent<NeedsTwo>();
  c->a = canvasObject->ref();
  EXPECT_EQ(kit::Ref(c->a, "NeedsTwo.a"), canvasObject);
  EXPECT_DEBUG_DEATH(kit::Ref(c->b, "NeedsTwo.b"), "NeedsTwo.b");
  kit::detail::SetMissingHandlesFatal(false);
  engine::LogCapture log;
  EXPECT_EQ(kit::Ref(c->b, "NeedsTwo.b"), nullptr);
  EXPECT_EQ(kit::Ref(c->b, "NeedsTwo.b"), nullptr);
  kit::detail::SetMissingHandlesFatal(true);
  EXPECT_EQ(log.Count("kit: required handle NeedsTwo.b is missing"), 1) << "once per field";
}

TEST_F(Kit, DialogsComeOneAtATimeOverABackdropThatTakesEveryTap) {
  int behind = 0;
  auto* under = Box("Under", canvasObject, {0, 0}, {800, 600});
  under->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++behind; });
  auto* layer = kit::DialogLayer(canvasObject);
  auto first = kit::Dialog(layer, {.name = "First", .title = kit::Text::Plain("One"), .button = kit::Text::Key("ok")});
  auto second = kit::Dialog(layer, {.name = "Second", .title = kit::Text::Plain("Two"), .button = kit::Text::Key("ok")});
  Step(2);
  auto* queue = layer->GetComponent<kit::DialogQueue>();
  EXPECT_EQ(queue->Front(), first.root);
  EXPECT_EQ(second.root->GetComponent<engine::CanvasGroup>()->alpha(), 0);
  Tap({20, 20});  // outside both cards: the backdrop takes it
  EXPECT_EQ(behind, 0);
  first.root->SetActive(false);
  Step();
  EXPECT_EQ(queue->Front(), second.root);
  EXPECT_EQ(second.root->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  second.root->SetActive(false);
  Step();
  Tap({20, 20});
  EXPECT_EQ(behind, 1);
}

// A pop-up on a card that the page's mask cuts off moves up into the visible page once it shows,
// and once there it stays put: a frame at rest changes nothing on the screen.
TEST_F(Kit, APopUpKeptInViewMovesIntoThePageOnceAndThenRests) {
  auto* page = Box("Page", canvasObject, {0, 0}, {800, 400});  // pixels 100 to 500 high
  page->gameObject()->AddComponent<engine::RectMask>();
  auto* card = Box("Card", page->gameObject(), {0, -180}, {200, 100});  // its lower part is cut off
  auto* layer = Box("Layer", card->gameObject(), {0, 0}, {200, 100});
  auto* canvas = layer->gameObject()->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kit::kPopUpLayer);
  auto* window = Box("Window", layer->gameObject(), {0, 0}, {300, 150});
  layer->gameObject()->AddComponent<kit::KeepInView>(window->ref<engine::RectTransform>());
  // Faded out, it is left where it is; shown, it is placed in the same frame.
  auto* group = layer->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  Step(3);
  EXPECT_NEAR(window->GetWorldCorners()[0].y, 45, 0.01f);
  group->SetAlpha(0.05f);
  Step();
  const auto corners = window->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 100, 0.01f);  // its foot on the page's lower edge
  EXPECT_NEAR(corners[2].y, 250, 0.01f);
  const std::uint64_t settled = engine::UiSystem::DrawListRevision();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    Step();
    EXPECT_EQ(engine::UiSystem::DrawListRevision(), settled);
  }
  // The card moves: the window follows it into view again.
  card->SetAnchoredPosition({0, 180});
  Step(2);
  EXPECT_NEAR(window->GetWorldCorners()[2].y, 500, 0.01f);
}

TEST_F(Kit, ASwitchShowsItsStateByTheKnobsSide) {
  auto* holder = Box("Holder", canvasObject, {100, 100}, {200, 100});
  auto view = kit::Toggle(holder->gameObject(), {.box = {.ignoreLayout = true}});
  auto* knob = view.knob->gameObject()->rectTransform<engine::RectTransform>();
  Step();
  EXPECT_LT(knob->anchorMax().x, 0.5f);  // off: on the left
  view.toggle->SetIsOn(true);
  EXPECT_GT(knob->anchorMin().x, 0.5f);  // on: on the right
  view.toggle->SetIsOn(false);
  EXPECT_LT(knob->anchorMax().x, 0.5f);
}

// A list on a coloured page fades its rows into that colour at an edge while rows lie beyond it,
// fully a fade's depth on, and stays clear at an edge the rows end at; at rest it draws nothing new.
TEST_F(Kit, AListFadesItsRowsAtAnEdgeOnlyWhileRowsLieBeyondIt) {
  auto* holder = Box("Holder", canvasObject, {0, 0}, {300, 200});
  const engine::Color page = kit::Palette::Background();
  auto list = kit::List(holder->gameObject(), {.spacingMm = 0, .padMm = 0, .edgeFade = page});
  for (int i = 0; i < 10; ++i) kit::Node(list.content->gameObject(), "Row")->AddComponent<engine::LayoutElement>()->SetPreferredHeight(50);
  Step(2);
  auto* top = list.scroll->gameObject()->FindDeep("FadeTop")->GetComponent<ScrollEdgeFade>();
  auto* bottom = list.scroll->gameObject()->FindDeep("FadeBottom")->GetComponent<ScrollEdgeFade>();
  const auto alpha = [](ScrollEdgeFade* f) { return f->gameObject()->GetComponent<engine::Graphic>()->color().a; };
  const float fade = top->fade, end = 500 - 200;  // ten rows of 50 in a view of 200
  ASSERT_GT(fade, 0);
  ASSERT_LT(fade, 50);
  const engine::Color drawn = top->gameObject()->GetComponent<engine::Graphic>()->color();
  EXPECT_NEAR(drawn.r, page.r, 1e-4f);
  EXPECT_NEAR(drawn.b, page.b, 1e-4f);
  struct Case { const char* what; float at, top, bottom; } cases[] = {
      {"at the top", 0, 0, 1},
      {"half a fade down", fade / 2, 0.5f, 1},
      {"in the middle", 150, 1, 1},
      {"a quarter fade from the end", end - fade / 4, 1, 0.25f},
      {"at the end", end, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.scroll->StopMovement();
    list.content->SetAnchoredPosition({0, c.at});
    Step(2);
    EXPECT_NEAR(alpha(top), c.top, 0.02f);
    EXPECT_NEAR(alpha(bottom), c.bottom, 0.02f);
  }
  const std::uint64_t settled = engine::UiSystem::DrawListRevision();
  Step(5);
  EXPECT_EQ(engine::UiSystem::DrawListRevision(), settled);
}

}  // namespace
