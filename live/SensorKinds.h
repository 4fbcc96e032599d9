#pragma once
// The sensor displays' kinds as rows of one table: the module that gates polling, the request
// sent every half second, the answer listened to, and how a reading is drawn. Also the mappings
// from a robot reading to the scale and the text a child sees.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "link/ModuleType.h"

enum class SensorDraw { Pressed, Scale, Lit, Text };  // sprite swap, filled scale, alpha, text only

struct SensorKind {
  using Reading = std::function<void(std::int64_t value, int index)>;  // index -1: the answer carries none
  std::string_view key;        // the control kind text ("proximity")
  ModuleType module;           // polling needs (module, index) present; None: never polls
  void (*request)(int index);  // null: listens only
  engine::Subscription (*listen)(Reading reading);
  SensorDraw draw;
};

struct SensorKinds {
  static std::span<const SensorKind> All();
  static const SensorKind* Find(std::string_view key);

  // Scale fraction 0..1 of a reading of the kind (distance in cm, raw light level, sound 0..100).
  static float DistanceFraction(std::int64_t cm);
  static float LightFraction(std::int64_t raw);
  static float SoundFraction(std::int64_t level);
  // "42 cm", or "> 150 cm" beyond the scale.
  static std::string DistanceText(std::int64_t cm);
  // The robot's temperature byte as whole degrees Celsius (10 .. 35.5 over 0 .. 255).
  static int TemperatureDegrees(std::int64_t byte);
};
