// The light kinds: "light" and "blink".
#include <cstdint>

#include "engine/core/Numeric.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/FieldHelpers.h"
#include "statemachine/elements/LightDataHolders.h"
#include "ui/kit/Bind.h"
#include "ui/widgets/WidgetMath.h"

namespace {

constexpr int kEndlessAbove = 10;
constexpr int kLightForever = 0xFFFF;

// A colour channel value, truncated; values past the byte (from a file) stay within it.
std::uint8_t Channel(float value) { return engine::Saturate<std::uint8_t>(engine::TruncToInt<int>(value)); }

// How near two colours may lie on the panel's wheel (radius 1) and still be one choice: about a
// fingertip on the wheel. A child who drags to red gets (255, 2, 3), never the file's exact red.
constexpr float kOneWheelChoice = 0.25f;

// One choice of the LED panels' colour: a random colour shows no wheel, so only the switch counts.
bool LedChoice(engine::Color a, bool randomA, engine::Color b, bool randomB) {
  if (randomA != randomB) return false;
  return randomA || WidgetMath::ColorWheelDistance(a, b) <= kOneWheelChoice;
}

// A value as its slider offers it: every value past the last whole one is the endless step.
int SliderStep(int value) { return value > kEndlessAbove ? kEndlessAbove + 1 : value; }

}  // namespace

void LedColourFields::Visit(XmlFieldVisitor& v) {
  v.Field("red", red);
  v.Field("green", green);
  v.Field("blue", blue);
}

// ---- light

void LightFields::Visit(XmlFieldVisitor& v) {
  LedColourFields::Visit(v);
  v.Field("brightness", brightness);
  v.Field("time", time);
  v.Field("random", random);
}

LightDataHolder::LightDataHolder() {
  red = green = blue = 1;
  Fields::brightness = 100;
  Fields::time = 1;
  RefreshTile();
}

void LightDataHolder::SetColor(engine::Color color) {
  red = color.r, green = color.g, blue = color.b, alpha_ = color.a;
  RefreshTile();
}

void LightDataHolder::SetBrightness(int brightness) {
  Fields::brightness = brightness;
  RefreshTile();
}

void LightDataHolder::Taken() {
  alpha_ = 1;
  RefreshTile();
}

void LightDataHolder::RefreshTile() {
  const float b = static_cast<float>(Fields::brightness) / 100.0f;
  tileColor = engine::Color(red * b, green * b, blue * b, alpha_);
}

// A random colour is drawn anew on every entry of the state; its channels take the same scale.
std::optional<StateMachine::ActionValue> LightDataHolder::CompileAction() const {
  const float k = static_cast<float>(static_cast<long long>(Fields::brightness) * 255) / 100.0f;
  const int time = Fields::time <= kEndlessAbove ? CommandValues::Times(Fields::time, 1000) : kLightForever;
  return StateMachine::act::Led{elementNumber(), Channel(k * red), Channel(k * green), Channel(k * blue), random, k, time, 0};
}

bool LightDataHolder::Equals(const DataHolder* other) const {
  const auto* light = dynamic_cast<const LightDataHolder*>(other);
  // The brightness slider works in tenths (whole-number division, as the panel shows it).
  return light && light->elementNumber() == elementNumber() && LedChoice(color(), random, light->color(), light->random) &&
         light->brightness() / 10 == brightness() / 10 && SliderStep(light->time()) == SliderStep(time());
}

// ---- blink

void BlinkFields::Visit(XmlFieldVisitor& v) {
  LedColourFields::Visit(v);
  v.Field("times", times);
  v.Field("frequency", frequency);
  v.Field("random", random);
}

BlinkDataHolder::BlinkDataHolder() {
  red = green = blue = 1;
  Fields::frequency = 1;
  SetTimes(1);
}

void BlinkDataHolder::SetColor(engine::Color color) {
  red = color.r, green = color.g, blue = color.b, alpha_ = color.a;
  tileColor = color;
}

void BlinkDataHolder::SetTimes(int times) {
  Fields::times = times;
  timesText = times > kEndlessAbove ? "∞" : std::to_string(times);
}

void BlinkDataHolder::Taken() {
  SetColor({red, green, blue, 1});
  SetTimes(Fields::times);
}

