#pragma once
// The first screen and the one-time panels it and the hub show, decided from the preferences:
// objects only a first launch shows, the privacy-policy panel until accepted, and the notice shown
// once per run unless a first-generation main block was ever connected; after the privacy note, on a
// first launch, the offer of the onboarding tutorial.
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// SplashScreen: Component. On the first screen; sets the frame rate and opens the hub.
class SplashScreen : public engine::Component {
public:
  // Loads the hub "vu_doziv" (called by the first screen's own animation).
  void Load();

protected:
  // Start: the target frame rate becomes 60; nothing else changes it.
  void Start() override;
};

// FirstLaunch: Component. Destroys `killIfNotFirstTime` unless this run is the first launch, then
// removes itself.
class FirstLaunch : public engine::Component {
public:
  explicit FirstLaunch(std::vector<engine::Ref<engine::GameObject>> objects) : killIfNotFirstTime(std::move(objects)) {}
  std::vector<engine::Ref<engine::GameObject>> killIfNotFirstTime;

  // True only in a run whose first read found no earlier launch; the same answer all run long.
  static bool FirstTime();
  // Forgets this run's answer, as a new run of the app would (tests).
  static void ResetRun() { firstTime.reset(); }

protected:
  // Awake: killIfNotFirstTime came with the constructor.
  void Awake() override;

private:
  static inline std::optional<bool> firstTime;
};

// PolicyOnce: Component of the privacy-policy panel; the panel shows until Accept().
class PolicyOnce : public engine::Component {
public:
  // Called by the panel's accept control; closing the panel is the control's other business.
  void Accept();

protected:
  void Start() override;
};

// OnboardingOffer: Component of the dialog (built hidden) that offers the onboarding tutorial. It opens when the
// privacy note is accepted on a first launch, once: the preferences remember that it was offered.
class OnboardingOffer : public engine::Component {
public:
  static inline constexpr const char* kTutorial = "Onboarding";             // the tutorial's name
  static inline constexpr const char* kOfferedKey = "onboarding_offered";  // 1 once offered

  // Shows the dialog on a first launch when it was never offered, and remembers that it was.
  void Offer();
  // Yes: the editor opens with the onboarding tutorial.
  void Accept();
};

// NewAppScreen: Component of the one-time notice; shown at most once per run, never after a
// first-generation main block has completed a connection.
class NewAppScreen : public engine::Component {
public:
  static inline bool show = true;

protected:
  void Awake() override;
};
