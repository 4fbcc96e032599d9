/*
 * Checks the order in which registered statics are reset and that a name can be taken once. Two
 * registrars add callbacks before the tests run; ResetAll then calls them, and each leaves a word
 * in a shared journal.
 */
#include "engine/core/StaticState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Registered as a program's statics are: values first in the file, the tree after them.
const engine::StaticState::Registrar kValue("test.value", [] { Journal().push_back("value"); });
const engine::StaticState::Registrar kTree("test.tree", [] { Journal().push_back("tree"); },
                                           engine::StaticState::Phase::Objects);

// The value registers before the tree, yet the tree resets first: the phase outranks the order of
// registration.
TEST(StaticState, ObjectsGoFirstThenValuesInTheirOrder) {
  Journal().clear();
  engine::StaticState::ResetAll();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"tree", "value"}));

  const auto names = engine::StaticState::Names();
  // A name that is not listed gives names.size(), which the last check relies on.
  const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at("scene"), at("clock")) << "the scene's teardown may still read the clock";
  EXPECT_LT(at("test.tree"), at("test.value"));
  EXPECT_NE(at("ui.input"), static_cast<long>(names.size())) << "a linked static is listed";
}

TEST(StaticStateDeathTest, ANameRegistersOnce) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts only in debug builds";
#else
  // kValue already holds this name. The statement runs in a child process, so its abort does not
  // end the test run.
  EXPECT_DEATH(engine::StaticState::Register("test.value", [] {}), "the name is taken");
#endif
}

}  // namespace
