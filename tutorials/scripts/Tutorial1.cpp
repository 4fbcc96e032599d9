/*
 * Builds the first tutorial as a list of steps on the shared scenario, from the first sound tile
 * to a loop of four states. SetupScenario finds the dock items and appends the steps in playing
 * order; the other methods each append one kind of step or, for ShowHand, replace the list by a
 * closing hint. A step is a set of functions: which touches it admits, what happens at its start
 * and end, when it is done and what the hand shows. These run long after set-up, so they look up
 * states and panels when called and share data through shared pointers and Refs, which can turn
 * out empty.
 */
#include "tutorials/scripts/Tutorial1.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/ViewPlace.h"
#include "tutorials/tours/TutorialDock.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/kit/Theme.h"

using engine::GameObject;
using engine::Ref;
using Hand = Scenario::HandAnimation;
namespace find = tutorials::find;

namespace {

using Shared = std::shared_ptr<Ref<GameObject>>;

using find::Sound;
// The states are recognised by the tile they hold, afresh on each call. Steps take these functions
// instead of pointers because the child makes the states only while the tour runs.
State* Robot() { return find::StateHolding(Sound(0)); }
State* Party() { return find::StateHolding(Sound(1)); }
State* Drive() { return find::StateOf<DriveDataHolder>(); }
State* Turn() { return find::StateOf<TurnDataHolder>(); }

// Every tile of kind H sits in a state, there are at least `n`, and no finger is down.
template <class H>
bool Placed(int n) {
  // The finger test comes first: a tile still being dragged must not end the step before it is
  // dropped.
  if (engine::UiInput::PrimaryHeld() || find::Count<H>() < n) return false;
  // A tile on its way to destruction is passed over here; one that lives outside a state keeps the
  // step open.
  for (H* h : engine::Scene::FindObjectsOfType<H>())
    if (!h->gameObject()->IsDestroying() && !find::StateHolding(h)) return false;
  return true;
}

ObjectCreator* SoundItem(const Dock* dock, int index) {
  return tutorials::GetCreator<SoundDataHolder>(tutorials::GetCategory(dock), index);
}

// The open settings panel, or null.
SettingsCode* OpenPanel() {
  // A panel that is already being destroyed counts as closed, so a step does not take hold of
  // widgets about to vanish.
  SettingsCode* p = engine::Scene::FindObjectOfType<SettingsCode>();
  return p && !p->IsDestroying() ? p : nullptr;
}

void LogMissing(const char* what) {
  engine::Log::Warning(std::string("Tutorial 1: the open panel has no ") + what + "; the step is skipped");
}

// The slot for ShowHand's timer, taken from the custom range of tween properties.
constexpr int kHintTween = static_cast<int>(engine::TweenProperty::kFirstCustom);

}  // namespace

