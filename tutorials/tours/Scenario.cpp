/*
 * Runs a list of steps one at a time. StartStep installs the step's filter on the scene's
 * ScenarioRaycaster, runs its start action and sets up pulse and hands; Update moves the pulse and
 * asks the predicate; FinishStep runs the finish action and clears the visuals before the next
 * step begins. current_ is the step's index and stepRunning_ tells whether its set-up is in force.
 * launched_ stays true while the component is disabled, so that OnEnable can begin the same step
 * again.
 */
#include "tutorials/tours/Scenario.h"

#include <cmath>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "tutorials/tours/PulseRoom.h"
#include "tutorials/tours/ScenarioRaycaster.h"
#include "ui/kit/Build.h"

using engine::GameObject;
using engine::Ref;

Scenario::Scenario() {
  for (int i = 0; i < static_cast<int>(animators.size()); ++i) animators[static_cast<std::size_t>(i)].Bind(this, i);
}

void Scenario::AddStep(Filter filter, Action start, Action finish, Predicate predicate, HandSequence animation,
                       PulseList pulse) {
  AddStep(std::move(filter), std::move(start), std::move(finish), std::move(predicate), std::move(animation), {}, {},
          std::move(pulse));
}

void Scenario::AddStep(Filter filter, Action start, Action finish, Predicate predicate, HandSequence animation,
                       HandSequence animation2, HandSequence animation3, PulseList pulse) {
  AddStep(Step{.filter = std::move(filter),
               .start = std::move(start),
               .finish = std::move(finish),
               .predicate = std::move(predicate),
               .animations = {std::move(animation), std::move(animation2), std::move(animation3)},
               .pulse = std::move(pulse)});
}

void Scenario::AddStep(Step step) {
  // The substitute lets Update call the predicate without a check.
  if (!step.predicate) {
    engine::Log::Error("Scenario: a step without an end condition was given; it ends in the frame after it began");
    step.predicate = [] { return true; };
  }
  steps_.push_back(std::move(step));
}

void Scenario::AddDelayStep(double delaySeconds, Filter filter, Action start, Action finish, Predicate predicate) {
  // Shared by the start action and the predicate, as the end is known only once the step starts.
  // Started at 10.0 with a delay of 0.5, it ends at 10.5; a step begun again after a disable waits
  // its full time.
  auto end = std::make_shared<double>(0);
  Step step;
  // Without a filter of its own, a delay refuses every touch except those on the always-allowed
  // objects.
  step.filter = filter ? std::move(filter) : Filter([](GameObject*, engine::PointerEventData&) { return false; });
  step.start = [end, delaySeconds, start = std::move(start)] {
    *end = engine::Time::FrameTime() + delaySeconds;
    if (start) start();
  };
  step.finish = std::move(finish);
  // The caller's predicate can cut the wait short but cannot prolong it.
  step.predicate = [end, predicate = std::move(predicate)] {
    if (engine::Time::FrameTime() >= *end) return true;
    engine::FrameDemand::ByFrameTime(*end);  // a window at rest still wakes to end the wait
    return predicate ? predicate() : false;
  };
  AddStep(std::move(step));
}

// The predicate is true at once, yet the step lasts until a later frame because Update skips the
// one it began in.
void Scenario::AddStep(Action action) {
  AddStep(Step{.filter = [](GameObject*, engine::PointerEventData&) { return false; },
               .start = std::move(action),
               .predicate = [] { return true; }});
}

void Scenario::ClearSteps() { steps_.clear(); }

void Scenario::StartScenario() {
  if (steps_.empty()) return;
  // Ends the old step while current_ still points to it, so that its own finish action runs.
  if (stepRunning_) FinishStep();
  current_ = 0;
  // A tour held while it is switched off (a module check) begins its first step when switched on.
  if (enabled()) StartStep();
  launched_ = true;
}

// Only the gestures start over; the step, its pulse and its end condition carry on.
void Scenario::RestartHands() {
  if (!stepRunning_ || current_ < 0 || current_ >= static_cast<int>(steps_.size())) return;
  const Step& step = steps_[static_cast<std::size_t>(current_)];
  for (std::size_t i = 0; i < animators.size(); ++i) {
    animators[i].Stop();
    animators[i].Start(step.animations[i]);
  }
}

ScenarioRaycaster* Scenario::raycaster() {
  // A ref may still resolve while its object is being destroyed, so such a raycaster is looked up
  // afresh.
  if (auto* cached = raycaster_.Get(); cached && !cached->IsDestroying()) return cached;
  raycaster_ = engine::Scene::FindObjectOfType<ScenarioRaycaster>();
  return raycaster_.Get();
}

// |cos(5t)| repeats every pi/5, about 0.63 s: at 0 s the scale is kPulseMax, at about 0.31 s it is
// down to 1.
float Scenario::PulseScale(double seconds) {
  return static_cast<float>(std::fabs(std::cos(5.0 * seconds)) * (kPulseMax - 1) + 1.0);
}

namespace {

// A light wash over a pulsing object in its own shape, in time with its swing: a button with no
// room to grow beside its neighbours still flashes.
GameObject* AddSheen(GameObject& g) {
  const auto* shape = g.GetComponent<engine::Image>();
  // Without a sprite there is no shape to copy, and the object pulses by scale alone.
  if (!shape || !shape->activeSprite()) return nullptr;
  GameObject* object = kit::Node(&g, "PulseSheen", {.ignoreLayout = true});
  auto* sheen = object->AddComponent<engine::Image>();
  sheen->SetSprite(shape->activeSprite());
  sheen->SetType(shape->type());
  sheen->SetColor({1, 1, 1, 0});
  // The wash lies over the object and would otherwise take the touches meant for it.
  sheen->raycastTarget = false;
  return object;
}

}  // namespace

