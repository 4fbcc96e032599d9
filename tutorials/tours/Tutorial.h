#pragma once
// Tutorial : ScenarioHelper. The base of the scripted tutorials of the state-machine editor
// (screen "code"). A script overrides SetupScenario, appends its steps with the builders below and
// returns Tutorial::SetupScenario(), which appends the completion steps and starts the tour.
//
// Builders' function arguments are called when their step begins, not when it is built. "Inside
// x" is x itself or anything below it. Hand gestures play on hand 0. While the tour runs the back
// button and the workspace background stay touchable; the background's tap handler is off.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/SettingsCode.h"
#include "tutorials/tours/ScenarioHelper.h"
#include "tutorials/tours/TutorialResources.h"

class State;
class ActionContainer;
class CodeSession;
class WorkspaceCode;
class TutorialProgressBar;

// A hand gesture on a widget of the open settings panel: the hand is placed on the widget's handle
// (a Slider's handleRect, a ColorWheel's handle, a RoundSlider's first handle; the widget itself when
// it has none), presses, moves by `moveBy` (or to the object `to(panel)` returns plus `moveBy`, when
// given) in 0.5 s, releases; the cycle loops.
struct PanelGesture {
  std::string widget{};                                  // object name under the panel (see GestureWidget)
  engine::Vector3 moveBy{};
  std::function<engine::GameObject*(SettingsCode*)> to{};  // optional target of the move
  bool admitWholePanel = false;                          // admit the whole pop-up, not just the widget
  std::function<void(SettingsCode*)> start{};            // optional, runs when the step begins
  std::function<bool(SettingsCode*)> done{};             // end rule, checked only while no pointer is held
  // The step ends only once the child has held the widget in it (its value may be right already).
  bool afterTouch = false;
};

class Tutorial : public ScenarioHelper {
public:
  using Object = std::function<engine::GameObject*()>;
  using States = std::function<std::vector<State*>()>;
  using StateOf = std::function<State*()>;

  explicit Tutorial(TutorialParts parts = {}) : parts(std::move(parts)) {}
  // The editor's objects (copied in by TutorialSelector) and the template's own parts.
  TutorialParts parts;

  WorkspaceCode* workspace() const;
  // The editor's session (the tool in use, the changed flag): the screen's the tutorial lies on.
  CodeSession* session() const;
  TutorialProgressBar* progressBar() const;
  engine::RectTransform* content() const { return content_.Get(); }

  // --- step builders ---
  // Admits the start button, pulses it; ends when the program's run state equals `run`.
  void StartButtonStep(bool run);
  // Admits the connect button, shows a mirrored tap on it; ends when the connect tool is `connect`.
  void ConnectButtonStep(bool connect);
  // Admits the eraser button, pulses it; ends when the eraser is `erase`.
  void DeleteButtonStep(bool erase);
  // Admits nothing; ends when no program runs.
  void WaitForStop();
  // Shows a drag from a() to b(): admits inside a() (presses there never click) and ends with
  // `predicate`; `start` runs as the step begins (after a and b are read), `end` as it finishes.
  void ShowFromTo(Object a, Object b, Scenario::Action start, Scenario::Action end, Scenario::Predicate predicate);
  // The same towards the target marker, put at `position` (its local position) now.
  void ShowFromToTarget(Object a, engine::Vector2 position, Scenario::Action start, Scenario::Action end,
                        Scenario::Predicate predicate);
  // Admits inside go(), pulses it and taps on it (offset and scale of the hand).
  void ShowTap(Object go, Scenario::Predicate predicate, engine::Vector3 offset = {}, engine::Vector3 scale = engine::Vector3::One());
  // Arrows through states() in order (see ConnectStatesRule); ends when all of them exist.
  void ConnectStates(States states);
  // An arrow drawn from from() to to(): a stroke may start only on from(), and to() takes it
  // only while that arrow is drawn; ends when an arrow into to() exists.
  void ArrowStep(StateOf from, StateOf to);
  // Drag the start marker onto state(); ends once the pointer is up and the marker is in it.
  void MoveStartStep(StateOf state);
  // Tap tile t = init() to open its panel: admits inside t (never a drag), pulses it and taps on
  // it from the step's first frame, ends when a settings panel is open; then a pause of 0.5 s.
  template <class T>
  void ShowSettings(std::function<T*()> init);
  // The mirrored tap of a tap hint on `target`, for hand `hand`: as ShowTap shows it.
  static std::vector<Scenario::HandAnimation> TapHint(const engine::Ref<engine::GameObject>& hand, engine::GameObject* target);
  // Close the open panel (its "Window" or "Destroy"); pulses tile init(); ends when it is gone.
  template <class T>
  void HideSettings(std::function<T*()> init);
  // Open the panel U of tile a = action() (pulsed, and tapped on by the hand at once), wait 0.5 s,
  // the caller's own steps for the panel (given a getter of it), then close it: touches only inside
  // the pop-up until the panel is gone.
  template <class T, class U>
  void SettingsStep(std::function<T*()> action, std::function<void(std::function<U*()>)> step = {});
  // One more progress mark: counted now, shown when the step runs.
  void ProgressStep();
  // A new progress chapter: pushed now, the running one popped when the step runs.
  void ProgressResetStep();
  void CreatePlaceholderStep(float size, engine::Color color, engine::Vector2 position, std::function<void(engine::GameObject*)> go);
  void CreateTransitionStep(StateOf from, StateOf to, std::function<void(engine::GameObject*)> transition);
  // The same between any two objects of the content (a state and a placeholder).
  void CreateTransitionStep(Object from, Object to, std::function<void(engine::GameObject*)> transition);
  // Destroys transition() when an arrow from() → to() exists.
  void DeleteTransitionStep(StateOf from, StateOf to, Object transition);
  // One step for a gesture on the open panel (found when the step begins). A widget the panel lacks
  // logs a line and ends the step.
  void PanelGestureStep(PanelGesture gesture);
  // Several gestures in one step: their hands play in a row, it admits what any of them admits and
  // ends when every `done` holds.
  void PanelGestureStep(std::vector<PanelGesture> gestures);

