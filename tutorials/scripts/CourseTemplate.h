#pragma once
// The onboarding course's template (registered under TutorialOnboarding2::kName).
#include "engine/scene/GameObject.h"
#include "tutorials/tours/TutorialResources.h"

class TutorialOnboarding2;

namespace tutorials {

// The course's screens, pictures and dialogs under its object, handed to it (and its vocabulary).
void BuildCourseParts(TutorialOnboarding2* course);

engine::GameObject* BuildTutorialOnboarding2(engine::GameObject* parent, const TutorialHost& host);

}  // namespace tutorials
