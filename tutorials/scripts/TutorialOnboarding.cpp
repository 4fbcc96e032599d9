/*
 * Queues the whole tour up front as steps on the scenario, in the order SetupScenario makes its
 * calls. The step callbacks run later, so they look up tiles, states and buttons when called,
 * since most of these do not exist while the steps are built. The two placeholders travel between
 * steps through shared references that one step fills and later ones read. Order matters: the
 * sound and the light must end up in separate states before the arrow can join them, and the motor
 * step needs the light's state.
 */
#include "tutorials/scripts/TutorialOnboarding.h"

#include <memory>

#include "engine/routine/Tween.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/State.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/TutorialCaption.h"
#include "tutorials/tours/TutorialDock.h"
#include "ui/drag/ObjectCreator.h"

using engine::GameObject;
using engine::Ref;
using Hand = Scenario::HandAnimation;
namespace find = tutorials::find;

namespace {

bool Held() { return engine::UiInput::PrimaryHeld(); }

// Null when the category lies past the end of the dock's list or its graphic is gone. `dock` is
// used unchecked, so it must not be null.
GameObject* CategoryButton(const Dock* dock, int category) {
  const auto& buttons = dock->view().categories;
  engine::Graphic* g = category < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(category)].Get() : nullptr;
  return g ? g->gameObject() : nullptr;
}

bool CategoryShown(int category) {
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  return dock && dock->SelectedCategory() == category;
}

// The tour's steps take null to mean that no tile of kind H lies in a state yet, which makes this
// both their end test and their way to the state.
template <class H>
State* StateOfFirst() {
  return find::StateHolding(find::Tile<H>());
}

}  // namespace

void TutorialOnboarding::HideWelcome() {
  if (engine::Text* text = welcome.Get()) {
    // The text sits on its card; the card holds the control too.
    GameObject* card = text->gameObject()->parent();
    (card ? card : text->gameObject())->SetActive(false);
  }
  // The welcome step ends as soon as this reference is empty. Clearing it also turns a second call
  // into a no-op.
  welcome = {};
}