  // --- no step ---
  // Every state body except `except` takes dropped tiles (`enable`) or not.
  static void EnableContainers(bool enable, const ActionContainer* except = nullptr);
  // A copy of the placeholder template under the content, `size` square, at `position`.
  engine::GameObject* CreatePlaceholder(float size, engine::Color color, engine::Vector2 position);
  // The guide arrow from state a to state b, under the content.
  engine::GameObject* CreateGuideArrow(State* a, State* b);
  engine::GameObject* CreateGuideArrow(engine::GameObject* a, engine::GameObject* b);
  // The background's tap handlers (click and release handlers on its object) on or off.
  void SetBackgroundTap(bool on);

  // The touch rule and end condition of ConnectStates over `states`, given the arrow being drawn.
  static bool ConnectStatesAdmits(const std::vector<State*>& states, const engine::GameObject* hit);
  static bool AllConnected(const std::vector<State*>& states);
  // The widget a gesture names under `panel`: the object of that name, or when it holds no Slider,
  // ColorWheel or RoundSlider itself (a settings row), the first one inside it; null when none.
  static engine::GameObject* GestureWidget(engine::GameObject* panel, const std::string& name);
  // Where a gesture's hand goes on `widget` (its handle, else the widget) and what it admits there:
  // a Slider's or RoundSlider's handle; all of a ColorWheel (a tap anywhere picks, its handle takes
  // no touch) or of a widget without handle.
  static engine::GameObject* GestureHandle(engine::GameObject* widget);
  static engine::GameObject* GestureGrip(engine::GameObject* widget);
  // The end rule of PanelGestureStep: false while a pointer is held, or before a touch when one
  // is asked for; else every given `done`.
  static bool PanelGesturesDone(const std::vector<PanelGesture>& gestures, SettingsCode* panel, bool held, bool touched);

  // Appends the completion steps and starts the tour.
  bool SetupScenario() override;

protected:
  // Awake: the base's set-up routine; finds the workspace, the progress bar and the content;
  // the back button and the background become always touchable; the background's tap goes off.
  void Awake() override;

private:
  engine::Ref<WorkspaceCode> workspace_;
  engine::Ref<TutorialProgressBar> progressBar_;
  engine::Ref<engine::RectTransform> content_;
};

// The default pictures of a tutorial template: the placeholder and the guide arrow.
engine::GameObject* PlaceholderTemplate(engine::GameObject* parent);
engine::GameObject* GuideArrowTemplate(engine::GameObject* parent);
// A tutorial's object as its template builds it: a rectangle over `parent` with a Scenario that
// has the host's hands and the script T with the host's parts (the default pictures where the
// host gives none).
template <class T>
engine::GameObject* BuildTutorialObject(engine::GameObject* parent, const TutorialHost& host, const std::string& name);

// The pop-up around a settings panel: the nearest object above it with a child "Window" or
// "Destroy" (the panel may sit in the window itself or deeper); null when none.
inline engine::GameObject* PopupOf(const SettingsCode* panel) {
  for (engine::GameObject* g = panel ? panel->gameObject()->parent() : nullptr; g; g = g->parent())
    if (g->Find("Window") || g->Find("Destroy")) return g;
  return nullptr;
}

