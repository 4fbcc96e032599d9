#pragma once
// ChallengeSelector: which challenge is open (ChallengeSelector::current, a hand-over value), and
// what the editor's screen does with it: open a challenge, check the child's program after each
// start, save a solved challenge, the palette's limits. ChallengeButton: the state of one button
// of the challenge list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "handover/Handover.h"
#include "statemachine/editor/ProjectCodeXml.h"
#include "tutorials/challenges/Challenge.h"

namespace challenges {

// The challenges that ship: references Challenges/Challenge0.xml ... of the shipped files.
inline constexpr int kChallengeCount = 5;
// The editor's screen, which reads the hand-over when it starts.
inline constexpr const char* kEditorScreen = "code";

// Challenge N's palette limits and stars, in the order the references rise in difficulty: one
// sound, two in a row, then a light, a button press before driving, and a loop back to the start.
const ChallengeDef& ChallengeDefOf(int index);

struct ChallengeSelector {
  // The open challenge; handover::kNoChallenge (-1) when none.
  static inline int& current = handover::challenge;
  // True only while a solved challenge is being saved.
  static inline bool solved = false;

  static bool Valid(int index) { return index >= 0 && index < kChallengeCount; }

  // Opens challenge `index` in the editor: the project, workshop and tutorial hand-overs are
  // emptied first (the challenge needs an empty workspace and no tutorial), then `current` is set
  // and the editor's screen loaded. An index out of range opens nothing (logged).
  static void Open(int index);

  // The child's program matches the current challenge's reference (false without one).
  static bool CheckSolution(Challenge* challenge);

  // Writes `program` as the current challenge's solution, whole and then replaced; false (logged)
  // when nothing is current or the write failed. Ends the challenge: `current` = -1.
  static bool SaveSolution(const ProjectCodeXml& program);
};

// Which palette category buttons a challenge leaves usable (bit i of the mask: button i).
bool CategoryUsable(int availableCategories, int category);
// Whether the sound palette item of element index `elementIndex` is offered (bit index mod 32).
bool SoundOffered(int availableSounds, int elementIndex);

// A challenge list button: solved, open to be tried, or locked until the previous one is solved.
enum class ChallengeButtonState { Complete, Open, Locked };
ChallengeButtonState ButtonState(int index);

}  // namespace challenges