// False means "not yet": the items are looked up again on the next call. The order of the calls
// below is the order of the tour, and several steps rely on what an earlier one left behind, such
// as an open panel or connect mode.
bool Tutorial1::SetupScenario() {
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  const auto groups = tutorials::GetCategory(dock);
  ObjectCreator* drive = tutorials::GetCreator<DriveDataHolder>(groups, 0);
  ObjectCreator* turn = tutorials::GetCreator<TurnDataHolder>(groups, 0);
  ObjectCreator* sound0 = SoundItem(dock, 0);
  // This exit stands before the first AddStep, so a call that fails leaves no half-built list for
  // the next one to add to.
  if (!drive || !turn || !sound0) return false;
  ObjectCreator* sound1 = SoundItem(dock, 1);
  // Noted before sound1 falls back to sound0, as afterwards the two cases look alike.
  renumberParty_ = sound1 == nullptr;
  if (!sound1) sound1 = sound0;
  driveCreator = drive->gameObject()->ref();
  turnCreator = turn->gameObject()->ref();
  Scenario* s = scenario();
  const Ref<Tutorial1> self = ref<Tutorial1>();
  // Gives back a function that finds the dock when the step runs; with no dock by then it does
  // nothing.
  auto highlight = [](int category) {
    return [category] {
      if (Dock* d = engine::Scene::FindObjectOfType<Dock>()) d->HightlightCategory(category);
    };
  };

  // Lesson 1: a sound tile, run.
  s->AddStep(highlight(Dock::Sounds));
  s->AddDelayStep(0.5);
  // The four targets are the corners of a 600 by 400 rectangle, visited in turn: sound 0 at (-300,
  // 200), sound 1 at (300, 200), drive at (300, -200), turn at (-300, -200). The final loop
  // follows its sides.
  DockDragStep(sound0->ref<ObjectCreator>(), {-300, 200}, [] { return Placed<SoundDataHolder>(1); });
  StartButtonStep(true);
  ProgressStep();
  WaitForStop();
  // Lesson 2: a second sound, connected.
  DockDragStep(sound1->ref<ObjectCreator>(), {300, 200}, [self] {
    // Renumbering waits until both tiles sit in states. Party() then looks for sound 1, so with a
    // single sound item the step could not end without GiveSecondSound.
    if (!Placed<SoundDataHolder>(2)) return false;
    if (Tutorial1* t = self.Get(); t && t->renumberParty_) find::GiveSecondSound();
    return Party() != nullptr;
  });
  ConnectButtonStep(true);
  ArrowStep(Robot, Party);
  ProgressStep();
  ConnectButtonStep(false);
  RunStep();
  WaitForStop();
  // Lesson 3: back again, a loop that plays on.
  ConnectButtonStep(true);
  // With Robot to Party already drawn, this arrow closes a circle. The run has no end of its own,
  // so the lesson stops it by button after 6 seconds where the earlier ones use WaitForStop.
  ArrowStep(Party, Robot);
  ConnectButtonStep(false);
  StartButtonStep(true);
  s->AddDelayStep(6);
  StartButtonStep(false);
  ProgressStep();
  // Lesson 4: a drive tile, its distance, the start marker on it.
  s->AddStep(highlight(Dock::Movement));
  s->AddDelayStep(0.5);
  DockDragStep(drive->ref<ObjectCreator>(), {300, -200}, [] { return Placed<DriveDataHolder>(1); });
  // SliderStep works on the panel this step opens, so it must stay between ShowSettings and
  // HideSettings.
  ShowSettings<DriveDataHolder>([] { return find::Tile<DriveDataHolder>(); });
  SliderStep();
  HideSettings<DriveDataHolder>([] { return find::Tile<DriveDataHolder>(); });
  // The drive state has no arrows yet; without the marker on it, the run would start elsewhere and
  // not reach it. As nothing leads on from it, the run ends and WaitForStop can follow.
  MoveStartStep(Drive);
  StartButtonStep(true);
  ProgressStep();
  WaitForStop();
  // Lesson 5: a turn tile and its dial, drive and turn both ways.
  DockDragStep(turn->ref<ObjectCreator>(), {-300, -200}, [] { return Placed<TurnDataHolder>(1); });
  ShowSettings<TurnDataHolder>([] { return find::Tile<TurnDataHolder>(); });
  DialStep();
  HideSettings<TurnDataHolder>([] { return find::Tile<TurnDataHolder>(); });
  ConnectButtonStep(true);
  BothWaysStep();
  ConnectButtonStep(false);
  // Drive and turn now lead to each other and would run on, hence the stop button after one
  // second.
  StartButtonStep(true);
  s->AddDelayStep(1);
  StartButtonStep(false);
  ConnectButtonStep(true);
  // Arrows now: Robot to Party, Party to Robot, Drive to Turn, Turn to Drive, Turn to Robot and,
  // with the next line, Party to Drive.
  ConnectStates([] { return std::vector<State*>{Turn(), Robot()}; });
  ConnectStates([] { return std::vector<State*>{Party(), Drive()}; });
  ProgressStep();
  ConnectButtonStep(false);
  // Lesson 6: two arrows erased, the loop of four runs.
  FlashStep();
  DeleteButtonStep(true);
  // With Party to Robot and Turn to Drive gone, one circle is left: Robot, Party, Drive, Turn and
  // back to Robot. Both pairs also have an arrow the other way, so the order of the arguments
  // matters.
  EraseArrowStep(Party, Robot);
  EraseArrowStep(Turn, Drive);
  ProgressStep();
  DeleteButtonStep(false);
  StartButtonStep(true);
  // The base set-up comes last, once the list of steps is complete.
  return Tutorial::SetupScenario();
}

