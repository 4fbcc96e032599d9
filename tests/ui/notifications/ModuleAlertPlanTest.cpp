/*
 * Compares a module mask from before with one from after, and checks which modules NewModules
 * lists, in what order and with which index. The masks are built by OR-ing one bit per type and
 * index, so the order in which a case names its modules cannot reach the function.
 */
#include <gtest/gtest.h>

#include "link/Module.h"
#include "ui/notifications/ModuleAlertPlan.h"

namespace {
std::uint64_t Bits(std::initializer_list<std::pair<ModuleType, int>> modules) {
  std::uint64_t m = 0;
  for (auto [t, i] : modules) m |= Module::BitmaskForType(t, i);
  return m;
}
}  // namespace

TEST(ConfigurationAlerts, MotorRowRule) {
  auto third = ModuleAlertPlan::NewModules(Bits({{ModuleType::Motor, 0}, {ModuleType::Motor, 1}}),
                                           Bits({{ModuleType::Motor, 0}, {ModuleType::Motor, 1}, {ModuleType::Motor, 2}}));
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].index, 2);
  EXPECT_FALSE(third[0].driveAndTurn);  // three motors: motor action alone

  auto second = ModuleAlertPlan::NewModules(Bits({{ModuleType::Motor, 0}}),
                                            Bits({{ModuleType::Motor, 0}, {ModuleType::Motor, 1}}));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].index, 1);
  EXPECT_TRUE(second[0].driveAndTurn);
}

TEST(ConfigurationAlerts, OrderAndIndices) {
  // The matrix is named first on purpose: the mask loses that order, so servo first must come from
  // NewModules itself.
  auto both = ModuleAlertPlan::NewModules(0, Bits({{ModuleType::LedMatrix, 0}, {ModuleType::Servo, 0}}));
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].type, ModuleType::Servo);  // servo before matrix
  EXPECT_EQ(both[1].type, ModuleType::LedMatrix);

  // Written as a raw bit, not through BitmaskForType, so the position itself is pinned: bit 49
  // must read back as the line tracker with index 1.
  std::uint64_t secondTracker = std::uint64_t{1} << 49;
  auto tracker = ModuleAlertPlan::NewModules(Bits({{ModuleType::Linetracker, 0}}), Bits({{ModuleType::Linetracker, 0}}) | secondTracker);
  ASSERT_EQ(tracker.size(), 1u);
  EXPECT_EQ(tracker[0].type, ModuleType::Linetracker);
  EXPECT_EQ(tracker[0].index, 1);

  EXPECT_TRUE(ModuleAlertPlan::NewModules(Bits({{ModuleType::Servo, 0}}), 0).empty());  // removals raise nothing
}
