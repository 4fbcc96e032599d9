#pragma once
// Holders of the 8x8 LED matrix kinds: "screen" shows a painted picture for some seconds or
// endlessly (0xA3), "screentext" lets the robot scroll a short text (0xA7, then 0xA8).
#include <string>

#include "statemachine/display/MatrixBytes.h"
#include "statemachine/elements/DataHolder.h"

class ScreenDataHolder : public DataHolder {
public:
  static constexpr int MATRIX_TIME_MAX = 65000;  // milliseconds sent for an endless picture

  // The 8 matrix bytes of an 8x8 grid after `rotation` quarter turns; the grid is not changed.
  static MatrixGlyph ByteValueFromMatrix(const BoolGrid& matrix, int rotation) {
    return MatrixBytes::EncodeMatrix(matrix, rotation);
  }

  ScreenDataHolder();
  // The picture, shared with the panel's painter while it edits it; never null.
  const BoolGridPtr& matrix() const { return matrix_; }
  void SetMatrix(BoolGridPtr matrix);
  int time = 1;      // seconds; above 10 the picture stays
  int rotation = 0;  // quarter turns, 0 to 3; not saved

  std::optional<StateMachine::ActionValue> CompileAction() const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;

private:
  BoolGridPtr matrix_;
};

class ScreenTextDataHolder : public DataHolder {
public:
  static constexpr int MaxTextBytes = 28;  // what 0xA7 and 0xA8 carry together

  int repeat = 1;    // above 10 shown as endless and sent unchanged
  int rate = 1;      // scrolling speed, sent unchanged
  int rotation = 0;  // orientation 0 to 3, sent unchanged
  std::string text;

  std::optional<StateMachine::ActionValue> CompileAction() const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;
};

// Checks on values read from files, shared by the LED kinds: a quarter-turn count taken modulo 4
// and a text cut to what its command carries, each correction logged.
namespace LedValues {
int Rotation(int rotation, const std::string& kind);
std::string Text(const std::string& text, std::size_t maxCharacters, const std::string& kind);
// The text as the robot takes it: one byte per character, "?" for a character outside ASCII.
std::vector<std::uint8_t> TextBytes(const std::string& text);
}  // namespace LedValues
