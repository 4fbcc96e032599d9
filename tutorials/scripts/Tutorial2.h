#pragma once
// Tutorial2 : Tutorial. The second tutorial ("Tutorial 2") over the shipped program
// "Tutorial2.xml" (two sounds, a motor and a turn, in four states): a light as a new state with
// the start marker on it, the light moved into the motor's state, the four states connected in a
// cycle, a blink added to the turn and set, both sounds erased and put back into the turn and
// motor states, turn connected to motor. Seven progress marks.
#include <string>

#include "engine/scene/Ref.h"
#include "tutorials/tours/Tutorial.h"

class Action;

class Tutorial2 : public Tutorial {
public:
  static inline constexpr const char* kName = "Tutorial 2";
  static inline constexpr const char* kProject = "Tutorial2.xml";
  // A press on another dock item than a step names pops the named one up from this scale back to 1
  // over this many seconds.
  static inline constexpr float kRefusedPop = 1.35f;
  static inline constexpr double kRefusedSeconds = 0.4;
  using Tutorial::Tutorial;

  // The dock items of the light and blink tiles (found at set-up when not given).
  engine::Ref<engine::GameObject> lightCreator, blinkCreator;
  // Shown when the shipped program cannot be loaded.
  engine::Ref<engine::GameObject> failedBanner;

  // Loads the shipped program `name` of the tutorials folder into the editor; false (logged)
  // when it is missing or no program.
  bool OpenTutorial(const std::string& name);
  // Loads the program, then builds the steps and starts the tour. Without the program, or
  // without the dock's light and blink items, the banner shows and no tour runs.
  bool SetupScenario() override;

private:
  void DockToStateStep(Object item, StateOf state, std::function<bool()> made, std::function<::Action*()> tile);
  // The light's colour; the blink's colour, count and frequency.
  void LightColourStep();
  void BlinkSettingsStep();
  void EraseSoundsStep();
  bool renumberSecondSound_ = false;
};
