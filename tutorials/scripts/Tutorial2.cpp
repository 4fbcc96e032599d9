/*
 * Loads a ready-made program into the editor and builds the steps that extend and change it: a
 * light, a cycle of four states, a blink, and sounds erased and put back. SetupScenario loads the
 * program and checks the dock first; if either fails it shows a banner and builds no tour.
 * Otherwise it appends the steps lesson by lesson and notes where each lesson begins, for the
 * caption to follow. The steps run later and find states by the tiles in them, so each relies on
 * what earlier ones left in the program.
 */
#include "tutorials/scripts/Tutorial2.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/routine/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/TutorialCaption.h"
#include "tutorials/scripts/ViewPlace.h"
#include "tutorials/tours/TutorialDock.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "tutorials/tours/TutorialResources.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/widgets/ColorWheel.h"

using engine::GameObject;
using engine::Ref;
using Hand = Scenario::HandAnimation;
namespace find = tutorials::find;

namespace {

using find::Sound;
// The states are found by the tile they hold, so the answer changes as tiles move: once the light
// has joined the motor, Light() and Motor() are the same state.
State* Sound0() { return find::StateHolding(Sound(0)); }
State* Sound1() { return find::StateHolding(Sound(1)); }
State* Motor() { return find::StateOf<MoveDataHolder>(); }
State* Turn() { return find::StateOf<TurnDataHolder>(); }
State* Light() { return find::StateOf<LightDataHolder>(); }

// Null in, null out, so the result can be handed on while a state does not exist yet.
ActionContainer* BodyOf(State* s) { return s ? s->GetComponent<ActionContainer>() : nullptr; }
bool Held() { return engine::UiInput::PrimaryHeld(); }

// Whether the press that began this frame lands on a dock item other than `item` (another sound
// than the lesson names), which the step refuses.
bool PressedOtherItem(const GameObject* item) {
  // True at most in the frame the press begins; a finger held down afterwards does not count
  // again.
  if (!item || !engine::UiInput::PrimaryDown()) return false;
  const auto& touches = engine::UiInput::touches();
  // The first finger if there are touches, else the mouse.
  const engine::Vector2 at = touches.empty() ? engine::UiInput::mousePosition() : touches.front().position;
  for (const ObjectCreator* c : engine::Scene::FindObjectsOfType<ObjectCreator>()) {
    const GameObject* g = c->gameObject();
    if (g == item || !g->activeInHierarchy()) continue;
    if (const auto* r = g->rectTransform<engine::RectTransform>()) {
      const auto corners = r->GetWorldCorners();
      // Corner 0 is the lower left and corner 2 the upper right. The right and upper edges are
      // left out, so a press on the border between two items belongs to one of them.
      if (at.x >= corners[0].x && at.x < corners[2].x && at.y >= corners[0].y && at.y < corners[2].y) return true;
    }
  }
  return false;
}

// Puts `tile` into `state` when it sits elsewhere (its old state goes once empty).
void MoveInto(::Action* tile, State* state) {
  ActionContainer* to = BodyOf(state);
  if (!tile || !to) return;
  // The container is looked for on the tile's direct parent; a tile lying outside a state has none
  // and is simply pinned.
  GameObject* parent = tile->gameObject()->parent();
  ActionContainer* from = parent ? parent->GetComponent<ActionContainer>() : nullptr;
  if (from == to) return;
  // Taken out of the old container before it is put into the new one, so the tile is not in two at
  // once.
  if (from) from->UnpinAction(tile, true);
  to->PinAction(tile, true);
}

// A state dropped on or near the target stands on its middle: a child who lets go a little off the
// mark still gets a state clear of its neighbours' rings.
void LandOn(State* state, const GameObject* target) {
  const auto* mark = target ? target->rectTransform<engine::RectTransform>() : nullptr;
  if (!state || !mark) return;
  const auto corners = mark->GetWorldCorners();
  const engine::Vector3 at = target->transform().position(), from = state->transform().position();
  // The limit is the target's width, measured from middle to middle. With a target 100 wide, a
  // state 80 away is pulled in and one 120 away stays where the child put it.
  if (engine::Vector2{at.x - from.x, at.y - from.y}.Magnitude() > corners[2].x - corners[0].x) return;  // dropped elsewhere
  // The state keeps its own z, so its depth does not change.
  state->transform().SetPosition({at.x, at.y, from.z});
}

::Action* TileOf(const engine::Component* holder) { return holder ? holder->GetComponent<::Action>() : nullptr; }

// The light and blink panels' widgets.
constexpr const char* kWheel = "colorWheel";
constexpr const char* kCount = "slider";
constexpr const char* kFrequency = "frequencySlider";

// The panel's colour wheel holds a colour other than white.
bool Coloured(SettingsCode* panel) {
  GameObject* w = Tutorial::GestureWidget(panel->gameObject(), kWheel);
  const ColorWheel* wheel = w ? w->GetComponent<ColorWheel>() : nullptr;
  // White stands for "no colour chosen yet"; a panel without a wheel counts as not coloured
  // either.
  return wheel && !(wheel->value() == engine::Color::White());
}

}  // namespace

