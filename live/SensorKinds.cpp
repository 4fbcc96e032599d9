/*
 * Describes the sensor kinds as table rows and converts raw readings into scale fractions and
 * text. Each row's listen function adapts a robot event to the common Reading signature, so a
 * display can treat all kinds alike. The conversions are pure functions and keep no state.
 */
#include "live/SensorKinds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Numeric.h"
#include "link/ZukiInterface.h"

namespace {

using Reading = SensorKind::Reading;

// Widens the event's value to 64 bits, so events with different value types can feed the same
// callback.
template <class Value>
engine::Subscription Indexed(engine::Event<Value, int>& event, Reading reading) {
  return event.Subscribe([reading](Value value, int index) { reading(static_cast<std::int64_t>(value), index); });
}

// Find hands out addresses into this table, and SensorControl keeps the address of the kind it is
// given, so the rows must stay in place for as long as displays exist.
const std::array<SensorKind, 6> kSensors = {{
    {"button", ModuleType::Button, &ZukiInterface::RequestButton,
     [](Reading r) { return Indexed(ZukiInterface::ButtonEvent, std::move(r)); }, SensorDraw::Pressed},
    // The distance arrives unsigned; read as signed, a wrapped negative shows as 0 cm, not as far away.
    {"proximity", ModuleType::Ultrasonic, &ZukiInterface::RequestUltrasonic,
     [](Reading r) {
       return ZukiInterface::ProximityEvent.Subscribe(
           [r](std::uint32_t cm, int index) { r(static_cast<std::int32_t>(cm), index); });
     },
     SensorDraw::Scale},
    {"light", ModuleType::Lightsensor, &ZukiInterface::RequestLightLevel,
     [](Reading r) { return Indexed(ZukiInterface::LightLevelEvent, std::move(r)); }, SensorDraw::Scale},
    // The sound level is measured by the distance module's microphone, so it is gated on that module.
    {"sound", ModuleType::Ultrasonic, &ZukiInterface::RequestSoundLevel,
     [](Reading r) { return Indexed(ZukiInterface::SoundLevelEvent, std::move(r)); }, SensorDraw::Scale},
    {"motion", ModuleType::Motion, &ZukiInterface::RequestMotion,
     [](Reading r) { return Indexed(ZukiInterface::MotionDetectorEvent, std::move(r)); }, SensorDraw::Lit},
    {"temperature", ModuleType::None, nullptr,
     [](Reading r) { return ZukiInterface::TempLevelEvent.Subscribe([r](std::uint8_t b) { r(b, -1); }); },
     SensorDraw::Text},
}};

}  // namespace

std::span<const SensorKind> SensorKinds::All() { return kSensors; }

// Matches the whole key exactly and returns null for an unknown one, so callers must check.
const SensorKind* SensorKinds::Find(std::string_view key) {
  for (const SensorKind& kind : kSensors)
    if (kind.key == key) return &kind;
  return nullptr;
}

float SensorKinds::DistanceFraction(std::int64_t cm) { return std::clamp(static_cast<float>(cm) / 150.0f, 0.0f, 1.0f); }
// The curve flattens towards 1 and needs no upper clamp: a raw level of 1000 gives tanh(0.7),
// about 0.60.
float SensorKinds::LightFraction(std::int64_t raw) { return std::tanh(static_cast<float>(raw) * 0.0007f); }
float SensorKinds::SoundFraction(std::int64_t level) {
  // Only the low byte counts: 50 gives 0.5, 100 to 255 fill the scale, and 300 wraps to 44 and
  // gives 0.44.
  return std::clamp(static_cast<float>(level & 0xFF) / 100.0f, 0.0f, 1.0f);
}
std::string SensorKinds::DistanceText(std::int64_t cm) { return cm <= 150 ? std::to_string(cm) + " cm" : "> 150 cm"; }
// Byte 0 gives 10, byte 100 gives 20, and byte 255 gives 35.5, which rounds to 36.
int SensorKinds::TemperatureDegrees(std::int64_t byte) {
  return engine::RoundToInt<int>(10.0 + (35.5 - 10.0) * static_cast<double>(byte & 0xFF) / 255.0);
}
