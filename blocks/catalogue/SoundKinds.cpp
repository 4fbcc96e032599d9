// The sound kinds: built-in sounds, tunes and single notes of the robot's main block.
#include <array>

#include "blocks/catalogue/KindHelpers.h"
#include "link/RobotPort.h"

namespace blockkinds {
namespace {

using ScratchMachine::Block;
using ScratchMachine::InputMap;

// Frequencies (Hz) of the robot's 16 notes, ascending.
constexpr std::array<float, 16> NoteHz{130, 146, 167, 173, 195, 222, 243, 259, 296, 334, 352, 389, 441, 493, 519, 584};

// The tune the app uploads itself (the last entry of the tune list): {pitch, duration} in the
// robot's tune units.
const std::vector<std::array<std::uint8_t, 2>>& CustomTune() {
  static const std::vector<std::array<std::uint8_t, 2>> tune{
      {0, 6},  {13, 1}, {13, 1}, {14, 1}, {13, 1}, {16, 1}, {15, 3}, {13, 1}, {13, 1},
      {14, 1}, {13, 1}, {17, 1}, {16, 3}, {13, 1}, {13, 1}, {20, 1}, {18, 1}, {16, 1},
      {15, 1}, {14, 5}, {20, 1}, {20, 1}, {18, 1}, {16, 1}, {17, 1}, {16, 3}, {0, 6}};
  return tune;
}
// Tunes 0 to 3 are the robot's own.
constexpr int LastRobotTune = 3;
constexpr int UploadedTune = 255;
// Tempo codes start at "moderato".
constexpr int FirstTempo = 11;

void PlaySound(Block& block, const InputMap& in) { block.Machine().Robot().PlaySound(block.Id(), Entry(in, "sound")); }

void PlayTune(Block& block, const InputMap& in) {
  RobotPort& robot = block.Machine().Robot();
  int tune = Entry(in, "tune");
  if (tune > LastRobotTune) {
    robot.UploadCustomTune(CustomTune());
    tune = UploadedTune;
  }
  robot.SetTune(block.Id(), tune, Entry(in, "tempo") + FirstTempo);
}

void PlayNote(Block& block, const InputMap& in) {
  const float f = Number(in, "frequency");
  int note = static_cast<int>(NoteHz.size()) - 1;
  for (int n = 0; n + 1 < static_cast<int>(NoteHz.size()); ++n)
    if (f < (NoteHz[static_cast<std::size_t>(n)] + NoteHz[static_cast<std::size_t>(n) + 1]) / 2) {
      note = n;
      break;
    }
  // Any 0x94 report completes it.
  block.AwaitCommandEcho(0x94, {});
  block.Machine().Robot().PlayNote(note);
}

}  // namespace

std::vector<BlockKindEntry> SoundKinds() {
  const auto C = BlockCategory::Sounds;
  const auto S = BlockShape::Single;
  const auto K = BlockColour::Sounds;
  return {
      {"play sound", C, S, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.play_sound");
         b.Popdown("sound",
                   {"blocks.sound.robot", "blocks.sound.cheering", "blocks.sound.car", "blocks.sound.cat",
                    "blocks.sound.alarm", "blocks.sound.dog", "blocks.sound.ray_gun", "blocks.sound.ring",
                    "blocks.sound.chicken", "blocks.sound.owl"},
                   0);
       },
       {.run = PlaySound}},
      {"play tune", C, S, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.play_tune");
         b.Popdown("tune",
                   {"blocks.tune.twinkle", "blocks.tune.mary", "blocks.tune.elise", "blocks.tune.happy",
                    "blocks.tune.birthday"},
                   0);
         b.Popdown("tempo", {"blocks.tempo.moderato", "blocks.tempo.allegro", "blocks.tempo.presto", "blocks.tempo.prestissimo"}, 2);
       },
       {}, [](ScratchElement& e) {
         // No inputs to wait for: the tune starts when the block is performed.
         Add<ScratchSimpleBlock>(e)->perform = PlayTune;
       }},
      {"play note", C, S, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.play_note");
         b.Number("frequency", 0, 0, 1024, "blocks.pad.frequency", "blocks.unit.hz");
         Label(b, "blocks.hz");
       },
       {.run = PlayNote}},
  };
}

}  // namespace blockkinds