// Inside `x`: x itself or any object below it; false when either is missing.
inline bool InsideOf(const engine::GameObject* x, const engine::GameObject* hit) { return x && hit && hit->IsChildOf(x); }

template <class T>
engine::GameObject* BuildTutorialObject(engine::GameObject* parent, const TutorialHost& host, const std::string& name) {
  engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* rect = object->rectTransform<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* scenario = object->AddComponent<Scenario>();
  for (std::size_t i = 0; i < host.hands.size(); ++i) scenario->animators[i].hand = host.hands[i];
  TutorialParts parts = host.parts;
  if (!parts.placeholderTemplate) parts.placeholderTemplate = PlaceholderTemplate;
  if (!parts.guideArrowTemplate) parts.guideArrowTemplate = GuideArrowTemplate;
  object->AddComponent<T>(std::move(parts));
  return object;
}

// --- the generic builders ---

template <class T>
void Tutorial::ShowSettings(std::function<T*()> init) {
  auto t = std::make_shared<engine::Ref<engine::GameObject>>();
  scenario()->AddStep(
      [t](engine::GameObject* hit, engine::PointerEventData& e) {
        e.pointerDrag = nullptr;  // a tap opens the panel; nothing may be dragged
        return InsideOf(t->Get(), hit);
      },
      [t, init] {
        T* tile = init ? init() : nullptr;
        *t = tile ? tile->gameObject()->ref() : engine::Ref<engine::GameObject>();
      },
      {}, [] { return engine::Scene::FindObjectOfType<SettingsCode>() != nullptr; },
      // The hand shows the tap at once: a pulse alone does not tell a child to tap.
      [t, hand = scenario()->animators[0].hand] { return TapHint(hand, t->Get()); },
      [t] { return std::vector<engine::GameObject*>{t->Get()}; });
  scenario()->AddDelayStep(0.5);
}

template <class T>
void Tutorial::HideSettings(std::function<T*()> init) {
  auto t = std::make_shared<engine::Ref<engine::GameObject>>();
  auto panel = std::make_shared<engine::Ref<SettingsCode>>();
  scenario()->AddStep(
      [panel](engine::GameObject* hit, engine::PointerEventData&) {
        SettingsCode* p = panel->Get();
        engine::GameObject* popup = PopupOf(p);
        if (!popup || p->IsDestroying()) return false;
        return InsideOf(popup->Find("Window"), hit) || InsideOf(popup->Find("Destroy"), hit);
      },
      [t, panel, init] {
        T* tile = init ? init() : nullptr;
        *t = tile ? tile->gameObject()->ref() : engine::Ref<engine::GameObject>();
        *panel = engine::Scene::FindObjectOfType<SettingsCode>();
      },
      {}, [panel] { return !panel->Get() || panel->Get()->IsDestroying(); }, {},
      [t] { return std::vector<engine::GameObject*>{t->Get()}; });
}

template <class T, class U>
void Tutorial::SettingsStep(std::function<T*()> action, std::function<void(std::function<U*()>)> step) {
  auto a = std::make_shared<engine::Ref<engine::GameObject>>();
  auto u = std::make_shared<engine::Ref<U>>();
  auto pulseA = [a] { return std::vector<engine::GameObject*>{a->Get()}; };
  scenario()->AddStep(
      [a](engine::GameObject* hit, engine::PointerEventData& e) {
        e.pointerDrag = nullptr;
        return InsideOf(a->Get(), hit);
      },
      [a, action] {
        T* tile = action ? action() : nullptr;
        *a = tile ? tile->gameObject()->ref() : engine::Ref<engine::GameObject>();
      },
      {},
      [u] {
        U* found = engine::Scene::FindObjectOfType<U>();
        *u = found;
        return found != nullptr && !found->IsDestroying();
      },
      // As ShowSettings: the hand taps on the tile from the step's first frame.
      [a, hand = scenario()->animators[0].hand] { return TapHint(hand, a->Get()); }, pulseA);
  scenario()->AddDelayStep(0.5);
  if (step) step([u] { return u->Get(); });
  scenario()->AddStep(
      [u](engine::GameObject* hit, engine::PointerEventData&) {
        U* panel = u->Get();
        return panel && InsideOf(PopupOf(panel), hit);
      },
      {}, {}, [u] { return !u->Get() || u->Get()->IsDestroying(); }, {}, pulseA);
}
