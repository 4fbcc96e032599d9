#pragma once
// Scenario : engine::Component. A guided tour over a live screen, one step at a time. Each step
// says which objects the child may touch (through the screen's ScenarioRaycaster), what happens
// when it begins and ends, when it is done (a condition polled once a frame), which objects pulse
// and how up to three hand pointers show the gesture to make.
//
// Frame rules: the running step's predicate is polled in Update, never in the frame the step
// began, so every step lasts at least one frame; when it holds, the step finishes and the next
// one begins in the same frame. After the last step the screen is touchable everywhere again.
// Disabling the component while a tour runs finishes the running step (the screen becomes fully
// touchable); enabling it again begins that step anew. A tour started while the component is off
// begins its first step once it is switched on. Main thread.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/routine/Ease.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "link/IGuidedTour.h"

class ScenarioRaycaster;

// The module check of a tutorial finds the tour as an IGuidedTour and pauses it by this switch.
class Scenario : public engine::Component, public IGuidedTour {
public:
  engine::Component& TourComponent() override { return *this; }

  // True when a hit on the object may reach the screen; may edit the pointer record (the edit
  // holds for the gesture: no click, no drag).
  using Filter = std::function<bool(engine::GameObject* hit, engine::PointerEventData& event)>;
  using Action = std::function<void()>;
  using Predicate = std::function<bool()>;
  using PulseList = std::function<std::vector<engine::GameObject*>()>;

  // One segment of a hand gesture. The factories below make the five kinds; every timed kind
  // eases quadratically in and out.
  struct HandAnimation {
    double duration = 0;                    // seconds; 0 completes at once
    engine::Ease scaleFunc = engine::Ease::QuadInOut;
    std::function<void(engine::GameObject* hand)> start{};
    std::function<void(engine::GameObject* hand)> end{};  // optional; no factory sets it
    std::function<void(engine::GameObject* hand, float t)> progress{};  // t eased, 0 to 1
    // What the segment points at (Place, Move, MoveDelta with a target); none for the others.
    engine::Ref<engine::GameObject> target{};

    // The hand at `target`'s world position as it is now (when the list is built), then moved
    // by `offset` in its local space. Instant.
    static HandAnimation Place(engine::GameObject* target, engine::Vector3 offset = {});
    // From where the hand is to `target`'s world position at the segment's start.
    static HandAnimation Move(engine::GameObject* target, double durationSeconds);
    // Without a target: by `delta` in local space. With one: to the target's world position plus
    // `delta` turned and scaled as the hand is.
    static HandAnimation MoveDelta(engine::Vector3 delta, double durationSeconds, engine::GameObject* target = nullptr);
    // 0.5 s: the hand fades in while it shrinks to 80 % of `scale`; (1, -1, 0) mirrors it.
    static HandAnimation Press(engine::Vector3 scale = engine::Vector3::One());
    // 0.5 s: the hand grows back to `scale` while it fades out.
    static HandAnimation Release(engine::Vector3 scale = engine::Vector3::One());
  };
  // Called at the start of every cycle, so the positions a list captures are read afresh.
  using HandSequence = std::function<std::vector<HandAnimation>()>;

  struct Step {
    Filter filter{};    // null rejects every object
    Action start{};     // optional
    Action finish{};    // optional
    Predicate predicate{};
    std::array<HandSequence, 3> animations{};
    PulseList pulse{};  // optional; evaluated when the step begins
  };

  // Plays one hand pointer's gesture in a loop.
  class HandAnimator {
  public:
    // The hand image; none for tours without hands (the timing still plays).
    engine::Ref<engine::GameObject> hand;

    // Plays `animation` in a loop until Stop. A cycle made only of instant segments waits one
    // frame before it begins again, so it never loops within a frame.
    void Start(HandSequence animation);
    // Hides the hand and ends the loop; the running segment's end is not called.
    void Stop();
    bool playing() const { return static_cast<bool>(sequence_); }
    // The segments of the cycle being played; empty when idle.
    const std::vector<HandAnimation>& cycle() const { return cycle_; }
    int currentAnimation() const { return current_; }

  private:
    friend class Scenario;
    void Bind(Scenario* owner, int index);
    void Play();
    void Complete();
    engine::TweenKey Key() const;
    // Upright at its first place the hand would reach below the screen.
    bool HangsOffScreen() const;

    engine::Ref<Scenario> owner_;
    int index_ = 0;
    HandSequence sequence_;
    std::vector<HandAnimation> cycle_;
    bool holding_ = false;
    bool timedInCycle_ = false;
    bool flipped_ = false;
    int current_ = 0;
  };

  Scenario();

  // Objects touchable in every step, with everything inside them.
  std::vector<engine::Ref<engine::GameObject>> alwaysAllow;
  // Objects touchable in every step themselves, but not what lies inside them (a background whose
  // children are the step's subject).
  std::vector<engine::Ref<engine::GameObject>> alwaysAllowSelf;
  std::array<HandAnimator, 3> animators;

  // Hand 0 plays `animation`, hands 1 and 2 nothing.
  void AddStep(Filter filter, Action start, Action finish, Predicate predicate, HandSequence animation = {},
               PulseList pulse = {});
  void AddStep(Filter filter, Action start, Action finish, Predicate predicate, HandSequence animation,
               HandSequence animation2, HandSequence animation3, PulseList pulse);
  // Ends once `delaySeconds` have passed since it began, or earlier when `predicate` holds. Null
  // filter: nothing is touchable but the always-allowed objects.
  void AddDelayStep(double delaySeconds, Filter filter = {}, Action start = {}, Action finish = {},
                    Predicate predicate = {});
  // Runs `action` when it begins and ends in the next frame; nothing is touchable meanwhile.
  void AddStep(Action action);
  void AddStep(Step step);
  // Empties the list; the running step is not finished and `launched` stays.
  void ClearSteps();
  // Begins step 0 (a running tour starts over; its step is finished first). Nothing on an empty list.
  void StartScenario();
  // The running step's hands begin their gestures anew (after what they point at has moved).
  void RestartHands();

  bool launched() const { return launched_; }
  int current() const { return current_; }
  const std::vector<Step>& steps() const { return steps_; }
  // The running step's pulsing objects; empty when it has none.
  const std::vector<engine::Ref<engine::GameObject>>& pulse() const { return pulse_; }
  // The screen's ScenarioRaycaster (cached; the first one of the screen when none is cached).
  ScenarioRaycaster* raycaster();

  // Pulsing scale at frame time `seconds`: between 1 and kPulseMax, period pi/5 s. An object
  // swings as far towards it as the room beside it allows (PulseRoom), under a light wash that
  // flashes with it (kSheenAlpha at the swing's height).
  static constexpr float kPulseMax = 1.5f;
  static constexpr float kSheenAlpha = 0.35f;
  static float PulseScale(double seconds);

protected:
  // Update: pulse, then the running step's predicate.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void StartStep();
  void FinishStep();
  void SetFilter(Filter filter);

  std::vector<Step> steps_;
  int current_ = 0;
  bool launched_ = false;
  bool stepRunning_ = false;         // begun and not finished (disable finishes it)
  std::int64_t stepBeganFrame_ = -1;
  std::vector<engine::Ref<engine::GameObject>> pulse_;
  std::vector<engine::Ref<engine::GameObject>> sheens_;  // the washes over pulse_
  engine::Ref<ScenarioRaycaster> raycaster_;
};