// LoadProject comes after all the checks, so on failure the workspace keeps what it shows. False
// makes SetupScenario give up the tour.
bool Tutorial2::OpenTutorial(const std::string& name) {
  const std::optional<std::string> path = tutorials::ShippedFile(name);
  if (!path) return false;
  const std::optional<std::string> text = engine::Storage::ReadText(*path);
  if (!text) {
    engine::Log::Warning("Tutorial 2: its program " + *path + " is missing");
    return false;
  }
  const std::optional<ProjectCodeXml> record = ProjectCode::Read(*text);
  WorkspaceCode* w = workspace();
  // A text that cannot be read as a project and an editor without a workspace end the same way,
  // with one message for both.
  if (!record || !w) {
    engine::Log::Warning("Tutorial 2: " + *path + " holds no program the editor can show");
    return false;
  }
  w->LoadProject(*record);
  return true;
}

// Both ways out return true: a failed set-up is final here and is not tried again, unlike the
// first tutorial, which waits for its dock.
bool Tutorial2::SetupScenario() {
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  const auto groups = tutorials::GetCategory(dock);
  // Items already set are kept; the dock is searched just for those still empty.
  if (!lightCreator)
    if (ObjectCreator* c = tutorials::GetCreator<LightDataHolder>(groups, 0)) lightCreator = c->gameObject()->ref();
  if (!blinkCreator)
    if (ObjectCreator* c = tutorials::GetCreator<BlinkDataHolder>(groups, 0)) blinkCreator = c->gameObject()->ref();
  ObjectCreator* sound0 = tutorials::GetCreator<SoundDataHolder>(groups, 0);
  ObjectCreator* sound1 = tutorials::GetCreator<SoundDataHolder>(groups, 1);
  const bool loaded = OpenTutorial(kProject);
  // A missing second sound is no reason to fail, as the first item can stand in for it. The
  // warning is for the dock alone, since OpenTutorial has logged most of its own failures.
  if (!loaded || !lightCreator || !blinkCreator || !sound0) {
    if (loaded) engine::Log::Warning("Tutorial 2: the dock lacks the items it needs; no tour runs");
    if (GameObject* b = failedBanner.Get()) b->SetActive(true);
    // No lessons follow: neither their bar nor their line shows.
    if (TutorialProgressBar* bar = progressBar()) bar->gameObject()->SetActive(false);
    if (GameObject* caption = gameObject()->FindDeep(kTourLineName)) caption->SetActive(false);
    // The base set-up is not called on this path, so no steps are started.
    SetBackgroundTap(true);
    return true;
  }
  // Read before the fallback on the next line hides whether there was a second item.
  renumberSecondSound_ = sound1 == nullptr;
  if (!sound1) sound1 = sound0;
  Scenario* s = scenario();
  auto highlight = [](int category) {
    return [category] {
      if (Dock* d = engine::Scene::FindObjectOfType<Dock>()) d->HightlightCategory(category);
    };
  };
  // The steps capture these Refs, not the raw pointers, because dock items may be gone by the time
  // a step asks for them.
  const Ref<GameObject> light = lightCreator, blink = blinkCreator;
  const Ref<GameObject> item0 = sound0->gameObject()->ref(), item1 = sound1->gameObject()->ref();

  // Where each lesson's steps begin: the line follows them.
  std::vector<int> lessons;
  // Notes the index the next step will get: with an empty list the first call stores 0, and after
  // ten steps it would store 10. Call it before adding a lesson's first step. It refers to the
  // local vector, so it must not be kept beyond this method.
  auto lesson = [&lessons, s] { lessons.push_back(static_cast<int>(s->steps().size())); };
  // Lesson 1: a light of its own, its colour, the start marker on it, run.
  lesson();
  s->AddStep(highlight(Dock::Lights));
  s->AddDelayStep(0.5);
  const Ref<GameObject> target = parts.targetGraphic;
  ShowFromToTarget(
      [light] { return light.Get(); }, {600, 0},
      [target] {
        tutorials::PlaceOnView(target.Get(), {0, 0});  // between the four states of the program
        EnableContainers(false);
      },
      [target] {
        EnableContainers(true);
        // Moved when the step ends, after the drop has made the state.
        LandOn(Light(), target.Get());
      },
      [] { return Light() != nullptr; });
  ShowSettings<LightDataHolder>([] { return find::Tile<LightDataHolder>(); });
  LightColourStep();
  HideSettings<LightDataHolder>([] { return find::Tile<LightDataHolder>(); });
  // The new light state has no arrows, so the run has to be started on it and ends there, which
  // WaitForStop below needs.
  MoveStartStep(Light);
  StartButtonStep(true);
  ProgressStep();
  WaitForStop();
  // Lesson 2: the light joins the motor.
  lesson();
  ShowFromTo([] { return find::ObjectOf(find::Tile<LightDataHolder>()); }, [] { return find::ObjectOf(Motor()); },
             [] { EnableContainers(false, BodyOf(Motor())); }, [] { EnableContainers(true); },
             [] {
               State* m = Motor();
               // The test for m matters: without it, a light in no state and a missing motor would
               // both be null and count as equal.
               return !Held() && m && find::StateHolding(find::Tile<LightDataHolder>()) == m;
             });
  StartButtonStep(true);
  ProgressStep();
  WaitForStop();
  // Lesson 3: the cycle of four, run for a moment.
  lesson();
  ConnectButtonStep(true);
  // Sound0 stands at both ends of the list, which closes the circle: five entries, four arrows.
  ConnectStates([] { return std::vector<State*>{Sound0(), Sound1(), Motor(), Turn(), Sound0()}; });
  ProgressStep();
  ConnectButtonStep(false);
  StartButtonStep(true);
  s->AddDelayStep(1);
  // A closed circle does not stop by itself, so the lesson ends the run by button after a second.
  StartButtonStep(false);
  // Lessons 4 and 5: a blink on the turn, set.
  lesson();
  s->AddStep(highlight(Dock::Lights));
  DockToStateStep([blink] { return blink.Get(); }, Turn, [] { return find::Tile<BlinkDataHolder>() != nullptr; },
                  [] { return TileOf(find::Tile<BlinkDataHolder>()); });
  ProgressStep();
  lesson();
  ShowSettings<BlinkDataHolder>([] { return find::Tile<BlinkDataHolder>(); });
  BlinkSettingsStep();
  HideSettings<BlinkDataHolder>([] { return find::Tile<BlinkDataHolder>(); });
  StartButtonStep(true);
  ProgressStep();
  s->AddDelayStep(1);
  StartButtonStep(false);
  // Lesson 6: both sounds erased.
  lesson();
  DeleteButtonStep(true);
  // Lesson 7 depends on this: its steps are done when sounds 0 and 1 exist again, which would be
  // true at once if the old ones were still there.
  EraseSoundsStep();
  ProgressStep();
  DeleteButtonStep(false);
  // Lesson 7: the sounds back into turn and motor, turn connected to motor, run.
  lesson();
  s->AddStep(highlight(Dock::Sounds));
  s->AddDelayStep(0.5);
  DockToStateStep([item0] { return item0.Get(); }, Turn, [] { return Sound(0) != nullptr; }, [] { return TileOf(Sound(0)); });
  // Copied to a local so that the step carries the value itself and need not reach back to the
  // tutorial.
  const bool renumber = renumberSecondSound_;
  DockToStateStep(
      [item1] { return item1.Get(); }, Motor,
      [renumber] {
        // With a single dock item the new tile must be renumbered first, or the search for sound 1
        // would not find it.
        if (renumber) find::GiveSecondSound();
        return Sound(1) != nullptr;
      },
      [] { return TileOf(Sound(1)); });
  ConnectButtonStep(true);
  // The way back for the arrow from motor to turn of lesson 3, so that the two states lead to each
  // other.
  ConnectStates([] { return std::vector<State*>{Turn(), Motor()}; });
  ConnectButtonStep(false);
  StartButtonStep(true);
  ProgressStep();
  // One entry more than there are lessons: the index just past the last step added here, from
  // which the tour counts as done.
  lesson();  // done
  // The vector is given away here, so lesson() must not be called after this line. Without a
  // caption the tour runs all the same.
  if (auto* caption = GetComponent<TutorialCaption>()) caption->SetLessonSteps(std::move(lessons));
  return Tutorial::SetupScenario();
}

