/*
 * Runs short strings through BannerText::Sanitize to pin which markup and control characters
 * survive, then one overlong string to pin where the cut falls.
 */
#include <gtest/gtest.h>

#include "ui/notifications/BannerText.h"

TEST(BannerText, KeepsBoldDropsOtherMarkup) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"<b>Hi</b>\nthere", "<b>Hi</b>\nthere"},
      {"<size=500>huge</size>", "huge"},
      {"<color=#00000000>hidden</color>", "hidden"},
      {"<COLOR=red>x</Color>", "x"},
      {"<i>slanted</i>", "slanted"},
      {"a < b > c", "a < b > c"},
      {"tab\there\x07", "tabhere"},
      {"<sizeable>", "<sizeable>"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(BannerText::Sanitize(c.in), c.out);
  }
}

TEST(BannerText, CutsLongMessagesOnCharacterBoundaries) {
  std::string longText;
  // Each of these characters takes two UTF-8 bytes, so 400 of them fill 800 bytes and the cut must
  // keep twice MaxCharacters in bytes.
  for (int i = 0; i < 400; ++i) longText += "\xC3\xA4";  // ä
  std::string cut = BannerText::Sanitize(longText);
  EXPECT_EQ(cut.size(), 2 * BannerText::MaxCharacters);
}
