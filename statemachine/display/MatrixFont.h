#pragma once
// MatrixFont: the app's 8x8 font for the LED matrix, shared by the state-machine panels, the
// display text preview and the block editor's scrolling-text block. The matrix text panel
// (ScreenTextSettings) derives from it, so ScreenTextSettings::Alphabet names the same table.
#include <array>
#include <cstdint>

// Eight bytes in the matrix layout: bit j of byte i is the cell [i, j].
using MatrixGlyph = std::array<std::uint8_t, 8>;

class MatrixFont {
public:
  static constexpr int FirstCode = 32;   // space
  static constexpr int GlyphCount = 95;  // codes 32 to 126

  // Glyph k is the character with code 32 + k. Read with byte 0 as the top line and bit 7 as the
  // leftmost pixel every glyph stands upright in bytes 1-7 and bits 0-6; byte 0 and bit 7 stay clear.
  static const std::array<MatrixGlyph, GlyphCount> Alphabet;

  // The glyph of a character code, or 8 zero bytes for a code outside 32 to 126.
  static MatrixGlyph GlyphFor(int code);

  // The glyph turned `rotation` quarter turns (bit k of new byte j = bit j of old byte 7 - k), the
  // same turn as MatrixBytes::Turn; a rotation of 0 or less gives the glyph unchanged.
  static MatrixGlyph RotateMatrix(const MatrixGlyph& matrix, int rotation);
};