bool TutorialOnboarding::SetupScenario() {
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  const auto groups = tutorials::GetCategory(dock);
  ObjectCreator* sound = tutorials::GetCreator<SoundDataHolder>(groups, 0);
  ObjectCreator* light = tutorials::GetCreator<LightDataHolder>(groups, 0);
  ObjectCreator* motor = tutorials::GetCreator<MoveDataHolder>(groups, 0);
  // Up to here the dock has only been read: no member is set and no step added, so a later call
  // starts afresh without doubling steps.
  if (!sound || !light || !motor) return false;  // the dock is not filled yet
  robotCreator = sound->ref<ObjectCreator>();
  ledCreator = light->ref<ObjectCreator>();
  motorCreator = motor->ref<ObjectCreator>();
  soundsCategory = Ref<GameObject>(CategoryButton(dock, Dock::Sounds));
  lightsCategory = Ref<GameObject>(CategoryButton(dock, Dock::Lights));
  movementCategory = Ref<GameObject>(CategoryButton(dock, Dock::Movement));

  Scenario* s = scenario();
  const auto self = ref<TutorialOnboarding>();
  const engine::Vector3 tapOffset{16, 16, 0}, mirrored{1, -1, 0};
  auto tapCategory = [this, tapOffset, mirrored](Ref<GameObject> button, int category) {
    ShowTap([button] { return button.Get(); }, [category] { return CategoryShown(category); }, tapOffset, mirrored);
    scenario()->AddDelayStep(0.5);
  };
  // Both are still empty while the steps are built. The lambdas share ownership, so the references
  // outlive this function and show each step what the placeholder-making step stored.
  auto soundPlaceholder = std::make_shared<Ref<GameObject>>(), lightPlaceholder = std::make_shared<Ref<GameObject>>();

  // 1-2: the welcome, for 10 s or until its control is used; then the two placeholders.
  s->AddDelayStep(
      10,
      [self](GameObject* hit, engine::PointerEventData&) {
        // Admits presses within the card, so its control works. A text without a parent stands in
        // for the card, as in HideWelcome.
        const engine::Text* text = self ? self->welcome.Get() : nullptr;
        GameObject* card = text ? text->gameObject()->parent() : nullptr;
        return InsideOf(card ? card : (text ? text->gameObject() : nullptr), hit);
      },
      {}, {}, [self] { return !self || !self->welcome.Get(); });
  // The line speaks once the welcome card has gone.
  if (auto* caption = GetComponent<TutorialCaption>()) caption->WaitForStep(static_cast<int>(s->steps().size()));
  // Hides the welcome here too, because the ten seconds can run out with the card still up.
  s->AddStep([self, soundPlaceholder, lightPlaceholder] {
    TutorialOnboarding* t = self.Get();
    if (!t) return;
    t->HideWelcome();
    *soundPlaceholder = Ref<GameObject>(t->CreatePlaceholder(kPlaceholderSize, engine::Color::FromBytes(255, 130, 58), kSoundPlace));
    *lightPlaceholder = Ref<GameObject>(t->CreatePlaceholder(kPlaceholderSize, engine::Color::FromBytes(255, 189, 46), kLightPlace));
  });
  // 3-5: a sound onto the orange placeholder.
  tapCategory(soundsCategory, Dock::Sounds);
  PlaceholderStep(robotCreator, soundPlaceholder, [] { return StateOfFirst<SoundDataHolder>(); });
  ProgressStep();
  // 6-8: a light onto the yellow one.
  tapCategory(lightsCategory, Dock::Lights);
  PlaceholderStep(ledCreator, lightPlaceholder, [] { return StateOfFirst<LightDataHolder>(); });
  ProgressStep();
  // 9-12: the light's colour and time.
  ShowSettings<LightDataHolder>([] { return find::Tile<LightDataHolder>(); });
  // Any colour other than white ends the step, wherever on the wheel the child picks it; the
  // upward move is only what the hand shows.
  PanelGestureStep(PanelGesture{.widget = "colorWheel", .moveBy = {0, 50, 0}, .done = [](SettingsCode*) {
                                  const LightDataHolder* light = find::Tile<LightDataHolder>();
                                  return light && !(light->color() == engine::Color::White());
                                }});
  // Ends at a time of 2 to 10: 1 and 11 both fail TimeSet.
  PanelGestureStep(PanelGesture{.widget = "timeSlider",
                                .to = [](SettingsCode* panel) { return GestureWidget(panel->gameObject(), "timeSlider"); },
                                .done = [](SettingsCode*) {
                                  const LightDataHolder* light = find::Tile<LightDataHolder>();
                                  return light && TimeSet(light->time());
                                }});
  HideSettings<LightDataHolder>([] { return find::Tile<LightDataHolder>(); });
  // 13-19: the sound connected to the light, connect off again (a drag then moves, not draws), run.
  ConnectButtonStep(true);
  // Needs two different states, which PlaceholderStep ensures by keeping the light's tile out of
  // the sound's state.
  ArrowStep([] { return StateOfFirst<SoundDataHolder>(); }, [] { return StateOfFirst<LightDataHolder>(); });
  ProgressStep();
  ConnectButtonStep(false);
  StartButtonStep(true);
  WaitForStop();
  ProgressStep();
  // 20-23: a motor into the light's state.
  tapCategory(movementCategory, Dock::Movement);
  MotorStep(motorCreator);
  ProgressStep();
  s->AddDelayStep(0.5);
  // 24-28: its distance, run.
  ShowSettings<MoveDataHolder>([] { return find::Tile<MoveDataHolder>(); });
  // The panel shows no mark for the positive side: the hand moves from the handle towards more.
  PanelGestureStep(PanelGesture{.widget = "distanceSlider", .moveBy = {100, 0, 0}, .done = [](SettingsCode*) {
                                  // Ends from 21 up to 100. A distance of 20 is too short, and a
                                  // negative one such as -50 does not count either.
                                  const MoveDataHolder* motor = find::Tile<MoveDataHolder>();
                                  return motor && DistanceSet(motor->distance());
                                }});
  HideSettings<MoveDataHolder>([] { return find::Tile<MoveDataHolder>(); });
  StartButtonStep(true);
  WaitForStop();
  // 29-30: the stars.
  StarsStep();
  ProgressStep();
  // Comes last, so that the tour starts with its full list of steps.
  return Tutorial::SetupScenario();
}

