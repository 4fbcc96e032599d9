#include "tutorials/challenges/ChallengeSelector.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "projects/ProjectFile.h"
#include "tutorials/challenges/Challenge.h"

namespace challenges {
namespace {

// Categories: bit 0 sounds, 1 lights, 2 movement, 3 specials, 4 triggers.
constexpr ChallengeDef kChallenges[kChallengeCount] = {
    {.challengeIndex = 0, .availableCategories = 0b00001, .availableSounds = 0b1111, .rewards = 1},
    {.challengeIndex = 1, .availableCategories = 0b00001, .availableSounds = 255, .rewards = 1},
    {.challengeIndex = 2, .availableCategories = 0b00011, .availableSounds = 255, .rewards = 2},
    {.challengeIndex = 3, .availableCategories = 0b10111, .availableSounds = 255, .rewards = 2},
    {.challengeIndex = 4, .availableCategories = 0b11111, .availableSounds = 255, .rewards = 3},
};

}  // namespace

const ChallengeDef& ChallengeDefOf(int index) {
  assert(ChallengeSelector::Valid(index) && "ChallengeDefOf: check ChallengeSelector::Valid first");
  return kChallenges[index];
}

void ChallengeSelector::Open(int index) {
  if (!Valid(index)) {
    engine::Log::Warning("No challenge " + std::to_string(index) + " to open");
    return;
  }
  handover::codeProject.Clear();
  handover::workshop.reset();
  handover::tutorial.reset();
  current = index;
  solved = false;
  engine::Scene::LoadScreen(kEditorScreen);
}

bool ChallengeSelector::CheckSolution(Challenge* challenge) {
  if (!Valid(current) || !challenge || challenge->def().challengeIndex != current) return false;
  return challenge->CompareSolution();
}

bool ChallengeSelector::SaveSolution(const ProjectCodeXml& program) {
  if (!Valid(current)) {
    engine::Log::Warning("No challenge open: the solution is not saved");
    return false;
  }
  solved = true;
  const std::string path = Challenge::PathForSolution(current);
  const bool written = engine::Storage::WriteFileAtomic(path, Zukiworks::Orrery::ProjectFile::Write(program));
  if (!written) engine::Log::Warning("The solution could not be written: " + path);
  solved = false;
  current = handover::kNoChallenge;
  return written;
}

bool CategoryUsable(int availableCategories, int category) {
  return category >= 0 && category < 31 && ((availableCategories >> category) & 1) != 0;
}

bool SoundOffered(int availableSounds, int elementIndex) {
  const int bit = ((elementIndex % 32) + 32) % 32;
  return ((static_cast<std::uint32_t>(availableSounds) >> bit) & 1u) != 0;
}

ChallengeButtonState ButtonState(int index) {
  if (Challenge::Solved(index)) return ChallengeButtonState::Complete;
  if (index == 0 || Challenge::Solved(index - 1)) return ChallengeButtonState::Open;
  return ChallengeButtonState::Locked;
}

}  // namespace challenges
