// Linked into every test executable: before each test, every static of the process is put back as
// the process starts it (engine::StaticState), so no test sees what an earlier one left.
//
// The reset runs before the test's fixture is made. A fixture whose members are still referred to
// by a static at its end (a plug-in backend it installed, a journal its components write to)
// calls engine::StaticState::ResetAll() in its TearDown, before those members go.
// State a suite sets up once for all its tests (SetUpTestSuite) is reset too: set it up per test.
//
// Every test also checks the toolkit's cached draw lists against a fresh build of each list
// (ROBOKIT_CHECK_DRAW_CACHE; a run may set it to 0 to leave the check out).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/StaticState.h"

namespace {

class StaticStateListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::StaticState::ResetAll(); }
};

const bool kAppended = [] {
  setenv("ROBOKIT_CHECK_DRAW_CACHE", "1", 0);
  // The app follows the desktop's language until one is chosen: tests run in English on any desktop.
  setenv("LANGUAGE", "en", 1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StaticStateListener);
  return true;
}();

}  // namespace