void Tutorial1::ShowHand() {
  const Ref<GameObject> back = parts.backButton;
  // A tween of no length with a delay of 5 seconds serves as a timer; the work is in onComplete
  // and the values 0 and 1 drive nothing.
  engine::Tweens::Value({.duration = 0,
                         .delay = 5,
                         .key = engine::TweenKey(this, kHintTween),
                         .onComplete =
                             [self = ref<Tutorial1>(), back] {
                               // The tutorial may be gone when the delay is over, so it is reached
                               // through a Ref and the hint is dropped if that is empty.
                               Scenario* tour = self ? self->scenario() : nullptr;
                               if (!tour) return;
                               // Clearing first makes the hint the sole step, whatever the tour
                               // had left to play.
                               tour->ClearSteps();
                               tour->AddStep([](GameObject*, engine::PointerEventData&) { return true; }, {}, {}, [] { return false; },
                                             [back] { return std::vector<Hand>{Hand::Place(back.Get()), Hand::Press(), Hand::Release()}; });
                               tour->StartScenario();
                             }},
                        0, 1);
}

void Tutorial1::DockDragStep(Ref<ObjectCreator> item, engine::Vector2 at, std::function<bool()> done) {
  const Ref<GameObject> target = parts.targetGraphic;
  // The item's object is held by Ref, so a dock item that disappears leaves an empty reference,
  // not a dangling pointer.
  auto itemObject = std::make_shared<Ref<GameObject>>(item.Get() ? item.Get()->gameObject()->ref() : Ref<GameObject>());
  // Shared by the start and end functions: Restore has to undo what Hold did on the same record.
  auto saved = std::make_shared<tutorials::StillDockItem>();
  scenario()->AddStep(
      [itemObject](GameObject* hit, engine::PointerEventData& e) {
        if (!InsideOf(itemObject->Get(), hit)) return false;
        // The press may grow into a drag but no longer counts as a click on the item.
        e.eligibleForClick = false;
        return true;
      },
      [target, item, at, saved] {
        if (GameObject* t = target.Get()) {
          tutorials::PlaceOnView(t, at);
          t->SetActive(true);
        }
        saved->Hold(item.Get());
        // Start and end mirror each other: target shown and hidden, item held and restored,
        // containers off and on. A change to one side needs its counterpart, or later steps
        // inherit the state.
        EnableContainers(false);
      },
      [target, saved] {
        if (GameObject* t = target.Get()) t->SetActive(false);
        saved->Restore();
        EnableContainers(true);
      },
      std::move(done),
      [itemObject, target] { return std::vector<Hand>{Hand::Place(itemObject->Get()), Hand::Press(), Hand::Move(target.Get(), 1), Hand::Release()}; });
}

void Tutorial1::RunStep() {
  const Ref<GameObject> start = parts.startButton;
  scenario()->AddStep([start](GameObject* hit, engine::PointerEventData&) { return InsideOf(start.Get(), hit); }, {}, {},
                      [self = ref<Tutorial1>()] {
                        WorkspaceCode* w = self ? self->workspace() : nullptr;
                        // The step ends when the program really runs, not when the button is
                        // pressed; without a workspace it stays open.
                        return w && w->Running();
                      },
                      {},
                      [start] {
                        ProgramPointer* marker = ProgramPointer::Find(start.Get());
                        // The last function lists objects instead of hand moves: the start button
                        // and the state the program marker is on, or null if there is no marker.
                        return std::vector<GameObject*>{start.Get(), marker ? find::ObjectOf(marker->current()) : nullptr};
                      });
}

