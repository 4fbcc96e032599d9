// The process's open fonts at its end: a process that ends without the app's own shutdown (the
// display's library ends it when the display goes away) still closes every font and its shaping
// tables, so a sanitized run reports no leak.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/OpeningThread.h"
#include "engine/render/FontFiles.h"
#include "engine/sdl/SdlFonts.h"

namespace {

// Opens fonts the way the app does (several sizes and styles, some on the opening thread), shapes
// a word with each, and ends the process at once.
[[noreturn]] void OpenFontsAndExit(bool soon) {
  if (soon) engine::SdlFonts::OpenSoon();
  for (int size : {14, 20, 31, 44, 58})
    for (bool bold : {false, true})
      if (TTF_Font* font = engine::SdlFonts::Get("", bold, false, size)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, "Hallo Welt", &w, &h);
      }
  std::exit(0);
}

TEST(SdlFontsDeathTest, AProcessEndedWithoutShutdownLeavesNoFontOpen) {
  if (engine::FontFiles::PathFor("", false, false).empty()) GTEST_SKIP() << "the fonts of scripts/deps.sh are not installed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The sanitizer's leak check ends a leaking child with its own exit code, not 0.
  for (bool soon : {false, true}) {
    SCOPED_TRACE(soon ? "opened beside the window" : "opened when asked");
    EXPECT_EXIT(OpenFontsAndExit(soon), ::testing::ExitedWithCode(0), "");
  }
}

// The opening thread may be the one that ends the process: its own exit handlers then ask it to
// finish, which it cannot wait for.
TEST(OpeningThreadDeathTest, AnExitOnTheThreadItselfEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        engine::OpeningThread::Start();
        std::atexit(&engine::OpeningThread::Finish);
        engine::OpeningThread::Post([] { std::exit(0); }).wait();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
