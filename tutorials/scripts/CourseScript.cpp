// The onboarding course's script: its texts, the language choice, and its five chapters. Entries
// are numbered as the course counts them; marks count per chapter (10, 3, 5, 3 and 6).
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/State.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/scripts/ViewPlace.h"
#include "tutorials/tours/TourFraming.h"
#include "tutorials/tours/TutorialDock.h"
#include "tutorials/tours/TutorialVocabulary.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/workspace/WorkspaceScaler.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Hand = Scenario::HandAnimation;
namespace find = tutorials::find;

namespace {

// One text in both languages. The key is what the steps pass to Text, so a key changed here must
// change in the script below too.
struct Entry {
  const char* key;
  const char* english;
  const char* german;
};
// The course's own texts. The German "goodbye" and "bigger" end in a space, as the course was
// written; the German chapter title "actions" is the word its closing message uses, not the English
// one the course first had.
constexpr std::array<Entry, 18> kTexts = {{
    {"welcome", "Welcome!\nLet\u2019s learn some basics together.", "Willkommen!\nLass uns gemeinsam einige Grundlagen lernen."},
    {"actions", "Actions", "Handlungen"},
    {"connections", "Connections", "Verbindungen"},
    {"state", "State", "Zustand"},
    {"specials", "Specials", "Extras"},
    {"your turn", "It\u2019s your turn", "Jetzt bist du dran!"},
    {"a code", "It\u2019s a code!", "Es ist ein Code!"},
    {"a state", "It\u2019s a state!", "Es ist ein Zustand!"},
    {"actions finish", "Actions are different commands that Zuki can understand and perform.",
     "Handlungen sind verschiedene Befehle, die Zuki verstehen und ausf\u00fchren kann."},
    {"connections finish", "Code is a set of commands connected together.",
     "Ein Code ist ein B\u00fcndel von Befehlen die miteinander verbunden sind."},
    {"state finish", "Actions within one State are performed at the same time.",
     "Handlungen innerhalb eines Zustandes werden gleichzeitig durchgef\u00fchrt."},
    {"specials finish", "Specials are not related to any modules but they make your code more interesting.",
     "Die Extras geh\u00f6ren zu keinem Modul, aber sie machen deinen Programmcode interessanter."},
    {"goodbye", "Great job!\nYou collected all the stars!\nNow you are ready to create your own projects.",
     "Gro\u00dfartig! Du hast alle Sterne gesammelt! Jetzt bist du bereit deine eigenen Projekte zu kreieren. "},
    {"smaller", "Make it smaller!", "Verkleinere es!"},
    {"bigger", "Make it bigger!", "Vergr\u00f6\u00dfere es! "},
    {"friends", "Hey! Let\u2019s be friends", "Lass uns Freunde sein"},
    {"continue", "Continue here", "Hier weiter"},
    {"new project", "Start a new project", "Neues Projekt starten"},
}};

// Turns channels of 0 to 255 into 0 to 1 with full opacity: 255 becomes 1, and 51 would become
// 0.2.
constexpr engine::Color Rgba(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
constexpr engine::Color kSound = Rgba(255, 130, 58), kLight = Rgba(255, 189, 46), kMotor = Rgba(85, 173, 255);
constexpr engine::Color kSpecial = Rgba(137, 73, 227), kWhite = Rgba(255, 255, 255);
constexpr float kPlaceholder = 256, kLargePlaceholder = 384;
constexpr float kSliderCap = 5;  // the light's and the wait's time during the course

bool Held() { return engine::UiInput::PrimaryHeld(); }

// The scaler clamps to exactly its limits; the tolerance only guards a scale set otherwise.
bool AtScale(const GameObject& content, float scale) { return std::abs(content.transform().localScale().x - scale) < 1e-4f; }

// What the course makes and names as it runs.
struct Refs {
  // These three are filled while the course is built; the tiles and states below stay empty until
  // the step that makes them has run. BuildCourse and YourTurn each hold an instance of their own,
  // so a value stored in one is not seen in the other.
  Ref<GameObject> soundPlaceholder, lightPlaceholder, motorPlaceholder;
  Ref<::Action> soundTile, lightAction, motorAction, motorAction2, waitAction, notificationAction;
  Ref<State> sound, light, motor, waitState, notificationState, smallState, largeState;
  Ref<GameObject> waitPlaceholder, notificationPlaceholder, userSmallPlaceholder, userLargePlaceholder;
  Ref<GameObject> userTransition1, userTransition2;
  std::array<Ref<::Action>, 3> userActions;
};

// A state that is missing or gone gives null, which the arrow targets may contain: the arrow
// routine then leaves that arrow out.
GameObject* ObjectOf(const Ref<State>& s) { return s.Get() ? s.Get()->gameObject() : nullptr; }

// The slider is looked up by the field's name with "Slider" added, so "distance" finds
// "distanceSlider". Null comes back for no panel, no such object or an object without a slider,
// and callers must test for it.
engine::Slider* SliderOf(SettingsCode* panel, const std::string& field) {
  GameObject* g = panel ? panel->gameObject()->FindDeep(field + "Slider") : nullptr;
  return g ? g->GetComponent<engine::Slider>() : nullptr;
}

// The slider's value never goes past `cap` while the panel is open.
void CapSlider(SettingsCode* panel, const std::string& field, float cap) {
  engine::Slider* s = SliderOf(panel, field);
  if (!s) {
    engine::Log::Warning("Onboarding course: the panel has no slider \"" + field + "\" to limit");
    return;
  }
  // Setting the value inside its own change listener ends by itself: if that raises the event
  // again, it carries the cap, which is not greater than the cap. With a cap of 5, a drag to 7 is
  // set back to 5.
  s->onValueChanged.AddListener([slider = s->ref<engine::Slider>(), cap](float v) {
    if (engine::Slider* sl = slider.Get(); sl && v > cap) sl->SetValue(cap);
  });
  // The listener hears only later changes, so a value already over the cap is brought down once
  // here.
  if (s->value() > cap) s->SetValue(cap);
}

// A point along a slider where the hand shows the drag to end: an invisible child at `value`
// (made once per slider, found again by its name).
GameObject* SliderMark(SettingsCode* panel, const std::string& field, const char* name, float value) {
  engine::Slider* s = SliderOf(panel, field);
  if (!s) return nullptr;
  // A mark found by name is returned as it stands, whatever `value` says. Two points on one slider
  // therefore need two names, as "indicatorPositive" at 60 and "indicatorNegative" at -60 have.
  if (GameObject* made = s->gameObject()->Find(name)) return made;
  GameObject* mark = GameObject::CreateWith<engine::RectTransform>(name, s->gameObject());
  auto* r = mark->rectTransform<engine::RectTransform>();
  // The value as a fraction of the slider's range: on a range of -100 to 100, 60 gives 0.8 and -60
  // gives 0.2. Equal limits would divide by zero, so the mark then goes to the middle.
  const float n = s->maxValue() > s->minValue() ? (value - s->minValue()) / (s->maxValue() - s->minValue()) : 0.5f;
  // Both anchors lie on that fraction, so the mark keeps its place along the slider when the
  // slider's width changes.
  r->SetAnchors({n, 0.5f}, {n, 0.5f});
  r->SetSizeDelta({0, 0});
  r->SetAnchoredPosition({0, 0});
  return mark;
}

// A hand gesture on the panel's widget `widget`: by `moveBy`, or to what `to` gives.
PanelGesture Gesture(std::string widget, Vector3 moveBy, std::function<GameObject*(SettingsCode*)> to,
                     std::function<void(SettingsCode*)> start, std::function<bool(SettingsCode*)> done) {
  PanelGesture g;
  g.widget = std::move(widget);
  g.moveBy = moveBy;
  g.to = std::move(to);
  g.start = std::move(start);
  g.done = std::move(done);
  return g;
}

// An action that opens the dock's drawer `category` (-1: shuts it).
std::function<void()> Highlight(int category) {
  // The dock is searched for when the action runs, not when the step is added; without a dock the
  // action does nothing.
  return [category] {
    if (Dock* d = engine::Scene::FindObjectOfType<Dock>()) d->HightlightCategory(category);
  };
}

// Gives null for a missing panel and also for a holder of another kind, because dynamic_cast fails
// quietly on pointers. The gesture tests below rely on this: a null holder means "not done yet".
template <class H>
H* HolderOf(SettingsCode* panel) {
  return panel ? dynamic_cast<H*>(panel->holder()) : nullptr;
}

}  // namespace

// Reads the vocabulary at each call, so the result follows the language chosen by then. Without a
// vocabulary the text is empty.
std::string TutorialOnboarding2::Text(const char* key) const {
  const auto* words = GetComponent<TutorialVocabulary>();
  return words ? (*words)[key] : std::string();
}

// Returns false before it has changed anything while the dock offers none of the three basic
// items, so a later call can start afresh. One of them is enough to go on; BuildCourse then warns
// of each item that is missing.
bool TutorialOnboarding2::SetupScenario() {
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  const auto groups = tutorials::GetCategory(dock);
  ObjectCreator* sound0 = tutorials::GetCreator<SoundDataHolder>(groups, 0);
  ObjectCreator* light0 = tutorials::GetCreator<LightDataHolder>(groups, 0);
  ObjectCreator* motor0 = tutorials::GetCreator<MoveDataHolder>(groups, 0);
  if (!sound0 && !light0 && !motor0) return false;  // the dock is not filled yet
  // An existing vocabulary is used again, so the object never gets a second one from here.
  auto* words = GetComponent<TutorialVocabulary>();
  if (!words) words = gameObject()->AddComponent<TutorialVocabulary>();
  for (const Entry& e : kTexts) words->Add(e.key, e.english, e.german);
  // The dialog must be showing before the first step starts, as that step counts as done once the
  // dialog is inactive.
  if (GameObject* d = view.languageDialog.Get()) d->SetActive(true);
  // The course starts from an empty editor: its origin goes to the middle of what the child sees.
  if (engine::RectTransform* c = content(); c && c->parent())
    if (const auto centre = tutorials::ViewCentre()) {
      // The view's centre is a world point while the content is placed in its parent's space,
      // hence the conversion. The content keeps its own depth.
      const engine::Vector3 at = c->parent()->InverseTransformPoint(*centre);
      viewOrigin_ = {at.x, at.y, c->localPosition().z};
      c->SetLocalPosition(viewOrigin_);
    }
  BuildCourse();
  return Tutorial::SetupScenario();
}

// Queues the whole course in playing order. Only the statements directly in this body run now;
// what stands inside the lambdas runs when its step is reached. A step may therefore refer to a
// tile or state that does not exist yet, as long as it asks for it through a getter and not by a
// pointer taken here.
void TutorialOnboarding2::BuildCourse() {
  Scenario* s = scenario();
  const auto self = ref<TutorialOnboarding2>();
  // Shared by the steps' lambdas, which keep it alive after this method has returned.
  auto r = std::make_shared<Refs>();
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  const auto groups = tutorials::GetCategory(dock);
  // Turns a missing creator into an empty reference, so the steps can be added all the same and
  // the check below can name what is absent.
  auto item = [](ObjectCreator* c) { return c ? c->ref<ObjectCreator>() : Ref<ObjectCreator>(); };
  const Ref<ObjectCreator> sound0 = item(tutorials::GetCreator<SoundDataHolder>(groups, 0));
  const Ref<ObjectCreator> sound6 = item(tutorials::GetCreator<SoundDataHolder>(groups, 6));
  const Ref<ObjectCreator> light0 = item(tutorials::GetCreator<LightDataHolder>(groups, 0));
  const Ref<ObjectCreator> motor0 = item(tutorials::GetCreator<MoveDataHolder>(groups, 0));
  const Ref<ObjectCreator> wait0 = item(tutorials::GetCreator(groups, "standby", 0));
  const Ref<ObjectCreator> notification0 = item(tutorials::GetCreator(groups, "notification", 0));
  // The pairs point at the local references above, which is fine only because the list is used up
  // within this method.
  const std::array<std::pair<const Ref<ObjectCreator>*, const char*>, 6> needed = {
      {{&sound0, "first sound"}, {&sound6, "seventh sound"}, {&light0, "light"}, {&motor0, "motor"}, {&wait0, "wait"}, {&notification0, "notification"}}};
  for (const auto& [c, what] : needed)
    if (!c->Get()) engine::Log::Warning(std::string("Onboarding course: the dock has no ") + what + " item; its steps cannot be taken");

  // Returns a getter and not the string, because the language is chosen in the first step, long
  // after this line has run. Each text is looked up as its screen opens.
  auto text = [self](const char* key) { return [self, key] { return self ? self->Text(key) : std::string(); }; };
  // Binds one field of the shared struct: state(&Refs::light, r) gives a function that reads
  // r->light at the moment it is called, so it sees what an earlier step stored there. The next
  // two helpers do the same for objects and tiles.
  auto state = [](Ref<State> Refs::*field, std::shared_ptr<Refs> refs) { return [field, refs] { return ((*refs).*field).Get(); }; };
  auto object = [](Ref<GameObject> Refs::*field, std::shared_ptr<Refs> refs) { return [field, refs] { return ((*refs).*field).Get(); }; };
  auto tile = [](Ref<::Action> Refs::*field, std::shared_ptr<Refs> refs) { return std::function<::Action*()>([field, refs] { return ((*refs).*field).Get(); }); };
  // Makes the callback that stores a new tile and the state around it in the two given fields, for
  // the settings, connection and arrow steps that follow.
  auto keep = [r](Ref<::Action> Refs::*tileField, Ref<State> Refs::*stateField) {
    return [r, tileField, stateField](::Action* t, State* st) {
      (*r).*tileField = t;
      (*r).*stateField = st;
    };
  };

  // --- opening ---
  // 1: the language dialog takes every touch; its choice holds for every text that follows.
  s->AddStep([](GameObject*, engine::PointerEventData&) { return true; }, {},
             [self] {
               TutorialOnboarding2* t = self.Get();
               auto* words = t ? t->GetComponent<TutorialVocabulary>() : nullptr;
               if (!words) return;
               const engine::Toggle* english = t->view.englishToggle.Get();
               // English is also the choice when the toggle cannot be found; German needs a toggle
               // that is present and off.
               words->language = !english || english->isOn() ? TutorialVocabulary::Language::English : TutorialVocabulary::Language::German;
             },
             [self] {
               GameObject* d = self ? self->view.languageDialog.Get() : nullptr;
               // The step ends when the dialog has been closed or no longer exists, so a missing
               // dialog cannot hold the course up.
               return !d || !d->activeInHierarchy();
             });
  EnableBackground(false);  // 2
  ShowWelcome();            // 3

  // --- chapter 1, "actions" ---
  ShowChapter(1, text("actions"));  // 4
  // Unlike the placeholders of chapters 4 and 5, these three are made while the course is being
  // built. They are hidden at once, and step 5 brings them out.
  r->soundPlaceholder = CreatePlaceholder(kPlaceholder, kSound, {-300, 200});
  r->lightPlaceholder = CreatePlaceholder(kPlaceholder, kLight, {300, 200});
  r->motorPlaceholder = CreatePlaceholder(kPlaceholder, kMotor, {300, -200});
  for (auto* p : {&r->soundPlaceholder, &r->lightPlaceholder, &r->motorPlaceholder})
    if (GameObject* g = p->Get()) g->SetActive(false);
  s->AddStep([r] {  // 5
    for (auto* p : {&r->soundPlaceholder, &r->lightPlaceholder, &r->motorPlaceholder})
      if (GameObject* g = p->Get()) g->SetActive(true);
  });
  ShowCategory(Dock::Sounds);                                                                       // 6
  CreateAction(sound0, object(&Refs::soundPlaceholder, r), keep(&Refs::soundTile, &Refs::sound));  // 7
  // Each ProgressStep is one mark. Chapter 1 has ten of them, from 8 to 34; adding or removing one
  // changes the count for its chapter given at the top.
  ProgressStep();                                                                                    // 8
  SettingsStep<::Action, SettingsCode>(tile(&Refs::soundTile, r), [this](std::function<SettingsCode*()> panel) {  // 9
    // Filled as the step starts and read by the done test, the hand and the highlight, which are
    // separate lambdas and so share it through a pointer.
    auto button = std::make_shared<Ref<GameObject>>();
    scenario()->AddStep(
        [panel](GameObject* hit, engine::PointerEventData&) { return InsideOf(PopupOf(panel()), hit); },
        [panel, button] {
          // The panel is asked for only now, and again at each touch in the filter above, because
          // it need not exist when the step is added.
          SettingsCode* p = panel();
          engine::Button* first = p ? p->gameObject()->GetComponentInChildren<engine::Button>() : nullptr;
          *button = first ? first->gameObject()->ref() : Ref<GameObject>();
          if (!first) engine::Log::Warning("Onboarding course: the sound panel has no button; its step is skipped");
        },
        {},
        [button] {
          // Without a button nothing could ever be selected, so the step counts as done at once
          // and the course goes on.
          if (!button->Get()) return true;
          // Selection alone is not enough: the step also waits until the pointer is up, so it does
          // not end in the middle of the press.
          return !Held() && engine::EventSystem::current().currentSelectedGameObject() == button->Get();
        },
        // The hand taps on the button as the panel opens: its pulse alone does not say "tap".
        [button, hand = scenario()->animators[0].hand] { return TapHint(hand, button->Get()); },
        [button] { return std::vector<GameObject*>{button->Get()}; });
  });
  CenterContentStep({0, 0, 0});  // 10
  ProgressStep();                // 11
  ShowCategory(Dock::Lights);    // 12
  CreateAction(light0, object(&Refs::lightPlaceholder, r), keep(&Refs::lightAction, &Refs::light));  // 13
  ProgressStep();                                                                                      // 14
  SettingsStep<::Action, SettingsCode>(tile(&Refs::lightAction, r), [this](std::function<SettingsCode*()>) {  // 15
    // The time slider's cap is set as this first gesture starts, so it already holds when the next
    // one has the child drag that slider.
    PanelGestureStep(Gesture(
        "colorWheel", {0, 50, 0}, {}, [](SettingsCode* p) { CapSlider(p, "timeSlider", kSliderCap); },
        [](SettingsCode* p) {
          const auto* h = HolderOf<LightDataHolder>(p);
          // A missing holder counts as white, which keeps the step waiting.
          const engine::Color c = h ? h->color() : engine::Color::White();
          // Done as soon as one channel falls clearly below full, that is, when the colour is no
          // longer white. The margin keeps a rounding error such as 0.9999 from passing as a
          // choice.
          return c.r < 0.999f || c.g < 0.999f || c.b < 0.999f;
        }));
    PanelGestureStep(Gesture(
        "timeSlider", {},
        [](SettingsCode* p) -> GameObject* {
          engine::Slider* sl = SliderOf(p, "timeSlider");
          return sl ? sl->gameObject() : nullptr;  // its centre
        },
        {},
        [](SettingsCode* p) {
          const auto* h = HolderOf<LightDataHolder>(p);
          // Both limits are exclusive: a time of exactly 1 leaves the step open, while 2 finishes
          // it.
          return h && h->time() > 1 && h->time() < 11;
        }));
  });
  CenterContentStep({0, 0, 0});                   // 16
  ProgressStep();                                 // 17
  MoveStartStep(state(&Refs::light, r));          // 18
  ProgressStep();                                 // 19
  StartButtonStep(true);                          // 20
  WaitForStop();                                  // 21
  ProgressStep();                                 // 22
  ShowCategory(Dock::Movement);                   // 23
  CreateAction(motor0, object(&Refs::motorPlaceholder, r), keep(&Refs::motorAction, &Refs::motor));  // 24
  ProgressStep();                                 // 25
  s->AddStep(Highlight(-1));                      // 26
  // 27: the distance forwards. The slider's far end means "endless", so the hand shows 60.
  SettingsStep<::Action, SettingsCode>(tile(&Refs::motorAction, r), [this](std::function<SettingsCode*()>) {
    PanelGestureStep(Gesture(
        "distance", {}, [](SettingsCode* p) { return SliderMark(p, "distance", "indicatorPositive", 60); }, {},
        [](SettingsCode* p) {
          const auto* h = HolderOf<MoveDataHolder>(p);
          // The 60 that the hand shows passes, as does 100; 20 is still too short.
          return h && h->distance() > 20 && h->distance() <= 100;
        }));
  });
  CenterContentStep({0, 0, 0});  // 28
  ProgressStep();                // 29
  MoveStartStep(state(&Refs::motor, r));  // 30
  ProgressStep();                // 31
  StartButtonStep(true);         // 32
  WaitForStop();                 // 33
  ProgressStep();                // 34
  // The states are collected when the arrows appear. The 64 is taken off each arrow's length: at
  // full zoom a target 264 units from the arrow's foot gets an arrow 200 long.
  ShowArrows(text("actions"), 64, [r] { return std::vector<GameObject*>{ObjectOf(r->sound), ObjectOf(r->light), ObjectOf(r->motor)}; });  // 35
  ShowMessage(text("actions finish"));  // 36
  ProgressResetStep();                  // 37

  // --- chapter 2, "connections" ---
  ShowChapter(2, text("connections"));  // 38
  // Puts the program's start on the sound state, so the run in 46 begins at the head of the chain
  // that 41 and 43 connect. If the state, its pointer or its step is missing, the start stays
  // where it is.
  s->AddStep([r] {                      // 39
    State* sound = r->sound.Get();
    ProgramPointer* pointer = sound ? ProgramPointer::Find(sound->gameObject()) : nullptr;
    ProgramStep* step = sound ? sound->gameObject()->GetComponentInChildren<ProgramStep>() : nullptr;
    if (pointer && step) pointer->SetStartStep(step);
  });
  ConnectButtonStep(true);  // 40
  // The chain sound, light, motor is made in two steps, so that each connection earns its own
  // mark.
  ConnectStates([r] { return std::vector<State*>{r->sound.Get(), r->light.Get()}; });  // 41
  ProgressStep();           // 42
  ConnectStates([r] { return std::vector<State*>{r->light.Get(), r->motor.Get()}; });  // 43
  ProgressStep();           // 44
  ConnectButtonStep(false); // 45
  StartButtonStep(true);    // 46
  WaitForStop();            // 47
  ProgressStep();           // 48
  // The larger offset of 300 ends this arrow much farther from the state than the 64 of chapter 1.
  ShowArrows(text("a code"), 300, [r] { return std::vector<GameObject*>{ObjectOf(r->light)}; });  // 49
  ShowMessage(text("connections finish"));  // 50
  ProgressResetStep();                      // 51

  // --- chapter 3, "state" ---
  ShowChapter(3, text("state"));  // 52
  ShowCategory(Dock::Sounds);     // 53
  // The target is the light state itself and not a placeholder, so the new tile joins the light
  // action there. No later step needs this tile, so it is not stored.
  CreateAction(sound6, state(&Refs::light, r), TileOnly{});  // 54
  ProgressStep();                 // 55
  StartButtonStep(true);          // 56
  WaitForStop();                  // 57
  ProgressStep();                 // 58
  ShowCategory(Dock::Movement);   // 59
  // This tile is stored because 62 opens its settings.
  CreateAction(motor0, state(&Refs::light, r), [r](::Action* t) { r->motorAction2 = t; });  // 60
  ProgressStep();                 // 61
  SettingsStep<::Action, SettingsCode>(tile(&Refs::motorAction2, r), [this](std::function<SettingsCode*()>) {  // 62
    // The same slider as in 27, now towards its negative side, with a mark of its own name at -60.
    PanelGestureStep(Gesture(
        "distance", {}, [](SettingsCode* p) { return SliderMark(p, "distance", "indicatorNegative", -60); }, {},
        [](SettingsCode* p) {
          const auto* h = HolderOf<MoveDataHolder>(p);
          // Any negative distance down to -100 passes, so -1 is enough and 0 is not.
          return h && h->distance() < 0 && h->distance() >= -100;
        }));
  });
  CenterContentStep({0, 0, 0});  // 63
  ProgressStep();                // 64
  StartButtonStep(true);         // 65
  WaitForStop();                 // 66
  ProgressStep();                // 67
  ShowArrows(text("a state"), 128, [r] { return std::vector<GameObject*>{ObjectOf(r->light)}; });  // 68
  ShowMessage(text("state finish"));  // 69
  // Undoes step 2, because the pinches of the next two steps land on the background.
  EnableBackground(true);             // 70
  // The fingers start at 250 and -250 and end at 100 and -100, so their distance shrinks from 500
  // to 200. Step 72 plays the reverse, from 200 to 500.
  PinchStep("smaller", {250, 0, 0}, {-150, 0, 0}, {-250, 0, 0}, {150, 0, 0}, workspace::WorkspaceScaler::MaxScale);  // 71
  PinchStep("bigger", {100, 0, 0}, {150, 0, 0}, {-100, 0, 0}, {-150, 0, 0}, workspace::WorkspaceScaler::MinScale);   // 72
  ProgressResetStep();                // 73

  // --- chapter 4, "specials" ---
  ShowChapter(4, text("specials"));  // 74
  // Made by a step and not during the build, so the placeholder first appears when this chapter
  // reaches it.
  CreatePlaceholderStep(kPlaceholder, kSpecial, {0, 0}, [r](GameObject* g) { r->waitPlaceholder = g; });             // 75
  CreatePlaceholderStep(kPlaceholder, kSpecial, {-300, -200}, [r](GameObject* g) { r->notificationPlaceholder = g; });  // 76
  ShowCategory(Dock::Specials);  // 77
  CreateAction(wait0, object(&Refs::waitPlaceholder, r), [r](::Action* t, State* st) {  // 78
    r->waitAction = t;
    r->waitState = st;
    // A known start value for step 80, which asks for more than 1: the child has to move the
    // slider whatever the tile's own default is.
    if (auto* h = t ? t->GetComponent<DataHolder>() : nullptr) h->SetSaved("time", "1");
  });
  ProgressStep();  // 79
  SettingsStep<::Action, SettingsCode>(tile(&Refs::waitAction, r), [this](std::function<SettingsCode*()>) {  // 80
    PanelGestureStep(Gesture(
        "slider", {50, 0, 0}, {}, [](SettingsCode* p) { CapSlider(p, "slider", kSliderCap); },
        [](SettingsCode* p) {
          const auto* h = HolderOf<DataHolder>(p);
          // The saved 1 does not pass, 2 does. The cap set at the start of the gesture limits the
          // other end to 5.
          return h && h->SavedNumber("time") > 1;
        }));
  });
  CreateAction(notification0, object(&Refs::notificationPlaceholder, r), [r, self](::Action* t, State* st) {  // 81
    r->notificationAction = t;
    r->notificationState = st;
    // The greeting is read as the tile is made, so it is saved in the language chosen in step 1.
    if (auto* h = t ? t->GetComponent<DataHolder>() : nullptr) h->SetSaved("message", self ? self->Text("friends") : std::string());
  });
  ProgressStep();  // 82
  // No gestures are given here, unlike in the other settings steps.
  SettingsStep<::Action, SettingsCode>(tile(&Refs::notificationAction, r));  // 83
  ConnectButtonStep(true);  // 84
  // The chain continues from the motor state, the last one connected in chapter 2, so the program
  // grows to five states in a row.
  ConnectStates([r] { return std::vector<State*>{r->motor.Get(), r->waitState.Get(), r->notificationState.Get()}; });  // 85
  StartButtonStep(true);    // 86
  WaitForStop();            // 87
  ProgressStep();           // 88
  ShowArrows(text("specials"), 128, [r] { return std::vector<GameObject*>{ObjectOf(r->waitState), ObjectOf(r->notificationState)}; });  // 89
  ShowMessage(text("specials finish"));  // 90
  ProgressResetStep();                   // 91

  // --- chapter 5, "your turn" ---
  ShowChapter(5, text("your turn"));  // 92
  // The notification state is handed over as a getter, because YourTurn keeps its own Refs and
  // cannot see this one.
  YourTurn(state(&Refs::notificationState, r));  // 93-116
  ShowGoodbye();                            // 117
  // Only opens the last dialog; with no dialog the step does nothing.
  s->AddStep([self] {                       // 118
    if (GameObject* d = self ? self->view.lastDialog.Get() : nullptr) d->SetActive(true);
  });
}

// The child fills a small and a large placeholder with actions of their own choice and connects
// the new states to the program. `from` gives the state to continue from; it may be empty or
// return null, and both are tested at each use.
void TutorialOnboarding2::YourTurn(StateOf from) {
  Scenario* s = scenario();
  const auto self = ref<TutorialOnboarding2>();
  auto r = std::make_shared<Refs>();
  auto state = [](Ref<State> Refs::*field, std::shared_ptr<Refs> refs) { return [field, refs] { return ((*refs).*field).Get(); }; };
  auto object = [](Ref<GameObject> Refs::*field, std::shared_ptr<Refs> refs) { return [field, refs] { return ((*refs).*field).Get(); }; };
  // Lists the user's tiles that exist at the moment of the call: none before 99 has finished, one
  // after it, two after 101 and three after 103. Tiles that are gone are left out.
  auto userActions = [r] {
    std::vector<GameObject*> out;
    for (const Ref<::Action>& a : r->userActions)
      if (a.Get()) out.push_back(a.Get()->gameObject());
    return out;
  };
  EnableBackground(true);             // 93
  CreatePlaceholderStep(kPlaceholder, kWhite, {-300, -600}, [r](GameObject* g) { r->userSmallPlaceholder = g; });     // 94
  CreatePlaceholderStep(kLargePlaceholder, kWhite, {300, -600}, [r](GameObject* g) { r->userLargePlaceholder = g; });  // 95
  CreateTransitionStep(  // 96: from the notification state, or from the course's own object without one
      [from, self]() -> GameObject* {
        if (State* n = from ? from() : nullptr) return n->gameObject();
        return self ? self->gameObject() : nullptr;
      },
      object(&Refs::userSmallPlaceholder, r), [r](GameObject* g) { r->userTransition1 = g; });
  // The second hint runs between the two placeholders, so both must have been made by 94 and 95
  // first.
  CreateTransitionStep(object(&Refs::userSmallPlaceholder, r), object(&Refs::userLargePlaceholder, r),
                       [r](GameObject* g) { r->userTransition2 = g; });  // 97
  CenterContentStep({0, -400, 0});  // 98
  CreateActionAny(userActions, object(&Refs::userSmallPlaceholder, r), [r](::Action* t, State* st) {  // 99
    r->userActions[0] = t;
    r->smallState = st;
    // The small placeholder goes as soon as its state exists.
    engine::Destroy(r->userSmallPlaceholder.Get());
  });
  ProgressStep();  // 100
  // The large placeholder stays for now, since this state takes a second tile in 103, and goes
  // only after that.
  CreateActionAny(userActions, object(&Refs::userLargePlaceholder, r), [r](::Action* t, State* st) {  // 101
    r->userActions[1] = t;
    r->largeState = st;
  });
  ProgressStep();  // 102
  // Aims at the state made in 101 and not at the placeholder, so the callback gets only a tile:
  // there is no new state to store.
  CreateActionAny(userActions, state(&Refs::largeState, r), [r](::Action* t) {  // 103
    r->userActions[2] = t;
    engine::Destroy(r->userLargePlaceholder.Get());
  });
  ProgressStep();             // 104
  s->AddStep(Highlight(-1));  // 105
  // Read anew at each call, because the small and large states do not exist while the steps are
  // being added. A state that is missing stays in the list as null.
  auto chain = [r, from] { return std::vector<State*>{from ? from() : nullptr, r->smallState.Get(), r->largeState.Get()}; };
  // Each call adds two steps, one for each hint. It captures the getter helpers by value and is
  // called twice, after 106 and after 110, so hints are looked at again once the second connection
  // step is over.
  auto deleteHints = [this, r, from, state, object] {
    DeleteTransitionStep(from, state(&Refs::smallState, r), object(&Refs::userTransition1, r));
    DeleteTransitionStep(state(&Refs::smallState, r), state(&Refs::largeState, r), object(&Refs::userTransition2, r));
  };
  ConnectStatesAny(userActions, chain, 1);  // 106
  ProgressStep();                           // 107
  deleteHints();                            // 108, 109
  ConnectStatesAny(userActions, chain, 2);  // 110
  ProgressStep();                           // 111
  deleteHints();                            // 112, 113
  StartButtonStep(true);                    // 114
  WaitForStop();                            // 115
  ProgressStep();                           // 116
}

// Shows the words for `key` in the bubble while two hands play the pinch, each starting at its
// `from` and moving by its `by`. The step ends when the program's scale has reached `scale`.
void TutorialOnboarding2::PinchStep(const char* key, Vector3 from1, Vector3 by1, Vector3 from2, Vector3 by2, float scale) {
  const auto self = ref<TutorialOnboarding2>();
  // Asked anew at each use, since the course or its content may be gone by then; null in that
  // case.
  auto content = [self] { return self && self->content() ? self->content()->gameObject() : nullptr; };
  auto hand = [content](Vector3 from, Vector3 by) {
    // A function, so that the content is looked up when the hand's movement is made and not when
    // the step is added.
    return [content, from, by] {
      return std::vector<Hand>{Hand::Place(content(), from), Hand::Press(), Hand::MoveDelta(by, 0.5), Hand::Release()};
    };
  };
  // No filter of its own: the pinch lands on the always-admitted workspace background.
  scenario()->AddStep(
      {},
      [self, key, content, scale] {
        TutorialOnboarding2* t = self.Get();
        GameObject* mark = t ? t->view.mark.Get() : nullptr;
        if (!mark) return;
        mark->SetActive(true);
        if (auto* text = mark->GetComponentInChildren<engine::Text>(true)) text->SetText(t->Text(key));
        if (auto* r = mark->rectTransform<engine::RectTransform>()) engine::LayoutRebuilder::RebuildLayoutDepthFirst(r);
        // Comes after the text and its layout, because the bubble is sized to its words, and
        // before the glide below, which has to know where the bubble stands.
        t->PlaceBubble();
        // The fingers pinch about the program's middle, which comes to the middle of what the
        // child sees above the lesson's bubble, so that the bubble hides no state. A step before
        // may have zoomed it as far as this lesson asks (to show it whole beside the drawer): it
        // glides to the other end too, so the child has something to pinch.
        if (GameObject* c = content()) {
          const float other = scale == workspace::WorkspaceScaler::MaxScale ? workspace::WorkspaceScaler::MinScale : workspace::WorkspaceScaler::MaxScale;
          const engine::RectTransform* bubble = t->view.bubble.Get();
          // Only a program already at the asked scale is sent to the other end; otherwise its
          // present scale is passed on and the glide just moves it.
          TourFraming::GlideToMiddle(AtScale(*c, scale) ? other : c->transform().localScale().x, bubble ? bubble->gameObject() : mark);
        }
      },
      [self] {
        if (GameObject* mark = self ? self->view.mark.Get() : nullptr) mark->SetActive(false);
      },
      [content, scale] {
        GameObject* c = content();
        // The scale alone would mislead: a program that starts at the asked scale is still there
        // as its glide to the other end begins, and the step would end before the child had
        // pinched. So a running scale animation holds it open.
        return c && AtScale(*c, scale) && !engine::Tweens::IsTweening(engine::TweenKey(c, engine::TweenProperty::LocalScale));
      },
      [] { return std::vector<Hand>{}; }, hand(from1, by1), hand(from2, by2), {});
}
