#pragma once
// TutorialOnboarding : Tutorial. The short first tour of the state-machine editor: a welcome, a
// sound and a light dragged onto an orange and a yellow placeholder, the light's colour and time,
// the sound connected to the light, a run, a motor put into the light's state with its distance,
// a second run and a row of stars. Six progress marks.
#include <vector>

#include "app/StartupNotices.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorials/tours/Tutorial.h"

class ObjectCreator;

class TutorialOnboarding : public Tutorial {
public:
  static inline constexpr const char* kName = OnboardingOffer::kTutorial;
  using Tutorial::Tutorial;

  // The dock's category buttons and first items (found by the set-up).
  engine::Ref<engine::GameObject> soundsCategory, lightsCategory, movementCategory;
  engine::Ref<ObjectCreator> robotCreator, ledCreator, motorCreator;
  // The template's star pictures, shown and grown at the end, and its welcome text.
  std::vector<engine::Ref<engine::RectTransform>> stars;
  engine::Ref<engine::Text> welcome;

  // Hides the welcome (its card with the text and control) and clears `welcome`: the first step ends.
  void HideWelcome();

  // Waits (false) until the dock holds its sound, light and motor items, then builds the steps
  // and starts the tour.
  bool SetupScenario() override;

  // Placeholder sizes, colours (8-bit) and places in the editor's content.
  static constexpr float kPlaceholderSize = 256;
  static constexpr engine::Vector2 kSoundPlace{-300, 0}, kLightPlace{300, 0};
  // The end rules of the light's time and the motor's distance.
  static bool TimeSet(int time) { return time > 1 && time < 11; }
  static bool DistanceSet(int distance) { return distance > 20 && distance <= 100; }

private:
  // A drag from dock item `item` onto the placeholder: ends once a tile `made()` finds lies in a
  // state; then that state glides onto the placeholder, which goes. Every state refuses drops
  // meanwhile, so the tile makes a state of its own.
  void PlaceholderStep(engine::Ref<ObjectCreator> item, std::shared_ptr<engine::Ref<engine::GameObject>> placeholder,
                       std::function<State*()> made);
  // The motor: from the dock item, or from its tile once one exists, into the light's state.
  void MotorStep(engine::Ref<ObjectCreator> item);
  void StarsStep();
};
