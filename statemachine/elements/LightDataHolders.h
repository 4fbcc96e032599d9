#pragma once
// Holders of "light" (an RGB LED in a colour at a brightness for a time) and "blink" (blinking a
// number of times at a frequency). Both can draw a random colour every time their state is
// entered; both send 0xA2 tagged with the action's id.
#include <string>

#include "engine/core/Vector.h"
#include "statemachine/elements/DataHolder.h"

class LightDataHolder : public DataHolder {
public:
  LightDataHolder() { RefreshTile(); }
  engine::Color color() const { return color_; }
  void SetColor(engine::Color color);
  int brightness() const { return brightness_; }  // percent
  void SetBrightness(int brightness);
  int time() const { return time_; }  // seconds; above 10 the light stays on
  void SetTime(int time) { time_ = time; }
  bool random = false;

  // The tile's colour: the colour dimmed by the brightness.
  engine::Color tileColor;

  std::optional<StateMachine::ActionValue> CompileAction() const override;

  // Equal when a child sees the same choices in the panel: the colour at one place on the wheel
  // (LedChoice), the same brightness step and time, every endless time alike.
  bool Equals(const DataHolder* other) const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;

private:
  void RefreshTile();

  engine::Color color_{1, 1, 1, 1};
  int brightness_ = 100;
  int time_ = 1;
};

class BlinkDataHolder : public DataHolder {
public:
  static constexpr int RGB_BLINKS_MAX = 255;  // the count sent for endless blinking

  BlinkDataHolder() { SetTimes(1); }
  engine::Color color() const { return color_; }
  void SetColor(engine::Color color) { color_ = tileColor = color; }
  int times() const { return times_; }  // above 10: endless
  void SetTimes(int times);
  int frequency() const { return frequency_; }  // blinks per second
  void SetFrequency(int frequency) { frequency_ = frequency; }
  bool random = false;

  engine::Color tileColor{1, 1, 1, 1};
  std::string timesText;

  std::optional<StateMachine::ActionValue> CompileAction() const override;

  // As the light's: the colour on the wheel, the same count (every endless count alike) and frequency.
  bool Equals(const DataHolder* other) const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;

private:
  engine::Color color_{1, 1, 1, 1};
  int times_ = 1;
  int frequency_ = 1;
};
