#pragma once
// TutorialOnboarding2 : Tutorial. The onboarding course of the state-machine editor: five chapters
// in which the child builds a program of a sound, a light and a motor state, connects them, adds
// two actions to one state (with a pinch-zoom exercise), adds a wait and a notification state and
// finally extends the program freely. It owns its English and German texts and asks for the
// language first.
//
// Besides Tutorial's builders it has full-screen chapter, welcome, goodbye and message screens (a
// press anywhere closes them, also on what the step does not admit: they read the raw pointer), a
// hint bubble with arrows pointing at states, steps that make an action tile from a dock item onto
// a placeholder or into a state, free-choice variants of those, a connect step in any order, a
// content glide and the pinch-zoom switch. Builder arguments are callbacks, called when the step
// begins, so a step can name what earlier steps made at run time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tutorials/tours/Tutorial.h"

class ObjectCreator;
class Action;

// The course template's own parts (its screens, pictures and dialogs).
struct CourseView {
  std::vector<engine::Ref<engine::RectTransform>> stars;  // each with a text that shows the chapter number
  engine::Ref<engine::GameObject> welcome, goodbye;
  engine::Ref<engine::GameObject> chapter;  // its last text takes the chapter's title
  engine::Ref<engine::ParticleEmitter> particleSystem;
  engine::Ref<engine::GameObject> mark;     // the hint bubble: its first text takes the hint; arrows start at it
  engine::Ref<engine::RectTransform> bubble;  // the bubble's card, along which the arrows' feet spread
  engine::Ref<engine::GameObject> message;  // its first text takes the message
  engine::Ref<engine::RectTransform> messageCard;  // the message's card, placed where the program beside it keeps the most room
  engine::Ref<engine::GameObject> languageDialog, lastDialog;
  engine::Ref<engine::Toggle> englishToggle;  // on: English, off: German (read when the dialog closes)
  std::vector<engine::Ref<engine::RectTransform>> arrows;  // arrow i points at target i of a hint
};

class TutorialOnboarding2 : public Tutorial {
public:
  static inline constexpr const char* kName = "Onboarding Course";
  // A screen step's time limit, seconds.
  static constexpr double kScreenSeconds = 10;

  using Tutorial::Tutorial;
  using TextOf = std::function<std::string()>;
  using Objects = std::function<std::vector<engine::GameObject*>()>;
  using TileAndState = std::function<void(::Action* tile, State* state)>;
  using TileOnly = std::function<void(::Action* tile)>;

  CourseView view;

  // --- screen steps: each ends when a press begins, the timed ones after 10 s at the latest ---
  void ShowChapter(int index, TextOf title);
  void ShowWelcome();  // no time limit
  void ShowGoodbye();
  void ShowMessage(TextOf text);
  // The hint bubble with text(), and an arrow towards each target (none when `targets` is empty),
  // `offset` canvas units short of it.
  void ShowArrows(TextOf text, float offset, Objects targets);

  // --- editing steps ---
  // A tap on the dock's category button `index`, then 0.5 s.
  void ShowCategory(int index);
  // A tile from `item` dropped anywhere: ends once the finger is up and one more tile lies in a
  // state; that state then glides onto placeholder(), which goes.
  void CreateAction(engine::Ref<ObjectCreator> item, Object placeholder, TileAndState result);
  // A tile from `item` into target(): ends when the finger is up and the new tile is in it.
  void CreateAction(engine::Ref<ObjectCreator> item, StateOf target, TileOnly result);
  // Any dock item: the new tile becomes a state of its own, which glides onto placeholder() (the
  // placeholder stays). Tiles that exist already are locked; allowed() can be tapped, not dragged.
  void CreateActionAny(Objects allowed, Object placeholder, TileAndState result);
  // Any dock item that Allow admits, into target().
  void CreateActionAny(Objects allowed, StateOf target, TileOnly result);
  // Whether the action of dock item `item` may join `state` (the module rule of the free choice).
  static bool Allow(const State* state, const ObjectCreator* item);
  // The content glides so that its point `target` comes to the course's view origin (0.2 s).
  void CenterContentStep(engine::Vector3 target);
  // Pinch zoom and one-finger scrolling of the editor on or off.
  void EnableBackground(bool enable);
  // Arrows between consecutive states of states(), in any order: ends once `number` pairs are joined.
  void ConnectStatesAny(Objects allowed, States states, int number);

  // Bound to the final dialog's controls: stay in the editor with the program built, or leave.
  void Kill();
  void NewProject();

  // --- rules the steps apply, open for tests ---
  // The arrow routine's pose for the vector d from an arrow's foot on the bubble to its target (bubble space):
  // rotation about z in degrees and the uniform scale of an arrow `height` units long.
  struct ArrowPose {
    float angleDegrees = 0;
    float scale = 0;
  };
  static ArrowPose PoseArrow(engine::Vector3 d, float offset, float height);
  // Consecutive pairs (s[i], s[i+1]) joined by an arrow s[i] -> s[i+1].
  static int JoinedPairs(const std::vector<State*>& states);
  // The touch rule of ConnectStatesAny over `states` (connect button `connect`).
  static bool ConnectAnyAdmits(const std::vector<State*>& states, const std::vector<engine::GameObject*>& allowed,
                               const engine::GameObject* connect, engine::GameObject* hit, engine::PointerEventData& e);

  // Waits for the dock, fills the texts, shows the language dialog and builds the course.
  bool SetupScenario() override;

  // A pinch lesson: the hint bubble says `key`, hands 1 and 2 show the two fingers (each placed at
  // `from` beside the program's origin and moved by `by`); it ends when the program stands at the
  // zoom `scale`, one of the workspace's limits.
  void PinchStep(const char* key, engine::Vector3 from1, engine::Vector3 by1, engine::Vector3 from2, engine::Vector3 by2, float scale);

  // The last chapter's free choice after its title: two white placeholders below the program, each
  // taking a tile of the child's choice, a third tile into the large one, and the states joined
  // on from `from` (the notification state; the course's own object without one) and run.
  void YourTurn(StateOf from);

protected:
  // The arrow routine, while a hint with targets shows: after the frame's glides, so that the
  // arrows follow a program gliding away from the bubble in the same frame.
  void LateUpdate() override;

private:
  struct FreeChoice;
  void AddScreenStep(bool timed, Scenario::Action start, Scenario::Action finish);
  void SetChapterScreen(int index, const std::string& title);
  void ShowParticles(bool on, engine::GameObject* under = nullptr);
  // Puts the hint's bubble where it leaves the program room for its arrows (see CourseScreens).
  void PlaceBubble();
  // How much of an arrow at least shows beyond the bubble, in the bubble's units.
  float LeastArrowShown() const;
  void BuildCourse();
  std::string Text(const char* key) const;
  engine::GameObject* DockCategory(int index) const;

  // Where the content's origin sits while the course runs, in its parent's space: the middle of
  // the part of the workspace the child sees, so the course's fixed places are in view on every
  // screen. The origin of the parent until the course is set up.
  engine::Vector3 viewOrigin_{};
  std::vector<engine::Ref<engine::GameObject>> arrowTargets_;
  float arrowOffset_ = 0;
  bool arrowsRunning_ = false;
  bool arrowsCramped_ = false;  // an arrow of the hint hardly reaches out of the bubble, or lies over another
};
