#include "statemachine/elements/LightDataHolders.h"

#include <cstdint>

#include "engine/core/Numeric.h"
#include "statemachine/elements/ActionRecords.h"
#include "statemachine/elements/CommandValues.h"
#include "ui/widgets/WidgetMath.h"

namespace {

constexpr int kEndlessAbove = 10;
constexpr int kLightForever = 0xFFFF;

// A colour channel value, truncated; values past the byte (from a file) stay within it.
std::uint8_t Channel(float value) { return engine::Saturate<std::uint8_t>(engine::TruncToInt<int>(value)); }

template <class R, class H>
void FillColor(R& record, const H& holder) {
  const engine::Color c = holder.color();
  record.red = c.r;
  record.green = c.g;
  record.blue = c.b;
}

template <class R>
engine::Color ReadColor(const R& record) {
  return engine::Color(record.red, record.green, record.blue, 1.0f);
}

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

// ---- light

void LightDataHolder::SetColor(engine::Color color) {
  color_ = color;
  RefreshTile();
}

void LightDataHolder::SetBrightness(int brightness) {
  brightness_ = brightness;
  RefreshTile();
}

void LightDataHolder::RefreshTile() {
  const float b = static_cast<float>(brightness_) / 100.0f;
  tileColor = engine::Color(color_.r * b, color_.g * b, color_.b * b, color_.a);
}

// A random colour is drawn anew on every entry of the state; its channels take the same scale.
std::optional<StateMachine::ActionValue> LightDataHolder::CompileAction() const {
  const float k = static_cast<float>(static_cast<long long>(brightness_) * 255) / 100.0f;
  const int time = time_ <= kEndlessAbove ? CommandValues::Times(time_, 1000) : kLightForever;
  return StateMachine::act::Led{elementNumber(), Channel(k * color_.r), Channel(k * color_.g), Channel(k * color_.b), random,
                                k, time, 0};
}

bool LightDataHolder::Equals(const DataHolder* other) const {
  const auto* light = dynamic_cast<const LightDataHolder*>(other);
  // The brightness slider works in tenths (whole-number division, as the panel shows it).
  return light && light->elementNumber() == elementNumber() && LedChoice(color_, random, light->color_, light->random) &&
         light->brightness_ / 10 == brightness_ / 10 && SliderStep(light->time_) == SliderStep(time_);
}

std::unique_ptr<ActionXml> LightDataHolder::CreateActionXml() const {
  auto record = NewRecord<LightActionXml>();
  FillColor(*record, *this);
  record->brightness = brightness_;
  record->time = time_;
  record->random = random;
  return record;
}

void LightDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<LightActionXml>(xml)) {
    color_ = ReadColor(*r);
    SetBrightness(r->brightness);
    time_ = r->time;
    random = r->random;
  }
}

// ---- blink

void BlinkDataHolder::SetTimes(int times) {
  times_ = times;
  timesText = times > kEndlessAbove ? "∞" : std::to_string(times);
}

std::optional<StateMachine::ActionValue> BlinkDataHolder::CompileAction() const {
  // A negative frequency (from a file) sends 0 as well: its negative period would go out as a long one.
  const int time = frequency_ <= 0 ? 0 : 1000 / frequency_;
  const int count = times_ <= kEndlessAbove ? times_ : RGB_BLINKS_MAX;
  return StateMachine::act::Led{elementNumber(), Channel(color_.r * 255.0f), Channel(color_.g * 255.0f),
                                Channel(color_.b * 255.0f), random, 255.0f, time, count};
}

bool BlinkDataHolder::Equals(const DataHolder* other) const {
  const auto* blink = dynamic_cast<const BlinkDataHolder*>(other);
  return blink && blink->elementNumber() == elementNumber() && LedChoice(color_, random, blink->color_, blink->random) &&
         SliderStep(blink->times_) == SliderStep(times_) && blink->frequency_ == frequency_;
}

std::unique_ptr<ActionXml> BlinkDataHolder::CreateActionXml() const {
  auto record = NewRecord<BlinkActionXml>();
  FillColor(*record, *this);
  record->times = times_;
  record->frequency = frequency_;
  record->random = random;
  return record;
}

void BlinkDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<BlinkActionXml>(xml)) {
    SetColor(ReadColor(*r));
    SetTimes(r->times);
    frequency_ = r->frequency;
    random = r->random;
  }
}
