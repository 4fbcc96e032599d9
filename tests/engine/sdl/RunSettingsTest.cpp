// The window and screenshot settings taken from the command line.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdl/SdlApp.h"

namespace engine {
namespace {

TEST(RunSettings, TakesItsOwnSettingsAndLeavesTheRest) {
  std::vector<std::string> args = {"--robot", "sim", "--headless", "--screen", "phone", "--screenshot", "a.png",
                                   "--screenshot-frame", "30", "--seconds", "2", "--tilt", "accel"};
  // Take edits the list in place, removing the settings it knows together with their values;
  // --robot and --seconds stay with theirs, in order.
  RunSettings s = RunSettings::Take(args);
  EXPECT_TRUE(s.headless);
  // The phone preset sets size and density together: 2340 x 1080 at 400 dpi.
  EXPECT_EQ(s.display.width, 2340);
  EXPECT_EQ(s.display.height, 1080);
  EXPECT_FLOAT_EQ(s.display.dpi, 400);
  EXPECT_EQ(s.screenshot, "a.png");
  EXPECT_EQ(s.screenshotFrame, 30);
  EXPECT_FALSE(s.tiltGyroscope);
  EXPECT_TRUE(s.tiltAccelerometer);
  EXPECT_EQ(args, (std::vector<std::string>{"--robot", "sim", "--seconds", "2"}));
}

TEST(RunSettings, DensityOverridesThePresetInAnyOrder) {
  // --dpi comes before --screen in both lists, so a preset simply applied in reading order would
  // overwrite it; tablet must not replace the 200.
  std::vector<std::string> args = {"--dpi", "160", "--screen", "1280x800"};
  RunSettings s = RunSettings::Take(args);
  EXPECT_EQ(s.display.width, 1280);
  EXPECT_FLOAT_EQ(s.display.dpi, 160);
  args = {"--dpi", "200", "--screen", "tablet"};
  EXPECT_FLOAT_EQ(RunSettings::Take(args).display.dpi, 200);
}

TEST(RunSettings, BadValuesAreLoggedAndIgnored) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"--screen", "20x20"}, "Ignoring --screen 20x20: use tablet, phone or WIDTHxHEIGHT (100 to 8192 pixels)"},
      {{"--dpi", "lots"}, "Ignoring --dpi lots: not a density (0 to 2000 dots per inch)"},
      {{"--screenshot-frame", "0"}, "Ignoring --screenshot-frame 0: not a frame number (1 or more)"},
      {{"--tilt", "wobble"}, "Ignoring --tilt wobble: use gyro, accel or none"},
      {{"--screenshot"}, "Ignoring --screenshot: it needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LogCapture log;
    // A copy, since Take changes the list it is given and the cases are const.
    std::vector<std::string> args = c.args;
    RunSettings s = RunSettings::Take(args);
    // On failure the last logged line is shown; the empty check is needed because back() on an
    // empty vector is undefined.
    EXPECT_TRUE(log.Contains(c.line)) << (log.Lines().empty() ? "" : log.Lines().back());
    // A rejected value leaves the defaults, width 1920 and frame 1, whichever setting was bad.
    EXPECT_EQ(s.display.width, 1920);
    EXPECT_EQ(s.screenshotFrame, 1);
  }
}

}  // namespace
}  // namespace engine
