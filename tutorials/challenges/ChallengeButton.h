#pragma once
// ChallengeButton : engine::Component, one per challenge in the challenge list. At start it shows
// whether its challenge is solved (green, with a check, and the arrow to the next one lit), open
// to be tried (navy, its number), or locked (grey with a padlock; a tap says how it opens); a tap
// opens an open or solved challenge in the editor.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorials/challenges/ChallengeSelector.h"

namespace challenges {

struct ChallengeButtonView {
  int index = 0;
  engine::Ref<engine::Button> button{};
  engine::Ref<engine::Image> background{};
  engine::Ref<engine::Image> icon{};   // check, or padlock; hidden while open
  engine::Ref<engine::Text> number{};  // shown while open
  engine::Ref<engine::Image> arrow{};  // optional: leads to the next challenge
};

class ChallengeButton : public engine::Component {
public:
  explicit ChallengeButton(ChallengeButtonView view) : view_(std::move(view)) {}

  ChallengeButtonState state() const { return state_; }
  // handover::challenge = the index, and the editor opens.
  void LoadChallenge();
  // Reads the solutions again and shows the state.
  void Refresh();

protected:
  void Start() override { Refresh(); }

private:
  ChallengeButtonView view_;
  ChallengeButtonState state_ = ChallengeButtonState::Locked;
};

// The row of challenge buttons, joined by arrows, in the bottom-left corner of `page`.
void BuildChallengeList(engine::GameObject* page);

}  // namespace challenges
