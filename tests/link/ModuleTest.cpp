/*
 * Pins down which bit of the 64-bit configuration mask stands for each slot of each module kind,
 * and how availability is read from such a mask. One table of slot counts and end bits drives the
 * layout tests, which check the ends of each kind and then that no two slots collide. Most tests
 * pass their mask in and need no link; the last one delivers a report and uses the overloads that
 * read the link's current configuration.
 */
#include "link/Module.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "LinkFixture.h"

namespace {

// Takes 0 to 63; the 64-bit one keeps shifts past bit 31 defined.
std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

struct SlotCase {
  ModuleType type;
  int slots;
  int firstBit;
  int lastBit;
};

// Slots of a kind need not be adjacent: the six motors begin at bit 0 and end at bit 19, with
// other kinds between. Only the ends are listed, and single-slot kinds repeat the same bit.
const SlotCase kSlotCases[] = {
    {ModuleType::Motor, 6, 0, 19},        {ModuleType::Servo, 6, 4, 23},
    {ModuleType::LedRgb, 8, 6, 29},       {ModuleType::LedMatrix, 8, 8, 36},
    {ModuleType::Ir, 1, 9, 9},            {ModuleType::Camera, 1, 10, 10},
    {ModuleType::Button, 4, 11, 38},      {ModuleType::Lightsensor, 4, 13, 41},
    {ModuleType::Meteo, 1, 14, 14},       {ModuleType::Ultrasonic, 4, 16, 44},
    {ModuleType::Motion, 4, 17, 47},      {ModuleType::Linetracker, 4, 48, 51},
    {ModuleType::Accelerometer, 4, 52, 55}, {ModuleType::LedDisplay, 4, 56, 59},
};

}  // namespace

TEST(Module, FirstAndLastSlotOfEveryKind) {
  for (const auto& c : kSlotCases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(Module::NumberForType(c.type), c.slots);
    EXPECT_EQ(Module::BitmaskForType(c.type, 0), Bit(c.firstBit));
    EXPECT_EQ(Module::BitmaskForType(c.type, c.slots - 1), Bit(c.lastBit));
  }
}

TEST(Module, SlotsCoverEveryModuleBitOnce) {
  // Every slot owns a distinct bit; together they are bits 0-59 without bit 15.
  std::uint64_t all = 0;
  int slots = 0;
  for (const auto& c : kSlotCases)
    for (int i = 0; i < c.slots; ++i) {
      std::uint64_t bit = Module::BitmaskForType(c.type, i);
      // An empty mask would pass the overlap check below unnoticed, so each slot must first prove
      // to have exactly one bit.
      EXPECT_EQ(std::popcount(bit), 1);
      EXPECT_EQ(all & bit, 0u) << static_cast<int>(c.type) << " " << i;
      all |= bit;
      ++slots;
    }
  // Bits 0 to 59 are 60 bits; without bit 15 that leaves 59, the same as the number of slots, so
  // there is neither a gap nor a double use.
  EXPECT_EQ(all, (Bit(60) - 1) & ~Bit(15));
  EXPECT_EQ(slots, 59);
}

TEST(Module, OldThreeByteLayoutHoldsTheFirstModules) {
  const struct { ModuleType type; int count; } oldLayout[] = {
      {ModuleType::Motor, 4}, {ModuleType::Servo, 2}, {ModuleType::LedRgb, 2}, {ModuleType::LedMatrix, 1},
      {ModuleType::Ir, 1}, {ModuleType::Camera, 1}, {ModuleType::Button, 2}, {ModuleType::Lightsensor, 1},
      {ModuleType::Meteo, 1}, {ModuleType::Ultrasonic, 1}, {ModuleType::Motion, 1}};
  std::uint64_t low = 0;
  for (const auto& o : oldLayout) {
    for (int i = 0; i < o.count; ++i) low |= Module::BitmaskForType(o.type, i);
    // Kinds with no further slots are skipped because their next index is not a new module: Ir
    // ignores the index and would give bit 9 again, below the limit.
    if (o.count < Module::NumberForType(o.type)) {  // later modules of the kind sit above the old layout
      EXPECT_GE(Module::BitmaskForType(o.type, o.count), Bit(18)) << static_cast<int>(o.type);
    }
  }
  // The counts above add up to 17, which is bits 0 to 17 without bit 15.
  EXPECT_EQ(low, (Bit(18) - 1) & ~Bit(15));
}

