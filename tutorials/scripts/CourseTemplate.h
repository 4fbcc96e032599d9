#pragma once
// The onboarding course's template (registered under TutorialOnboarding2::kName).
#include "engine/scene/GameObject.h"
#include "tutorials/tours/TutorialResources.h"

class TutorialOnboarding2;

namespace tutorials {

// The hint bubble's size, millimetres (on a small screen it may narrow and grow, see PlaceBubble).
inline constexpr float kBubbleWidthMm = 70, kBubbleHeightMm = 14;

// The course's screens, pictures and dialogs under its object, handed to it (and its vocabulary).
void BuildCourseParts(TutorialOnboarding2* course);

engine::GameObject* BuildTutorialOnboarding2(engine::GameObject* parent, const TutorialHost& host);

}  // namespace tutorials
