#pragma once
// Holders of "light" (an RGB LED in a colour at a brightness for a time) and "blink" (blinking a
// number of times at a frequency). Both can draw a random colour every time their state is
// entered; both send 0xA2 tagged with the action's id. Defined in LightKinds.cpp.
#include <string>

#include "engine/core/Vector.h"
#include "statemachine/elements/KindHolder.h"

// The colour's channels, 0 to 1, as the file holds them.
struct LedColourFields {
  float red = 0, green = 0, blue = 0;
  void Visit(XmlFieldVisitor& v);
};

struct LightFields : LedColourFields {
  int brightness = 0, time = 0;
  bool random = false;
  void Visit(XmlFieldVisitor& v);
};
using LightActionXml = KindRecord<ActionXml, LightFields, "LightActionXml">;

struct BlinkFields : LedColourFields {
  int times = 0, frequency = 0;
  bool random = false;
  void Visit(XmlFieldVisitor& v);
};
using BlinkActionXml = KindRecord<ActionXml, BlinkFields, "BlinkActionXml">;

class LightDataHolder : public KindHolder<LightActionXml> {
public:
  LightDataHolder();
  engine::Color color() const { return {red, green, blue, alpha_}; }
  void SetColor(engine::Color color);
  int brightness() const { return Fields::brightness; }  // percent
  void SetBrightness(int brightness);
  int time() const { return Fields::time; }  // seconds; above 10 the light stays on
  void SetTime(int time) { Fields::time = time; }

  // The tile's colour: the colour dimmed by the brightness.
  engine::Color tileColor;

  std::optional<StateMachine::ActionValue> CompileAction() const override;
  std::optional<engine::Color> TileColour() const override { return tileColor; }

  // Equal when a child sees the same choices in the panel: the colour at one place on the wheel
  // (LedChoice), the same brightness step and time, every endless time alike.
  bool Equals(const DataHolder* other) const override;

protected:
  void Taken() override;

private:
  void RefreshTile();
  float alpha_ = 1;  // not saved: a colour read back is opaque
};

class BlinkDataHolder : public KindHolder<BlinkActionXml> {
public:
  static constexpr int RGB_BLINKS_MAX = 255;  // the count sent for endless blinking

  BlinkDataHolder();
  engine::Color color() const { return {red, green, blue, alpha_}; }
  void SetColor(engine::Color color);
  int times() const { return Fields::times; }  // above 10: endless
  void SetTimes(int times);
  int frequency() const { return Fields::frequency; }  // blinks per second
  void SetFrequency(int frequency) { Fields::frequency = frequency; }

  engine::Color tileColor{1, 1, 1, 1};
  std::string timesText;

  std::optional<StateMachine::ActionValue> CompileAction() const override;
  std::optional<engine::Color> TileColour() const override { return tileColor; }

  // As the light's: the colour on the wheel, the same count (every endless count alike) and frequency.
  bool Equals(const DataHolder* other) const override;

protected:
  void Taken() override;

private:
  float alpha_ = 1;
};
