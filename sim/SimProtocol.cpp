/*
 * Answers two questions from fixed tables: how long a command's body must be, and which mask bit
 * belongs to a module slot. BodyLengthProblem looks up a command's length and, where it varies,
 * works it out from count bytes inside the body. ParseModules turns a text list into a mask by way
 * of ModuleBit, which reads the slot table. Both tables are built on first use and only read
 * afterwards, so calls leave no state behind.
 */
#include "sim/SimProtocol.h"

#include <array>
#include <map>
#include <sstream>

namespace sim {
namespace {

// Fixed body lengths; -1: the length varies (checked below); absent: unknown command.
const std::map<std::uint8_t, int>& Layouts() {
  // An entry of -1 needs its own case in BodyLengthProblem; without one the default there accepts
  // a body of any length.
  static const std::map<std::uint8_t, int> layouts = {
      {0x01, 0},  {0x03, -1}, {0x04, 1},  {0x05, 5},  {0x06, -1}, {0x07, 0},  {0x08, 1},  {0x0A, 0},
      {0x10, 0},  {0x12, -1}, {0x20, 1},  {0x30, 1},  {0x31, 1},  {0x40, 0},  {0x41, -1}, {0x43, 1},
      {0x45, -1}, {0x46, -1}, {0x47, -1}, {0x48, -1}, {0x49, 2},  {0x50, 2},  {0x51, 2},  {0x52, 9},
      {0x53, 5},  {0x54, 9},  {0x55, 17}, {0x56, -1}, {0x57, 17}, {0x58, 6},  {0x59, 6},  {0x5A, 1},
      {0x5B, 5},  {0x60, 0},  {0x61, 1},  {0x62, 1},  {0x64, 0},  {0x65, 1},  {0x66, 1},  {0x70, 0},
      {0x71, 1},  {0x72, 1},  {0x73, 0},  {0x80, 1},  {0x81, 1},  {0x83, 1},  {0x84, 1},  {0x85, 1},
      {0x86, 1},  {0x87, 1},  {0x89, 1},  {0x92, 3},  {0x93, -1}, {0x94, 1},  {0xA0, 8},  {0xA1, 4},
      {0xA2, 8},  {0xA3, 12}, {0xA4, 2},  {0xA5, 2},  {0xA6, 9},  {0xA7, -1}, {0xA8, -1}, {0xA9, 9},
      {0xAA, 10}, {0xAB, 10}, {0xAC, 9},  {0xB0, 4},  {0xB1, 3},  {0xB2, 5},  {0xB3, 3},  {0xB4, 4},
      {0xB5, 3},  {0xB6, 3},
  };
  return layouts;
}

std::string Expect(const std::string& what, std::size_t got) {
  return "body of " + std::to_string(got) + " bytes, expected " + what;
}

// Mask bits per kind and index: the old three-byte layout first, later slots above it.
const std::array<std::vector<int>, 16>& Bits() {
  // The row number is the numeric value of Kind and the column is the module index, so rows must
  // stay in the order of the enum. Motor 4, for example, is row 1, column 4: bit 18. No bit
  // appears twice, and the highest is 59, which is why masks need 64 bits.
  static const std::array<std::vector<int>, 16> bits = {{
      {},                                // None
      {0, 1, 2, 3, 18, 19},              // Motor
      {4, 5, 20, 21, 22, 23},            // Servo
      {6, 7, 24, 25, 26, 27, 28, 29},    // Led
      {8, 30, 31, 32, 33, 34, 35, 36},   // Matrix
      {9},                               // Ir
      {10},                              // Camera
      {11, 12, 37, 38},                  // Button
      {13, 39, 40, 41},                  // Light
      {14},                              // Meteo
      {16, 42, 43, 44},                  // Ultrasonic
      {17, 45, 46, 47},                  // Motion
      {48, 49, 50, 51},                  // Linetracker
      {52, 53, 54, 55},                  // Accelerometer
      {56, 57, 58, 59},                  // Display
      {15},                              // Sound
  }};
  return bits;
}

}  // namespace

bool KnownCommand(std::uint8_t command) { return Layouts().contains(command); }

// Fixed lengths are compared directly; the others go to the switch. Each case tests the size
// before it reads a body byte, and the order of those tests must stay, because a short or empty
// body would otherwise be read past its end.
std::optional<std::string> BodyLengthProblem(std::uint8_t command, const std::vector<std::uint8_t>& body) {
  auto it = Layouts().find(command);
  if (it == Layouts().end()) return "unknown command";
  const std::size_t n = body.size();
  if (it->second >= 0) {
    if (n != static_cast<std::size_t>(it->second)) return Expect(std::to_string(it->second), n);
    return std::nullopt;
  }
  switch (command) {
    case 0x03:
      if (n == 2 || (n == 1 && (body[0] == 3 || body[0] == 4))) return std::nullopt;
      return Expect("2, or 1 for [3] and [4]", n);
    case 0x06:
      if (n <= 16) return std::nullopt;
      return Expect("1-16", n);
    case 0x12:
      if ((n == 1 && body[0] == 0) || (n == 2 && body[0] == 1)) return std::nullopt;
      return Expect("1 for [0], 2 for [1, v]", n);
    case 0x41:
      // Two counted parts in a row: a count, that many bytes, a second count, that many bytes.
      // With body[0] = 3 the second count sits at body[4]; if that is 2, the body must have 2 + 3
      // + 2 = 7 bytes. The middle test guarantees that the second count exists before it is read.
      if (n >= 2 && n >= 2u + body[0] && n == 2u + body[0] + body[1u + body[0]]) return std::nullopt;
      return Expect("2 + n + m", n);
    case 0x45:
    case 0x46:
      if (n >= 1 && n <= 17) return std::nullopt;
      return Expect("1-17", n);
    case 0x47:
      if (n >= 5) return std::nullopt;
      return Expect("at least 5", n);
    case 0x48: return std::nullopt;
    case 0x56:
      // Byte 2 counts what follows the three leading bytes: 5 there means 8 bytes in all, and the
      // limit of 14 keeps the body within 17.
      if (n >= 3 && body[2] <= 14 && n == 3u + body[2]) return std::nullopt;
      return Expect("3 + byte 2, byte 2 at most 14", n);
    case 0x93:
      if (n >= 2 && n <= 17) return std::nullopt;
      return Expect("2-17", n);
    case 0xA7:
      // The count in byte 5 may be larger than what this body carries: 4 requires 10 bytes, while
      // 30 is capped at 11 and requires 17.
      if (n >= 6 && n == 6u + std::min<std::size_t>(body[5], 11)) return std::nullopt;
      return Expect("6 + min(L, 11)", n);
    case 0xA8:
      if (n >= 1 && n <= 17) return std::nullopt;
      return Expect("1-17", n);
    default: return std::nullopt;
  }
}

// Casting a negative kind gives a huge row number, so one comparison rejects both ends. Kind::None
// has an empty row and therefore gives -1 for every index.
int ModuleBit(Kind kind, int index) {
  const auto k = static_cast<std::size_t>(kind);
  if (k >= Bits().size() || index < 0 || static_cast<std::size_t>(index) >= Bits()[k].size()) return -1;
  return Bits()[k][static_cast<std::size_t>(index)];
}

int ModuleSlots(Kind kind) {
  const auto k = static_cast<std::size_t>(kind);
  return k < Bits().size() ? static_cast<int>(Bits()[k].size()) : 0;
}

// "motor:1,led:0" sets bits 1 and 6, giving 66. An item without a colon means index 0, empty items
// are skipped, and an empty text is a valid mask of 0, not an error. Spaces aren't trimmed, so "
// led:0" is an unknown kind.
std::optional<std::uint64_t> ParseModules(const std::string& text) {
  static const std::map<std::string, Kind> names = {
      {"motor", Kind::Motor},     {"servo", Kind::Servo},         {"led", Kind::Led},
      {"matrix", Kind::Matrix},   {"ir", Kind::Ir},               {"camera", Kind::Camera},
      {"button", Kind::Button},   {"light", Kind::Light},         {"meteo", Kind::Meteo},
      {"distance", Kind::Ultrasonic}, {"motion", Kind::Motion},   {"linetracker", Kind::Linetracker},
      {"accelerometer", Kind::Accelerometer}, {"display", Kind::Display}, {"sound", Kind::Sound},
  };
  std::uint64_t mask = 0;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    const auto colon = item.find(':');
    // Without a colon the position is npos, and substr then returns the whole item.
    const std::string kindName = item.substr(0, colon);
    int index = 0;
    if (colon != std::string::npos) {
      try {
        // stoi throws for "motor:" and "motor:x" as well as for a number too large for int; all of
        // these become nullopt.
        index = std::stoi(item.substr(colon + 1));
      } catch (...) {
        return std::nullopt;
      }
    }
    auto it = names.find(kindName);
    if (it == names.end()) return std::nullopt;
    const int bit = ModuleBit(it->second, index);
    if (bit < 0) return std::nullopt;
    // The one must be 64 bits wide, since shifting a plain int by 32 or more is undefined. A
    // module named twice sets the same bit again and changes nothing.
    mask |= std::uint64_t{1} << bit;
  }
  return mask;
}

}  // namespace sim