void Tutorial1::SliderStep() {
  // The drive starts at 20 already: the step waits for the child to have held the handle. The
  // hand goes from the handle to past the slider's middle, along the (lying) slider.
  PanelGestureStep(PanelGesture{.widget = "distanceSlider",
                                .moveBy = {100, 0, 0},
                                .to = [](SettingsCode* panel) { return panel->gameObject()->FindDeep("distanceSlider"); },
                                .done =
                                    [](SettingsCode* panel) {
                                      GameObject* found = panel->gameObject()->FindDeep("distanceSlider");
                                      engine::Slider* s = found ? found->GetComponent<engine::Slider>() : nullptr;
                                      // Below 20 the step goes on; from 20 up the slider is set to
                                      // exactly 20. A child who lets go at 34 ends with 20, one at
                                      // 12 has to pull further.
                                      if (!s || s->value() < 20) return false;
                                      s->SetValue(20);
                                      return true;
                                    },
                                .afterTouch = true});
}

void Tutorial1::DialStep() {
  // The turn panel's angle: a dial ("Round Handle", shown towards "Target 90") or, in the
  // editor's field panel, the handle of its angle slider.
  auto dial = std::make_shared<Ref<GameObject>>(), target = std::make_shared<Ref<GameObject>>();
  // Filled at the step's start and read by its done test, like the touched flag below.
  auto missing = std::make_shared<bool>(false);
  auto touched = std::make_shared<bool>(false);  // the turn may start at 15 or more already
  scenario()->AddStep(
      [dial, touched](GameObject* hit, engine::PointerEventData&) {
        const bool inside = InsideOf(dial->Get(), hit);
        // Set when a held finger is on the handle, so an angle that was large enough from the
        // beginning cannot end the step untouched.
        if (inside && engine::UiInput::PrimaryHeld()) *touched = true;
        return inside;
      },
      [dial, target, missing, touched] {
        *touched = false;
        // The panel is looked up when the step begins, as the step before it opens it.
        SettingsCode* panel = OpenPanel();
        GameObject* root = panel ? panel->gameObject() : nullptr;
        GameObject* handle = root ? root->FindDeep("Round Handle") : nullptr;
        *target = Ref<GameObject>(root ? root->FindDeep("Target 90") : nullptr);
        // Tried when the panel is there but has no round handle; if the slider lacks a handle as
        // well, the step counts as missing.
        if (!handle && root)
          if (GameObject* s = root->FindDeep("angleSlider"))
            if (auto* slider = s->GetComponent<engine::Slider>(); slider && slider->handleRect.Get()) handle = slider->handleRect.Get()->gameObject();
        *dial = Ref<GameObject>(handle);
        *missing = !handle;
        if (*missing) LogMissing("dial");
      },
      {},
      [missing, touched] {
        // A panel without a dial would leave the child stuck, so the step ends at once and the
        // start function has logged why.
        if (*missing) return true;
        TurnDataHolder* turn = find::Tile<TurnDataHolder>();
        // Turns to either side count: -20 passes, 10 does not. The finger must be up, so the panel
        // is not closed in the middle of a drag.
        return turn && *touched && !engine::UiInput::PrimaryHeld() && std::abs(turn->angle()) >= 15;
      },
      [dial, target] {
        std::vector<Hand> hand{Hand::Place(dial->Get()), Hand::Press()};
        // With no target to point at, the hand moves 100 along x from the handle.
        hand.push_back(target->Get() ? Hand::Move(target->Get(), 1) : Hand::MoveDelta({100, 0, 0}, 1));
        hand.push_back(Hand::Release());
        return hand;
      });
}

