/*
 * Checks the table of menu entries and which of them show for a given set of robot modules. A case
 * combines module bits into one mask, ConfigOf turns that into the bytes Visible takes, and Shown
 * flattens the visible entries into a single text, so one comparison covers both their choice and
 * their order.
 */
#include "live/MenuEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "link/Module.h"

namespace {

// Lowest byte first: bit n of the mask lands in byte n / 8, so bit 10 becomes bit 2 of the second
// byte. An empty mask still gives eight bytes.
ZukiInterface::Bytes ConfigOf(std::uint64_t mask) {
  ZukiInterface::Bytes bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
  return bytes;
}

std::uint64_t Bit(ModuleType type, int index) { return Module::BitmaskForType(type, index); }

// The visible entries as "kind index" texts joined with spaces.
std::string Shown(std::uint64_t mask, bool tilts) {
  std::string out;
  for (const MenuEntry& e : MenuEntries::All())
    if (MenuEntries::Visible(e, ConfigOf(mask), tilts)) out += std::string(e.kind) + std::to_string(e.index) + " ";
  return out;
}

}  // namespace

TEST(MenuEntries, SixtyInTheMenuOrder) {
  const auto& all = MenuEntries::All();
  ASSERT_EQ(all.size(), 60u);
  std::string order;
  std::map<std::string, int> counts;
  for (const MenuEntry& e : all) {
    // The count is 0 only at a kind's first entry, so a kind joins the order once. It is already
    // raised when the next line compares, hence the - 1 there.
    if (counts[std::string(e.kind)]++ == 0) order += std::string(e.kind) + " ";
    EXPECT_EQ(e.index, counts[std::string(e.kind)] - 1) << "indices ascend within a kind";
  }
  EXPECT_EQ(order, "led screen motor servo gyro joystick playSound motion light sound proximity button ");
  EXPECT_EQ(counts["led"], 8);
  EXPECT_EQ(counts["playSound"], 10);
  EXPECT_EQ(counts["proximity"], 4);
}

TEST(MenuEntries, FollowTheRobotsModules) {
  // The trailing space matters: Shown ends each entry with one, the last included.
  const std::string sounds = "playSound0 playSound1 playSound2 playSound3 playSound4 playSound5 playSound6 playSound7 playSound8 playSound9 ";
  struct Case {
    const char* name;
    std::uint64_t mask;
    bool tilts;
    std::string shown;
  };
  const Case cases[] = {
      {"no modules: the sounds only", 0, true, sounds},
      {"one motor: no joystick, no tilt", Bit(ModuleType::Motor, 0), true, "motor0 " + sounds},
      {"two motors on a device that tilts", Bit(ModuleType::Motor, 0) | Bit(ModuleType::Motor, 3), true,
       "motor0 motor3 gyro0 joystick0 " + sounds},
      {"two motors on a desktop without motion sensors", Bit(ModuleType::Motor, 1) | Bit(ModuleType::Motor, 2), false,
       "motor1 motor2 joystick0 " + sounds},
      {"a distance module shows distance and sound level", Bit(ModuleType::Ultrasonic, 2), false,
       sounds + "sound2 proximity2 "},
      {"LED, matrix and button", Bit(ModuleType::LedRgb, 7) | Bit(ModuleType::LedMatrix, 0) | Bit(ModuleType::Button, 3), false,
       "led7 screen0 " + sounds + "button3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(c.mask, c.tilts), c.shown);
  }
}
