#pragma once
// Tutorial1 : Tutorial. The first tutorial of the state-machine editor ("Tutorial 1"): a sound
// tile dragged out and run, a second sound state connected both ways, a drive tile and its
// distance, the start marker moved, a turn tile and its dial, two states connected both ways in
// one stroke, and two arrows erased, ending in a loop of four states. Six progress marks.
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "tutorials/tours/Tutorial.h"

class ObjectCreator;

class Tutorial1 : public Tutorial {
public:
  static inline constexpr const char* kName = "Tutorial 1";
  using Tutorial::Tutorial;

  // The dock items of the drive and turn tiles, found by the set-up.
  engine::Ref<engine::GameObject> driveCreator, turnCreator;
  bool storyFinished = false;
  void FinishStory() { storyFinished = true; }
  // The closing hint: 5 s later the tour becomes one step that never ends, admits every touch
  // and taps the back button with hand 0 over and over.
  void ShowHand();

  // Waits (false) until the dock holds the drive, turn and first sound items, then builds the
  // steps and starts the tour.
  bool SetupScenario() override;

private:
  // A drag from dock item `item` to the target marker at `at`; ends once the finger is up and at
  // least `tiles` tiles of the item's kind sit in states. Every state refuses drops meanwhile,
  // so each tile makes a state of its own.
  void DockDragStep(engine::Ref<ObjectCreator> item, engine::Vector2 at, std::function<bool()> done);
  void RunStep();
  void SliderStep();
  void DialStep();
  void BothWaysStep();
  void FlashStep();
  void EraseArrowStep(StateOf from, StateOf to);
  // The second sound is the dock's item 1; a dock with one sound item gives item 0, and the tile
  // made from it is renumbered to sound 1.
  bool renumberParty_ = false;
};
