/*
 * Previews one character on the robot, either as eight matrix rows or as a 16x16 image sent in two
 * halves and then displayed. The code in c links the methods: Show skips a character it has
 * already sent, while Hide and Rotate clear c so that the next one goes out again.
 */
#include "blocks/elements/ScratchScrollTextBlock.h"

#include "link/RobotPort.h"
#include "statemachine/display/MatrixBytes.h"
#include "statemachine/display/MatrixFont.h"

namespace {
// The glyph's place in the middle of the 16x16 display.
constexpr int DisplayInset = 4;
}  // namespace

void ScratchScrollTextBlock::Show(int index, const std::string& text) {
  MatrixGlyph glyph{};
  if (text.empty()) {
    c = 0;
  } else {
    // Plain char may be signed: without the cast, byte 233 could become -23.
    const int code = static_cast<unsigned char>(text.front());
    if (code == c) return;
    c = code;
    glyph = MatrixFont::GlyphFor(code);
  }
  if (!display) {
    MatrixGlyph turned = MatrixFont::RotateMatrix(glyph, orientation);
    RobotPort::Current().SetMatrix({turned.begin(), turned.end()}, index);
    return;
  }
  BoolGrid image(16, 16);
  // Bit j of glyph row i lights cell (i + 4, j + 4), so the glyph fills rows and columns 4 to 11.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      if (glyph[static_cast<std::size_t>(i)] & (1u << j)) image.Set(i + DisplayInset, j + DisplayInset, true);
  // Orientations 0, 1, 2, 3 give 2, 1, 0, 3 quarter turns; starting from 6 instead of 2 keeps the
  // remainder from going negative at 3.
  DisplayHalves halves = MatrixBytes::EncodeDisplay(image, (6 - orientation) % 4);
  RobotPort& robot = RobotPort::Current();
  robot.LoadCustomImage(0, index, {halves.half0.begin(), halves.half0.end()});
  robot.LoadCustomImage(1, index, {halves.half1.begin(), halves.half1.end()});
  robot.SetDisplayImage(0, index, 255, 0, 65535);
}

void ScratchScrollTextBlock::Hide(int index) {
  if (display)
    RobotPort::Current().DisplayStop(index);
  else
    RobotPort::Current().SetMatrix(RobotPort::Bytes(8, 0), index);
  c = 0;
}

void ScratchScrollTextBlock::ShowSeconds(int index, const std::string& text, double seconds) {
  // Without this, the earlier preview's Hide would blank the new character too soon.
  StopRoutine(preview_);
  preview_ = StartRoutine(Preview(index, text, seconds));
}

engine::Routine ScratchScrollTextBlock::Preview(int index, std::string text, double seconds) {
  Show(index, text);
  co_await engine::WaitSeconds(seconds);
  Hide(index);
}

void ScratchScrollTextBlock::Rotate(int index, const std::string& text) {
  orientation = (orientation + 1) % 4;
  // Show would otherwise return early for the same character, and the new turn would not be sent.
  c = 0;
  ShowSeconds(index, text, 1);
}
