#pragma once
// ChallengeInView : engine::Component, on the challenge list. When the child comes back from a
// solved challenge (handover::challengeToShow), the first frame after layout scrolls the page's
// column so that the button of the challenge it opened stands in view, a margin inside the view,
// and clears the hand-over; any other time it does nothing.
#include "engine/scene/Component.h"

namespace challenges {

class ChallengeInView : public engine::Component {
protected:
  // LateUpdate: layout has run at least once, so the list and the column have their sizes.
  void LateUpdate() override;
};

}  // namespace challenges
