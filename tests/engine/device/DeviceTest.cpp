/*
 * Checks URL encoding, the device's settable values and the screen settings in a run without a
 * display. There, opening a link or changing the sleep setting shows up as a log line, so the
 * tests read a LogCapture to see what would have happened. Device and Screen keep their values in
 * static state that outlasts a single test, so order matters within each test.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/net/Url.h"

using namespace engine;

namespace {

TEST(Url, EncodesAsAWebFormOrWithSpacesAsPercent20) {
  struct Case {
    const char* text;
    const char* form;
    const char* percent;
  };
  const Case cases[] = {
      {"BUG REPORT", "BUG+REPORT", "BUG%20REPORT"},
      {"1+1=2", "1%2B1%3D2", "1%2B1%3D2"},
      {"a-b_c.d*e~", "a-b_c.d*e%7E", "a-b_c.d*e%7E"},
      {"\xC3\xBC\xE2\x82\xAC", "%C3%BC%E2%82%AC", "%C3%BC%E2%82%AC"},  // ü€
      {"line\r\nnext&x", "line%0D%0Anext%26x", "line%0D%0Anext%26x"},
  };
  // The two encodings differ only in the space. A literal plus becomes %2B in both, so a '+' in
  // form output can only mean a space. Characters outside ASCII are escaped byte by byte.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Url::FormEncode(c.text), c.form);
    EXPECT_EQ(Url::PercentEncode(c.text), c.percent);
  }
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
  LogCapture log;
  // The trailing space and the line break must survive in the body, as %20 and %0D%0A.
  Device::OpenMailDraft("bugs@example.org", "BUG REPORT", "App Type: RoboKit\r\nBug: 1+1 ");
  EXPECT_TRUE(log.Contains(
      "Open URL (no display): mailto:bugs@example.org?subject=BUG%20REPORT&body=App%20Type%3A%20RoboKit%0D%0ABug%3A%201%2B1%20"));
  // The scheme is matched without regard to case, and the address is logged as it was given.
  Device::OpenURL("HTTPS://example.org/build");
  EXPECT_TRUE(log.Contains("Open URL (no display): HTTPS://example.org/build"));
  // An address with no scheme is refused as well, not completed to a web address.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "example.org", "ssh://host"}) {
    SCOPED_TRACE(bad);
    Device::OpenURL(bad);
    EXPECT_TRUE(log.Contains(std::string("Refused to open URL: ") + bad));
    EXPECT_FALSE(log.Contains(std::string("Open URL (no display): ") + bad));
  }
}

TEST(Device, ValuesAreSettableAndTheHeadlessClipboardKeepsText) {
  Device::SetSystemLanguageCode("de");
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::German);
  Device::SetSystemLanguageCode("");
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Unknown);
  Device::SetProduct("Zuki Logic", "2.3.1");
  EXPECT_EQ(Device::productName(), "Zuki Logic");
  EXPECT_EQ(Device::version(), "2.3.1");
  EXPECT_FALSE(Device::deviceModel().empty());
  EXPECT_FALSE(Device::operatingSystem().empty());

  // Without this the other product name would stay in place for later tests in the same process.
  Device::SetProduct("RoboKit", "1.0.0");

  Device::SetClipboard("TEACH-42");
  EXPECT_EQ(Device::Clipboard(), "TEACH-42");
}

TEST(Screen, SafeAreaDefaultsToTheScreenAndSleepSwitchesOnce) {
  Screen::SetSize(2340, 1080);
  Screen::SetDpi(400);
  // Drops any area set earlier, so that the full screen width is what comes back.
  Screen::ClearSafeArea();
  EXPECT_EQ(Screen::safeArea().width, 2340.0f);
  Screen::SetSafeArea({80, 0, 2180, 1080});
  EXPECT_EQ(Screen::safeArea().x, 80.0f);

  LogCapture log;
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  // Asking for the setting already in force must do nothing; the count of 1 below would be 2
  // otherwise.
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
  EXPECT_EQ(log.Count("Screen kept awake (no display)"), 1);
  EXPECT_TRUE(log.Contains("Screen sleep back to the system setting (no display)"));
}

}  // namespace