void TutorialOnboarding::PlaceholderStep(Ref<ObjectCreator> item, std::shared_ptr<Ref<GameObject>> placeholder, std::function<State*()> made) {
  auto still = std::make_shared<tutorials::StillDockItem>();
  auto itemObject = [item] { return item.Get() ? item.Get()->gameObject() : nullptr; };
  scenario()->AddStep(
      [itemObject](GameObject* hit, engine::PointerEventData& e) {
        if (!InsideOf(itemObject(), hit)) return false;
        // The press may grow into a drag but no longer counts as a click on the dock item.
        e.eligibleForClick = false;
        return true;
      },
      [item, still] {
        still->Hold(item.Get());
        // With drops refused, the second tile cannot join the first one's state. The finish
        // callback must lift this again, or the motor could not be dropped into the light's state
        // later.
        EnableContainers(false);
      },
      [still, placeholder, made] {
        still->Restore();
        EnableContainers(true);
        GameObject* spot = placeholder->Get();
        // In the program's own frame: the tour may move the whole program meanwhile.
        if (State* state = made(); state && spot && state->gameObject()->parent()) {
          // With an unrotated, unscaled parent at x = 100, a placeholder at world x = 400 gives
          // local x = 300.
          engine::Vector3 local = state->gameObject()->parent()->transform().InverseTransformPoint(spot->transform().position());
          // Keeps the state's own depth, so the glide moves it only within the plane.
          local.z = state->transform().localPosition().z;
          engine::Tweens::MoveLocal(state->gameObject(), local, {.duration = 0.2, .ease = engine::Ease::QuadInOut});
        }
        // The glide's target was computed above as a plain value, so the placeholder is no longer
        // needed. It goes even when no state was found to move.
        if (spot) engine::Destroy(spot);
      },
      [made] { return made() != nullptr; },
      [itemObject, placeholder] {
        return std::vector<Hand>{Hand::Place(itemObject()), Hand::Press(), Hand::Move(placeholder->Get(), 1), Hand::Release()};
      });
}

// Unlike PlaceholderStep, this leaves the states open to drops, since the tile has to land in an
// existing one. A motor dropped elsewhere does not end the step: touch and hand then switch to
// that tile, so the child can drag it on.
void TutorialOnboarding::MotorStep(Ref<ObjectCreator> item) {
  auto still = std::make_shared<tutorials::StillDockItem>();
  // The motor's tile once there is one (it may have been dropped elsewhere), else the dock item.
  auto from = [item]() -> GameObject* {
    if (GameObject* tile = find::ObjectOf(find::Tile<MoveDataHolder>())) return tile;
    return item.Get() ? item.Get()->gameObject() : nullptr;
  };
  auto lightState = [] { return StateOfFirst<LightDataHolder>(); };
  scenario()->AddStep([from](GameObject* hit, engine::PointerEventData&) { return InsideOf(from(), hit); },
                      [item, still] { still->Hold(item.Get()); }, [still] { still->Restore(); },
                      [lightState] {
                        State* light = lightState();
                        // While the finger is down the step cannot end, so a tile merely passing
                        // through a drag is not taken as placed.
                        if (Held() || !light) return false;
                        // Checks each motor rather than just the first found, so one lying in
                        // another state does not hide one in the light's. Motors already being
                        // destroyed do not count.
                        for (MoveDataHolder* m : engine::Scene::FindObjectsOfType<MoveDataHolder>())
                          if (!m->gameObject()->IsDestroying() && find::StateHolding(m) == light) return true;
                        return false;
                      },
                      [from, lightState] {
                        return std::vector<Hand>{Hand::Place(from()), Hand::Press(), Hand::Move(find::ObjectOf(lightState()), 1), Hand::Release()};
                      });
}

void TutorialOnboarding::StarsStep() {
  scenario()->AddStep([self = ref<TutorialOnboarding>()] {
    if (!self) return;
    for (const auto& star : self->stars)
      if (engine::RectTransform* r = star.Get()) {
        r->gameObject()->SetActive(true);
        // Grows the star from scale zero to full size. The loop adds no delay, so the stars grow
        // together.
        engine::Tweens::Scale(r->gameObject(), engine::Vector3::One(), {.duration = 0.5, .ease = engine::Ease::QuadInOut}, engine::Vector3{0, 0, 0});
      }
  });
}
