#pragma once
// ChallengeSelector: which challenge is open (handover::challenge, a hand-over value), and,
// as a component on the editor's screen, what the screen does with it: start the open challenge
// (its reference hidden, the previous solution, the preview on, the palette's limits), check the
// child's program after each start of it, the success and reward panels, and saving the solved
// challenge through the editor's own save. ChallengeButton: the state of one list button.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "handover/Handover.h"
#include "statemachine/editor/ProjectCodeXml.h"
#include "tutorials/challenges/Challenge.h"
#include "ui/drag/ObjectCreator.h"

namespace challenges {

// The challenges that ship: references Challenges/Challenge0.xml ... of the shipped files.
inline constexpr int kChallengeCount = 5;
// The editor's screen, which reads the hand-over when it starts.
inline constexpr const char* kEditorScreen = "code";

// Challenge N's palette limits and stars, in the order the references rise in difficulty: one
// sound, two in a row, then a light, a button press before driving, and a loop back to the start.
const ChallengeDef& ChallengeDefOf(int index);

class ChallengePreview;

// The parts of the editor's screen the open challenge uses (each optional).
struct ChallengeSelectorView {
  engine::Ref<WorkspaceCode> workspace{};
  engine::Ref<engine::Image> previewButton{};  // the preview control's icon
  engine::SpritePtr previewPause{};            // shown while the preview runs
  engine::Ref<engine::GameObject> previewControl{};  // shown only while a challenge is open
  engine::Ref<engine::GameObject> success{};   // shown when the child's program matches
  engine::Ref<engine::GameObject> reward{};
  std::vector<engine::Ref<engine::GameObject>> stars{};          // of the reward panel
  std::vector<engine::Ref<engine::Selectable>> categories{};     // the palette's category buttons
  std::vector<engine::Ref<ObjectCreator>> soundItems{};          // its built-in sound items
};

class ChallengeSelector : public engine::Component {
public:

  explicit ChallengeSelector(ChallengeSelectorView view = {}) : view_(std::move(view)) {}

  // The open challenge on this screen, its preview; null when none is open.
  Challenge* challenge() const { return challenge_.Get(); }
  ChallengePreview* preview() const { return preview_.Get(); }

  // The preview control: starts or stops the reference's run (nothing without a challenge).
  void TogglePreview();
  // The success panel's control: the reward panel, with as many stars as the challenge awards.
  void ShowReward();
  // The reward panel's control: the editor saves the program as the solution and leaves. A save
  // that fails keeps the challenge open (the editor shows its banner).
  void SaveAndExit();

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

protected:
  // Start: the panels hidden; with a challenge open, the challenge starts on the workspace.
  void Start() override;
  // Update: each start of the child's own program is followed by the check.
  void Update() override;

private:
  ChallengeSelectorView view_;
  engine::Ref<Challenge> challenge_;
  engine::Ref<ChallengePreview> preview_;
  bool childRunning_ = false;
};

// Which palette category buttons a challenge leaves usable (bit i of the mask: button i).
bool CategoryUsable(int availableCategories, int category);
// Whether the sound palette item of element index `elementIndex` is offered (bit index mod 32).
bool SoundOffered(int availableSounds, int elementIndex);

// A challenge list button: solved, open to be tried, or locked until the previous one is solved.
enum class ChallengeButtonState { Complete, Open, Locked };
ChallengeButtonState ButtonState(int index);

}  // namespace challenges
