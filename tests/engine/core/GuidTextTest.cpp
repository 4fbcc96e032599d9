/*
 * Checks that GUIDs survive the trip from text to bytes and back, that bad GUID text gives way to
 * a fallback, and that the text helpers count characters rather than bytes.
 */
#include <gtest/gtest.h>

#include "engine/core/Guid.h"
#include "engine/core/Text.h"

using namespace engine;

TEST(Guid, TextFormRoundTripsInRfcByteOrder) {
  auto g = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
  ASSERT_TRUE(g);
  // Bytes follow the text from left to right; a layout with a little-endian first group would have
  // 0x33 at index 0.
  EXPECT_EQ(g->bytes[0], 0x00);
  EXPECT_EQ(g->bytes[3], 0x33);
  EXPECT_EQ(g->bytes[15], 0xff);
  EXPECT_EQ(g->ToString(), "00112233-4455-6677-8899-aabbccddeeff");
  EXPECT_EQ(Guid::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}"), g);
  EXPECT_EQ(Guid::Parse("00112233445566778899aabbccddeeff"), g);
}

TEST(Guid, BadTextFallsBack) {
  Guid fallback = Guid::New();
  for (const char* bad : {"", "xyz", "00112233-4455-6677-8899-aabbccddeefg", "00112233+4455-6677-8899-aabbccddeeff"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Guid::Parse(bad));
    EXPECT_EQ(Guid::ParseOr(bad, fallback), fallback);
  }
}

TEST(Guid, NewIsVersion4AndDistinct) {
  Guid a = Guid::New(), b = Guid::New();
  EXPECT_NE(a, b);
  EXPECT_EQ(a.bytes[6] >> 4, 4);
  // The top two bits of byte 8 are the variant, binary 10, so 0x80 to 0xBF all give 2.
  EXPECT_EQ(a.bytes[8] >> 6, 2);
  EXPECT_EQ(a.ToString().size(), 36u);
}

TEST(Text, Utf8AndAscii) {
  EXPECT_EQ(Utf8Length("Grüße ∞"), 7u);
  EXPECT_EQ(Utf8Prefix("äöü", 2), "äö");
  EXPECT_EQ(AsciiBytes("aä"), (std::vector<std::uint8_t>{'a', '?'}));
  EXPECT_FALSE(IsValidUtf8("\xC3"));
  EXPECT_TRUE(IsValidUtf8("∞×"));
  // The literal is split because 'a' is a hex digit and would otherwise join the \xFF escape.
  EXPECT_EQ(DecodeUtf8("\xFF" "a"), (std::u32string{U'\uFFFD', U'a'}));
  const std::uint8_t bytes[] = {0x0A, 0xFF, 0x10};
  EXPECT_EQ(HexJoin(bytes), "0A-FF-10");
  EXPECT_EQ(HexNumber(0xC0), "C0");
  EXPECT_EQ(StripControl("ZW_\x01robot\x7f"), "ZW_robot");
}