// An empty filter also removes the refused-press handler, so one call lifts everything a step put
// on the raycaster.
void Scenario::SetFilter(Filter filter) {
  auto* r = raycaster();
  if (!r) return;
  // A press on what the step refuses: the hands start their gesture over, showing what to touch.
  r->onRefusedPress = filter ? std::function<void()>([self = ref<Scenario>()] {
    if (Scenario* s = self.Get()) s->RestartHands();
  })
                             : std::function<void()>();
  // Moved last, because the test above still reads it.
  r->filter = std::move(filter);
}

void Scenario::StartStep() {
  if (current_ < 0 || current_ >= static_cast<int>(steps_.size())) return;
  const Step& step = steps_[static_cast<std::size_t>(current_)];
  // The always-allowed objects pass whatever the step says; it is asked only about the others.
  SetFilter([self = ref<Scenario>(), own = step.filter](GameObject* hit, engine::PointerEventData& event) {
    if (Scenario* s = self.Get()) {
      for (const Ref<GameObject>& entry : s->alwaysAllow)
        if (GameObject* e = entry.Get(); e && hit && hit->IsChildOf(e)) return true;
      for (const Ref<GameObject>& entry : s->alwaysAllowSelf)
        if (GameObject* e = entry.Get(); e && hit == e) return true;
    }
    return own ? own(hit, event) : false;
  });
  stepRunning_ = true;
  stepBeganFrame_ = engine::Time::FrameCount();
  // The step's own callbacks may add steps; keep copies so the record can move.
  const Action start = step.start;
  const PulseList pulse = step.pulse;
  const std::array<HandSequence, 3> hands = step.animations;
  // Runs before the pulse list is asked for, so objects that the action creates can be in it.
  if (start) start();
  pulse_.clear();
  if (pulse)
    for (GameObject* o : pulse())
      if (o) {
        pulse_.emplace_back(o);
        if (GameObject* sheen = AddSheen(*o)) sheens_.emplace_back(sheen);
      }
  for (std::size_t i = 0; i < animators.size(); ++i) animators[i].Start(hands[i]);
}

void Scenario::FinishStep() {
  // Cleared first, so a finish action that switches this object off does not come back here
  // through OnDisable.
  stepRunning_ = false;
  if (current_ >= 0 && current_ < static_cast<int>(steps_.size())) {
    const Action finish = steps_[static_cast<std::size_t>(current_)].finish;
    if (finish) finish();
  }
  // The scale returns to 1, not to an earlier value, so pulsing objects need a resting scale of 1.
  for (const Ref<GameObject>& o : pulse_)
    if (GameObject* g = o.Get()) g->transform().SetLocalScale(engine::Vector3::One());
  pulse_.clear();
  for (const Ref<GameObject>& o : sheens_)
    if (GameObject* g = o.Get()) engine::Destroy(g);
  sheens_.clear();
  for (HandAnimator& a : animators) a.Stop();
}

void Scenario::Update() {
  if (!launched_ || !stepRunning_) return;
  if (!pulse_.empty()) {
    engine::FrameDemand::Next();  // the swing moves every frame
    // How far through its swing the pulse is (0 to 1); each object swings as far as its room allows.
    const float phase = (PulseScale(engine::Time::FrameTime()) - 1) / (kPulseMax - 1);
    for (const Ref<GameObject>& o : pulse_)
      if (GameObject* g = o.Get()) {
        // With room up to 1.1 and a phase of 0.5, the scale is 1 + 0.1 * 0.5 = 1.05. With no room
        // it stays 1 and only the sheen flashes.
        const float s = 1 + (PulseRoom(*g, kPulseMax) - 1) * phase;
        g->transform().SetLocalScale({s, s, 1});
      }
    for (const Ref<GameObject>& o : sheens_)
      if (GameObject* g = o.Get())
        if (auto* sheen = g->GetComponent<engine::Graphic>()) sheen->SetColor({1, 1, 1, kSheenAlpha * phase});
  }
  if (engine::Time::FrameCount() == stepBeganFrame_) return;  // a step lasts at least one frame
  if (current_ >= static_cast<int>(steps_.size())) return;
  const Predicate done = steps_[static_cast<std::size_t>(current_)].predicate;  // it may add steps
  if (!done()) return;
  // Comes before the index moves on, because FinishStep finds the finish action through current_.
  FinishStep();
  ++current_;
  if (current_ < static_cast<int>(steps_.size())) {
    StartStep();
  } else {
    // The steps stay in the list, so StartScenario can run them again, but a later enable no
    // longer starts one.
    launched_ = false;
    SetFilter({});
  }
}

void Scenario::OnEnable() {
  engine::Log::Info(std::string("Scenario on \"") + gameObject()->name() + "\": enabled" +
                    (launched_ ? ", step " + std::to_string(current_) + " begins again" : ""));
  // Runs the step's start action once more, so start actions must bear being repeated.
  if (launched_) StartStep();
}

void Scenario::OnDisable() {
  engine::Log::Info(std::string("Scenario on \"") + gameObject()->name() + "\": disabled" +
                    (launched_ ? ", step " + std::to_string(current_) + " finished" : ""));
  if (!launched_) return;
  // current_ stays put, so the finish action runs now and once more when the resumed step ends.
  if (stepRunning_) FinishStep();
  // A tour that is switched off must not go on refusing touches.
  SetFilter({});
}