std::optional<StateMachine::ActionValue> BlinkDataHolder::CompileAction() const {
  // A negative frequency (from a file) sends 0 as well: its negative period would go out as a long one.
  const int time = Fields::frequency <= 0 ? 0 : 1000 / Fields::frequency;
  const int count = Fields::times <= kEndlessAbove ? Fields::times : RGB_BLINKS_MAX;
  return StateMachine::act::Led{elementNumber(), Channel(red * 255.0f), Channel(green * 255.0f), Channel(blue * 255.0f), random, 255.0f, time, count};
}

bool BlinkDataHolder::Equals(const DataHolder* other) const {
  const auto* blink = dynamic_cast<const BlinkDataHolder*>(other);
  return blink && blink->elementNumber() == elementNumber() && LedChoice(color(), random, blink->color(), blink->random) &&
         SliderStep(blink->times()) == SliderStep(times()) && blink->frequency() == frequency();
}

// ---- panels

namespace {

using namespace fields;

using namespace fields;

// While random is on the wheel is dimmed and takes no touch, and the chosen colour's swatch goes;
// the chosen colour stays stored.
template <class H>
void WheelFollowsRandom(KindPanel& p) {
  auto* h = p.Holder<H>();
  const FieldView* v = p.View("colorWheel");
  if (!h || !v || !v->wheel) return;
  const bool random = h->random;
  if (auto* image = v->wheel->gameObject()->template GetComponent<engine::Image>()) {
    image->SetColor(random ? engine::Color{1, 1, 1, 0.5f} : engine::Color::White());
    image->raycastTarget = !random;
  }
  if (auto* handle = kit::Ref(v->wheel->handle, "ColorWheel.handle")) handle->gameObject()->SetActive(!random);
  if (auto* swatch = v->swatch.Get()) swatch->gameObject()->SetActive(!random);
}


PanelForm LightPanel() {
  return {.titleKey = "kind.action.light",
          .fields = {Colour<LightDataHolder>("colorWheel"),
                     // The slider works in tenths: 10 is 100 percent.
                     Slider<LightDataHolder>("brightnessSlider", "settings.brightness", 0, 10, [](LightDataHolder& h) { return h.brightness() / 10; },
                                             [](LightDataHolder& h, int v) { h.SetBrightness(v * 10); }),
                     Slider<LightDataHolder>("timeSlider", "settings.time", 0, 11, [](LightDataHolder& h) { return h.time(); },
                                             [](LightDataHolder& h, int v) { h.SetTime(v); }, Unit("settings.unit.seconds", 10)),
                     Switch<LightDataHolder>("randomToggle", "settings.random_colour", &LightDataHolder::random)},
          .edited = WheelFollowsRandom<LightDataHolder>};
}

PanelForm BlinkPanel() {
  return {.titleKey = "kind.action.blink",
          .fields = {Colour<BlinkDataHolder>("colorWheel"),
                     Slider<BlinkDataHolder>("slider", "settings.times", 1, 11, [](BlinkDataHolder& h) { return h.times(); },
                                             [](BlinkDataHolder& h, int v) { h.SetTimes(v); }, Endless(10)),
                     Slider<BlinkDataHolder>("frequencySlider", "settings.frequency", 1, 10, [](BlinkDataHolder& h) { return h.frequency(); },
                                             [](BlinkDataHolder& h, int v) { h.SetFrequency(v); }, Unit("settings.unit.per_second")),
                     Switch<BlinkDataHolder>("randomToggle", "settings.random_colour", &BlinkDataHolder::random)},
          .edited = WheelFollowsRandom<BlinkDataHolder>};
}

}  // namespace

// ---- rows

std::vector<KindEntry> smkinds::LightKinds() {
  return {
      ActionKind<LightDataHolder>({.key = "light", .sprite = "action_light", .glyph = "glyph_light", .textKey = "kind.action.light", .kind = kit::Kind::Light,
                                   .module = ModuleType::LedRgb, .dock = DockGroup::Lights, .form = LightPanel()}),
      ActionKind<BlinkDataHolder>({.key = "blink", .sprite = "action_blink", .glyph = "glyph_blink", .textKey = "kind.action.blink", .kind = kit::Kind::Light,
                                   .module = ModuleType::LedRgb, .dock = DockGroup::Lights, .form = BlinkPanel()}),
  };
}
