#pragma once
// FieldValue: what a field of an editor block held when the program was built, handed to the
// block's routine beside its inputs: a drop-down's entry, a whole number of the block's own (a
// text's rotation), a picture or an animation in the robot's encoding.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class RobotPort;

namespace ScratchMachine {

using Bytes = std::vector<std::uint8_t>;

// The selected entry of a drop-down: its index (the module index of a module drop-down) and its
// text (a variable's name). `listed` is false for a drop-down without entries.
struct Choice {
  int index = 0;
  std::string text;
  bool listed = true;
  bool operator==(const Choice&) const = default;
};

// A picture as the robot takes it: eight row bytes for the 8x8 matrix, the two halves for a
// 16x16 display.
struct Picture {
  std::vector<Bytes> parts;
  bool operator==(const Picture&) const = default;
};

// A display animation: one of the robot's own (`builtIn` 0 to 2) or the child's lit frames as
// display halves (`builtIn` -1), turned by `rotation` quarter turns.
struct Animation {
  static constexpr int Own = -1;
  int builtIn = Own;
  std::vector<std::array<Bytes, 2>> frames;
  int rotation = 0;
  bool operator==(const Animation&) const = default;
};

using FieldValue = std::variant<int, Choice, Picture, Animation>;

// Uploads the child's frames (numbered without gaps) and starts the animation on display `display`
// with action id `id`. Returns false, sending nothing, for the child's animation without a lit
// frame: the robot would never answer an animation of no frames.
bool PlayAnimation(RobotPort& robot, int id, int display, const Animation& animation, bool reverse, int repeats, int fps);

}  // namespace ScratchMachine