// Takes the dock item, the state it should go to, a test for whether the new tile exists and a way
// to get that tile. A drop in the wrong place is corrected, not repeated.
void Tutorial2::DockToStateStep(Object item, StateOf state, std::function<bool()> made, std::function<::Action*()> tile) {
  auto saved = std::make_shared<tutorials::StillDockItem>();
  ShowFromTo(
      item, [state] { return find::ObjectOf(state()); },
      [item, state, saved] {
        // The containers are switched off except the one of the lesson's state, found as the step
        // begins; the end function switches them on again and restores the dock item.
        EnableContainers(false, BodyOf(state()));
        saved->Hold(item && item() ? item()->GetComponent<ObjectCreator>() : nullptr);
      },
      [saved] {
        EnableContainers(true);
        saved->Restore();
      },
      [made, tile, state, item, self = ref<Tutorial2>()] {
        // A press on another item is refused, but not silently: the item the lesson names pops
        // up and the hand starts again from it.
        if (GameObject* named = item ? item() : nullptr; self && PressedOtherItem(named)) {
          engine::Tweens::Scale(named, engine::Vector3::One(), {.duration = kRefusedSeconds, .ease = engine::Ease::QuadOut},
                                engine::Vector3{kRefusedPop, kRefusedPop, 1});
          // The hand's demonstration starts over while the step itself goes on.
          self->scenario()->RestartHands();
        }
        // The finger is tested first, so made(), which may renumber a sound, is not called while a
        // tile is still being dragged.
        if (Held() || !made()) return false;
        // A tile dropped elsewhere is taken into the lesson's state.
        MoveInto(tile(), state());
        return true;
      });
}

