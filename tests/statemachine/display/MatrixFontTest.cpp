/*
 * Compares the font's 8-byte glyphs with known bytes, checks rules that hold for the whole table,
 * and ties RotateMatrix to the grid encoder. GlyphFor takes a character code, while Alphabet
 * starts at the space, so code 32 + k is entry k. The rotation test also sends each glyph through
 * GlyphGrid and EncodeMatrix, so the two ways of turning cannot drift apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"
#include "statemachine/display/MatrixBytes.h"
#include "statemachine/display/MatrixFont.h"

namespace {

std::string Hex(const MatrixGlyph& g) { return engine::HexJoin(g, " "); }

struct GlyphCase {
  char character;
  const char* bytes;
};

TEST(MatrixFont, KnownGlyphsHaveTheirBytes) {
  const GlyphCase cases[] = {
      {' ', "00 00 00 00 00 00 00 00"}, {'!', "00 18 18 18 18 18 00 18"}, {'-', "00 00 00 7E 7E 00 00 00"},
      {'.', "00 00 00 00 00 00 60 60"}, {'0', "00 3C 66 6E 76 66 66 3C"}, {'A', "00 3C 66 66 7E 66 66 66"},
      {'R', "00 7C 66 66 7C 78 6C 66"}, {'_', "00 00 00 00 00 00 00 7E"}, {'g', "00 00 3E 66 66 3E 06 3C"},
      {'~', "00 00 00 3A 6C 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.character));
    EXPECT_EQ(Hex(MatrixFont::GlyphFor(c.character)), c.bytes);
  }
}

// Every glyph stands in the 7x7 area (byte 0 and bit 7 clear); every printable one but space
// shows something, and no two characters look alike.
TEST(MatrixFont, EveryGlyphFitsItsAreaAndIsDistinct) {
  ASSERT_EQ(MatrixFont::Alphabet.size(), 95u);
  for (int k = 0; k < MatrixFont::GlyphCount; ++k) {
    SCOPED_TRACE(std::string(1, static_cast<char>(32 + k)));
    const MatrixGlyph& g = MatrixFont::Alphabet[static_cast<std::size_t>(k)];
    EXPECT_EQ(g[0], 0);
    bool lit = false;
    for (auto byte : g) {
      EXPECT_EQ(byte & 0x80, 0);
      lit = lit || byte != 0;
    }
    EXPECT_EQ(lit, k != 0);
    // Looking back at earlier entries only meets each pair once and never compares a glyph with
    // itself.
    for (int other = 0; other < k; ++other) EXPECT_NE(g, MatrixFont::Alphabet[static_cast<std::size_t>(other)]);
  }
}

TEST(MatrixFont, CodesOutsideTheFontGiveABlankGlyph) {
  // 31 and 127 lie just outside the range 32 to 126; -5 is what a signed char holding 0xFB becomes
  // as an int.
  for (int code : {0, 31, 127, 200, -5}) EXPECT_EQ(MatrixFont::GlyphFor(code), MatrixGlyph{});
}

TEST(MatrixFont, RotateMatrixTurnsLikeTheEncoder) {
  const MatrixGlyph bang = MatrixFont::GlyphFor('!');
  // Columns 3 and 4 of the mark become rows 3 and 4, and old row r lands in column 7 - r: rows 1
  // to 5 give bits 6 to 2 (0x7C) and row 7 gives bit 0, together 0x7D.
  EXPECT_EQ(Hex(MatrixFont::RotateMatrix(bang, 1)), "00 00 00 7D 7D 00 00 00");
  EXPECT_EQ(MatrixFont::RotateMatrix(bang, 0), bang);
  // A negative count leaves the glyph as it is; it does not turn it backwards.
  EXPECT_EQ(MatrixFont::RotateMatrix(bang, -2), bang);
  for (int k = 0; k < MatrixFont::GlyphCount; ++k) {
    const MatrixGlyph& g = MatrixFont::Alphabet[static_cast<std::size_t>(k)];
    EXPECT_EQ(MatrixFont::RotateMatrix(g, 4), g);
    for (int r = 1; r < 4; ++r)
      EXPECT_EQ(MatrixFont::RotateMatrix(g, r), MatrixBytes::EncodeMatrix(MatrixBytes::GlyphGrid(g), r));
  }
}

}  // namespace