TEST(Module, OddTypesAndIndices) {
  EXPECT_EQ(Module::BitmaskForType(ModuleType::Ir, 3), Bit(9));  // single-slot kinds ignore the index
  EXPECT_EQ(Module::BitmaskForType(ModuleType::None, 0), 0u);
  EXPECT_EQ(Module::BitmaskForType(ModuleType::Count, 2), 0u);
  // Values outside the enumeration give an empty mask and no slots, so a bad cast does not hit a
  // real module.
  EXPECT_EQ(Module::BitmaskForType(static_cast<ModuleType>(99), 0), 0u);
  EXPECT_EQ(Module::NumberForType(ModuleType::Count), 0);
  EXPECT_EQ(Module::NumberForType(static_cast<ModuleType>(-1)), 0);
  // Bit numbers wrap modulo 64 rather than shifting out of the word.
  EXPECT_EQ(Module::BitmaskForType(ModuleType::LedDisplay, 8), Bit(0));
  EXPECT_EQ(Module::BitmaskForType(ModuleType::Motor, -1), Bit(63));
  // A million is 15,625 times 64, so this wraps to bit 48, the first tracker. A bad index can thus
  // name a real module, and only ValidIndex tells them apart.
  EXPECT_EQ(Module::BitmaskForType(ModuleType::Linetracker, 1'000'000), Bit((48 + 1'000'000) % 64));
  EXPECT_TRUE(Module::ValidIndex(ModuleType::Servo, 5));
  EXPECT_FALSE(Module::ValidIndex(ModuleType::Servo, 6));
  EXPECT_FALSE(Module::ValidIndex(ModuleType::Servo, -1));
  EXPECT_FALSE(Module::ValidIndex(ModuleType::None, 0));
}

TEST(Module, AvailabilityFollowsTheMask) {
  const std::uint64_t everything = ~std::uint64_t{0};  // what a robot counts as before it reports
  EXPECT_EQ(Module::NumberAvailableModulesForType(ModuleType::LedRgb, everything), 8);
  // Counts set bits and not slots, hence 64 although only 59 bits belong to a module.
  EXPECT_EQ(Module::NumberAvailableModules(everything), 64);
  EXPECT_TRUE(Module::ModuleAvailable(ModuleType::None, 0, 0));  // no bit to miss

  const std::uint64_t config = 0x3 | Bit(19) | Bit(53);  // motors 0, 1 and 5; accelerometer 1
  std::vector<int> motors;
  // The callback gets slot indices in rising order, not bit numbers: bit 19 arrives as motor 5.
  Module::ForEachAvailable(ModuleType::Motor, config, [&](int i) { motors.push_back(i); });
  EXPECT_EQ(motors, (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(Module::NumberAvailableModulesForType(ModuleType::Motor, config), 3);
  EXPECT_FALSE(Module::ModuleAvailable(ModuleType::Accelerometer, 0, config));
  EXPECT_TRUE(Module::ModuleAvailable(ModuleType::Accelerometer, 1, config));
  EXPECT_EQ(Module::NumberAvailableModulesForType(ModuleType::Ir, config), 0);
  EXPECT_EQ(Module::NumberAvailableModules(config), 4);
}

namespace {
// A suite name of its own, since GoogleTest does not let TEST and TEST_F share one.
class ModuleReportTest : public linktest::LinkTest {};
}  // namespace

TEST_F(ModuleReportTest, AvailabilityReadsTheReportedConfiguration) {
  EXPECT_EQ(Module::NumberAvailableModules(), 64);  // before any report: every module present
  EXPECT_TRUE(Module::ModuleAvailable(ModuleType::LedDisplay, 3));
  // Command 01, length 03, then the mask with its lowest byte first, giving 0x000003. Modules
  // above these three bytes, such as the LED display at bits 56 to 59, then count as absent.
  Deliver(linktest::Hex("01 03 03 00 00"));  // old layout: motors 0 and 1
  EXPECT_EQ(Module::NumberAvailableModulesForType(ModuleType::Motor), 2);
  EXPECT_FALSE(Module::ModuleAvailable(ModuleType::Motor, 2));
  EXPECT_FALSE(Module::ModuleAvailable(ModuleType::LedDisplay, 3));
  EXPECT_TRUE(Module::ModuleAvailable(ModuleType::None, 0));
  EXPECT_EQ(Module::NumberAvailableModules(), 2);
  std::vector<int> seen;
  // Without a mask argument the reported configuration is used.
  Module::ForEachAvailable(ModuleType::Motor, [&](int i) { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}