void Tutorial2::LightColourStep() {
  // Done as soon as the wheel holds a colour other than white; which colour does not matter.
  PanelGestureStep(PanelGesture{.widget = kWheel, .moveBy = {0, 50, 0}, .done = [](SettingsCode* panel) { return Coloured(panel); }});
}

void Tutorial2::BlinkSettingsStep() {
  auto centreOf = [](const char* name) { return [name](SettingsCode* panel) { return GestureWidget(panel->gameObject(), name); }; };
  // Three gestures form one step. The test hangs on the last but covers all three widgets: a
  // colour, more than one blink and a frequency above 1.
  PanelGestureStep(std::vector<PanelGesture>{
      {.widget = kWheel, .moveBy = {0, 50, 0}},
      {.widget = kCount, .to = centreOf(kCount)},
      {.widget = kFrequency,
       .to = centreOf(kFrequency),
       .done =
           [](SettingsCode* panel) {
             BlinkDataHolder* blink = find::Tile<BlinkDataHolder>();
             // Both limits are strict, so a count or frequency of 1 keeps the step open.
             if (!blink || !Coloured(panel) || blink->times() <= 1 || blink->frequency() <= 1) return false;
             // Endless blinking is not this lesson's: the count stays at ten.
             if (blink->times() > 10) {
               // A count of 14 becomes 10 in two places: on the slider, so the panel shows it, and
               // in the tile itself, which also holds when the slider is not found.
               if (GameObject* w = GestureWidget(panel->gameObject(), kCount))
                 if (auto* slider = w->GetComponent<engine::Slider>()) slider->SetValue(10);
               blink->SetTimes(10);
             }
             return true;
           }},
  });
}

void Tutorial2::EraseSoundsStep() {
  // Both tiles are looked up when the step begins and then held by Ref, so the step goes on
  // watching these two.
  auto a = std::make_shared<Ref<GameObject>>(), b = std::make_shared<Ref<GameObject>>();
  auto live = [](const Ref<GameObject>& r) {
    GameObject* g = r.Get();
    // A tile being destroyed counts as gone at once, so the hand no longer points at it and the
    // step need not wait for its removal.
    return g && !g->IsDestroying() ? g : nullptr;
  };
  scenario()->AddStep(
      [a, b, live](GameObject* hit, engine::PointerEventData&) { return InsideOf(live(*a), hit) || InsideOf(live(*b), hit); },
      [a, b] {
        *a = Ref<GameObject>(find::ObjectOf(Sound(0)));
        *b = Ref<GameObject>(find::ObjectOf(Sound(1)));
      },
      {}, [a, b, live] { return !live(*a) && !live(*b); },
      [a, b, live] {
        // Starts on sound 0 while it is there, then on sound 1. With both left, the hand sweeps
        // from one to the other in a single stroke; with one left, it just taps.
        GameObject* first = live(*a) ? live(*a) : live(*b);
        std::vector<Hand> hand{Hand::Place(first), Hand::Press()};
        if (live(*a) && live(*b)) hand.push_back(Hand::Move(live(*b), 1));
        hand.push_back(Hand::Release());
        return hand;
      });
}