// Both arrows are drawn in one step, in either order, with one stroke or two; it is done when both
// exist.
void Tutorial1::BothWaysStep() {
  auto drive = std::make_shared<Ref<State>>(), turn = std::make_shared<Ref<State>>();
  scenario()->AddStep(
      [drive, turn](GameObject* hit, engine::PointerEventData&) {
        GameObject* d = find::ObjectOf(drive->Get());
        GameObject* t = find::ObjectOf(turn->Get());
        // Either object serves to ask for the arrow being drawn, so the turn stands in when the
        // drive is missing.
        Transition* drawing = TransitionCreator::InHand(d ? d : t);
        // With no arrow in hand, a touch on either state may start one. Once one is being drawn
        // only its opposite end is admitted: from Drive, just Turn. An arrow from a third state is
        // refused everywhere.
        if (!drawing) return InsideOf(d, hit) || InsideOf(t, hit);
        if (drawing->from() == drive->Get()) return InsideOf(t, hit);
        if (drawing->from() == turn->Get()) return InsideOf(d, hit);
        return false;
      },
      [drive, turn] {
        *drive = Drive();
        *turn = Turn();
      },
      {}, [drive, turn] { return find::Arrow(drive->Get(), turn->Get()) && find::Arrow(turn->Get(), drive->Get()); },
      [drive, turn] {
        GameObject* d = find::ObjectOf(drive->Get());
        GameObject* t = find::ObjectOf(turn->Get());
        return std::vector<Hand>{Hand::Place(d), Hand::Press(), Hand::Move(t, 1), Hand::Move(d, 1), Hand::Release()};
      });
}

void Tutorial1::FlashStep() {
  // Each picture of the two arrows turns from its own colour to red and back, three times.
  struct Flash {
    // Each picture is kept with the colour it had at the start, since the blend needs it on every
    // frame and the end of the step puts it back.
    std::vector<std::pair<Ref<engine::Graphic>, engine::Color>> images;
    double end = 0;
  };
  auto flash = std::make_shared<Flash>();
  auto paint = [flash](float t) {
    constexpr engine::Color red = kit::Tint::ArrowFlash;
    // A linear blend: t = 0 gives the own colour, t = 1 the red, and a channel going from 0.2 to 1
    // stands at 0.6 for t = 0.5. Alpha stays as it was, and pictures destroyed meanwhile are
    // skipped.
    for (const auto& [g, own] : flash->images)
      if (engine::Graphic* image = g.Get())
        image->SetColor({own.r + (red.r - own.r) * t, own.g + (red.g - own.g) * t, own.b + (red.b - own.b) * t, own.a});
  };
  scenario()->AddStep(
      {},
      [flash] {
        flash->images.clear();
        // The step lasts pi seconds. Over that time the sine's argument falls from 3 pi to 0, and
        // its absolute value makes three humps that begin and end at 0, so there is no jump in
        // colour.
        flash->end = engine::Time::FrameTime() + 3.1415927;
        // An arrow that is not found is skipped, so the step then flashes fewer pictures and still
        // ends on time.
        for (Transition* arrow : {find::Arrow(Party(), Robot()), find::Arrow(Turn(), Drive())})
          for (const char* part : {"Start", "End", "Center"})
            if (GameObject* child = arrow ? arrow->gameObject()->FindDeep(part) : nullptr)
              if (auto* g = child->GetComponent<engine::Graphic>()) flash->images.emplace_back(g->ref<engine::Graphic>(), g->color());
      },
      [paint] { paint(0); },
      [flash, paint] {
        const double now = engine::Time::FrameTime();
        // The done test doubles as the animation: each time it is asked, it repaints before it
        // answers.
        paint(static_cast<float>(std::abs(std::sin((flash->end - now) * 3))));
        return now >= flash->end;
      });
}

void Tutorial1::EraseArrowStep(StateOf from, StateOf to) {
  // Filled when the step begins. If there is no such arrow by then, the done test is true at once
  // and the tour moves on.
  auto arrow = std::make_shared<Ref<Transition>>();
  scenario()->AddStep(
      [arrow](GameObject* hit, engine::PointerEventData&) {
        Transition* a = arrow->Get();
        return a && !a->gameObject()->IsDestroying() && InsideOf(a->gameObject(), hit);
      },
      [arrow, from, to] { *arrow = find::Arrow(from(), to()); },
      {}, [arrow] { return !arrow->Get() || arrow->Get()->gameObject()->IsDestroying(); },
      [arrow] {
        Transition* a = arrow->Get();
        // The hand taps the middle picture, or the arrow's own object if that part is not there.
        GameObject* centre = a ? a->gameObject()->FindDeep("Center") : nullptr;
        return std::vector<Hand>{Hand::Place(centre ? centre : find::ObjectOf(a)), Hand::Press(), Hand::Release()};
      });
}
