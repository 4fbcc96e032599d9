/*
 * Carries one challenge from the hub through the editor and back, with handover::challenge as the
 * shared value that says which one is open. Open sets it and loads the editor's screen, where
 * Start reads it and builds the challenge, its palette limits and its preview. Update then watches
 * for starts of the child's program and shows the success panel when the check passes; ShowReward
 * and SaveAndExit lead out from there. The functions at the end turn bit masks and solved
 * challenges into what the palette and the list buttons show.
 */
#include "tutorials/challenges/ChallengeSelector.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/scene/GameObject.h"
#include "projects/ProjectFile.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "tutorials/challenges/Challenge.h"
#include "tutorials/challenges/ChallengePreview.h"
#include "tutorials/challenges/PaletteLimits.h"

namespace challenges {
namespace {

// Categories, as the dock orders them: bit 0 sounds, 1 lights, 2 movement, 3 specials, 4 sensors
// (the button's trigger), 5 motion sensors, 6 time (the timer). The last challenge opens them all:
// its way back to the start waits on a timer.
constexpr ChallengeDef kChallenges[kChallengeCount] = {
    {.challengeIndex = 0, .availableCategories = 0b0000001, .availableSounds = 0b1111, .rewards = 1},
    {.challengeIndex = 1, .availableCategories = 0b0000001, .availableSounds = 255, .rewards = 1},
    {.challengeIndex = 2, .availableCategories = 0b0000011, .availableSounds = 255, .rewards = 2},
    {.challengeIndex = 3, .availableCategories = 0b0010111, .availableSounds = 255, .rewards = 2},
    {.challengeIndex = 4, .availableCategories = 0b1111111, .availableSounds = 255, .rewards = 3},
};

}  // namespace

// The entry is found by its position, so each table row must stand at its own challengeIndex. The
// assert vanishes under NDEBUG, which is why callers test Valid first.
const ChallengeDef& ChallengeDefOf(int index) {
  assert(ChallengeSelector::Valid(index) && "ChallengeDefOf: check ChallengeSelector::Valid first");
  return kChallenges[index];
}

void ChallengeSelector::Open(int index) {
  // Tested before any hand-over is touched, so a wrong index leaves the project, workshop and
  // tutorial as they were.
  if (!Valid(index)) {
    engine::Log::Warning("No challenge " + std::to_string(index) + " to open");
    return;
  }
  handover::codeProject.Clear();
  handover::workshop.reset();
  handover::tutorial.reset();
  handover::challenge = index;
  engine::Scene::LoadScreen(kEditorScreen);
}

bool ChallengeSelector::CheckSolution(Challenge* challenge) {
  // The index comparison keeps a component built for one challenge from answering for another:
  // with 3 open, a challenge whose def says 2 gives false without comparing programs.
  if (!Valid(handover::challenge) || !challenge || challenge->def().challengeIndex != handover::challenge) return false;
  return challenge->CompareSolution();
}

bool ChallengeSelector::SaveSolution(const ProjectCodeXml& program) {
  if (!Valid(handover::challenge)) {
    engine::Log::Warning("No challenge open: the solution is not saved");
    return false;
  }
  // The path depends on handover::challenge, so it is built before that value is reset below.
  const std::string path = Challenge::PathForSolution(handover::challenge);
  const bool written = engine::Storage::WriteFileAtomic(path, Zukiworks::Orrery::ProjectFile::Write(program));
  if (!written) engine::Log::Warning("The solution could not be written: " + path);
  handover::challenge = handover::kNoChallenge;
  return written;
}

void ChallengeSelector::Start() {
  for (const auto& panel : {view_.success, view_.reward})
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
  const bool open = Valid(handover::challenge);
  if (engine::GameObject* control = view_.previewControl.Get()) control->SetActive(open);
  WorkspaceCode* code = view_.workspace.Get();
  StateContainer* workspace = code ? code->states() : nullptr;
  // Leaving here keeps challenge_ and preview_ empty, and TogglePreview and the check in Update
  // then do nothing.
  if (!open || !workspace) return;
  const ChallengeDef& def = ChallengeDefOf(handover::challenge);
  engine::GameObject* holder = engine::GameObject::Create("Challenge " + std::to_string(handover::challenge), gameObject());
  auto* challenge = holder->AddComponent<Challenge>(def);
  challenge_ = challenge->ref<Challenge>();
  gameObject()->AddComponent<PaletteLimits>(
      PaletteLimitsDef{.availableCategories = def.availableCategories, .availableSounds = def.availableSounds,
                       .categories = view_.categories, .soundItems = view_.soundItems});
  // Needs challenge_ to be set already, since the preview receives that reference in its
  // definition.
  auto* preview = gameObject()->AddComponent<ChallengePreview>(ChallengePreviewDef{
      .challenge = challenge_, .workspace = view_.workspace, .previewButton = view_.previewButton, .previewPause = view_.previewPause});
  preview_ = preview->ref<ChallengePreview>();
  // A challenge whose reference is missing has nothing to preview (logged, with a banner).
  if (challenge->Begin(*workspace, code)) preview->TogglePreview();
}

void ChallengeSelector::Update() {
  const WorkspaceCode* code = view_.workspace.Get();
  const bool running = code && code->Running();
  // The editor has just started the child's own program: it is checked once per start.
  if (running && !childRunning_ && CheckSolution(challenge_.Get()))
    if (engine::GameObject* panel = view_.success.Get()) panel->SetActive(true);
  // Stored after the check, so the next frame can tell a new start from a run still going on:
  // false then true checks, true then true does not.
  childRunning_ = running;
}

void ChallengeSelector::TogglePreview() {
  if (ChallengePreview* p = preview_.Get()) p->TogglePreview();
}

void ChallengeSelector::ShowReward() {
  if (!Valid(handover::challenge)) return;
  if (engine::GameObject* panel = view_.success.Get()) panel->SetActive(false);
  if (engine::GameObject* panel = view_.reward.Get()) panel->SetActive(true);
  const int rewards = ChallengeDefOf(handover::challenge).rewards;
  // Stars fill from the left of the list: with 2 rewards and three stars, 0 and 1 show and 2 is
  // hidden.
  for (std::size_t i = 0; i < view_.stars.size(); ++i)
    if (engine::GameObject* star = view_.stars[i].Get()) star->SetActive(static_cast<int>(i) < rewards);
}

void ChallengeSelector::SaveAndExit() {
  WorkspaceCode* code = view_.workspace.Get();
  if (!Valid(handover::challenge) || !code) return;
  // Copied because SaveSolution resets handover::challenge, while the log and the hub's choice
  // below still need the number.
  const int index = handover::challenge;
  // The banner's active flag serves as the result of the save, so one left over from an earlier
  // failed attempt has to be hidden first.
  engine::GameObject* banner = code->view().saveFailed.Get();
  if (banner) banner->SetActive(false);  // shown again by this save when it fails
  code->SaveSolutionAndExit();  // to the solution's path, without a preview picture
  if (banner && banner->activeSelf()) {
    engine::Log::Warning("Challenge " + std::to_string(index) + " stays open: its solution could not be saved");
    if (engine::GameObject* panel = view_.reward.Get()) panel->SetActive(false);
    return;
  }
  // Back on the hub the child sees the challenge this one opened (the last one stays in view).
  handover::challengeToShow = std::min(index + 1, kChallengeCount - 1);
  handover::challenge = handover::kNoChallenge;
}

// The bounds keep the shift within an int's value bits. With mask 0b0010111, category 4 is usable,
// but 3 is not: 23 >> 3 is 2, whose lowest bit is 0.
bool CategoryUsable(int availableCategories, int category) {
  return category >= 0 && category < 31 && ((availableCategories >> category) & 1) != 0;
}

// The double modulo brings negative indexes into 0..31 as well: -1 becomes 31, and 33 becomes 1. A
// mask of 255 therefore offers 0 to 7 and repeats that every 32 indexes.
bool SoundOffered(int availableSounds, int elementIndex) {
  const int bit = ((elementIndex % 32) + 32) % 32;
  return ((static_cast<std::uint32_t>(availableSounds) >> bit) & 1u) != 0;
}

// Solved is asked first, so a solved challenge stays Complete whatever the one before it says.
// Index 0 never looks at a predecessor. With 0 and 1 solved, 2 is Open and 3 and 4 are Locked.
ChallengeButtonState ButtonState(int index) {
  if (Challenge::Solved(index)) return ChallengeButtonState::Complete;
  if (index == 0 || Challenge::Solved(index - 1)) return ChallengeButtonState::Open;
  return ChallengeButtonState::Locked;
}

}  // namespace challenges
