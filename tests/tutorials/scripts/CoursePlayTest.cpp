// The onboarding course as a child takes it, on the simulated robot: the language, the welcome,
// and every chapter to its end with the pointer at what the step shows (pinches through the
// desktop's two-finger stand-in), the chapter totals on the progress bar, the final dialog; and
// the German course.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ConnectionManager.h"
#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "support/ScreenTest.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/scripts/TutorialScripts.h"
#include "tutorials/tours/CodePage.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "tutorials/tours/TutorialVocabulary.h"
#include "tutorials/tours/ScenarioRaycaster.h"
#include "ui/views/Pages.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "DesktopPinch.h"
#include "HintLook.h"
#include "Placeholders.h"
#include "TutorialPlay.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using tutorialplay::PlaceholderAt;
namespace find = tutorials::find;

using Language = Zukiworks::Localization::Language;

class CoursePlay : public tutorialplay::TutorialPlay {
protected:
  // What the first four chapters leave for the fifth.
  struct Built {
    State* soundState = nullptr;
    State* lightState = nullptr;
    State* motorState = nullptr;
    State* noteState = nullptr;
    LightDataHolder* light = nullptr;
  };
  void PlayToTheEnd(Language language);
  // The language, the welcome and chapters 1 to 4, up to chapter 5's white placeholders.
  void PlayToChapterFive(Language language, Built& built);
  void OpenCourse() {
    engine::Preferences::SetInt(TutorialOnboarding2::kName, 0);
    handover::tutorial = TutorialOnboarding2::kName;
    Open("code");
    ASSERT_TRUE(RunUntil([] { return Course() && Course()->scenario()->launched(); }));
  }
  static TutorialOnboarding2* Course() { return engine::Scene::FindObjectOfType<TutorialOnboarding2>(); }
  static int Step() { return Course()->scenario()->current(); }
  static TutorialProgressBar* Bar() { return Course()->progressBar(); }
  static bool Shown(const char* name) {
    GameObject* g = Find(name);
    return g && g->activeInHierarchy();
  }
  // Waits for a screen of the course and closes it with a tap on the empty workspace.
  void PassScreen(const char* name, const std::string& shot = {}) {
    ASSERT_TRUE(RunUntil([name] { return Shown(name); }, 30)) << name << " at step " << Step();
    Frames(2);
    if (!shot.empty()) Screenshot(shot);
    const int step = Step();
    TapAt(WorkspaceAt(0.93f, 0.9f));
    Frames(2);
    ASSERT_GT(Step(), step) << name << " closes on a press";
  }
  void WaitFor(const std::function<bool()>& done, const char* what, double seconds = 10) {
    ASSERT_TRUE(RunUntil(done, seconds)) << what << ", at step " << Step();
  }
  static bool Admits(GameObject* g) {
    auto* raycaster = Course()->scenario()->raycaster();
    engine::PointerEventData e;
    return g && raycaster && raycaster->filter && raycaster->filter(g, e);
  }
  // Waits until the running step lets a touch on `g` through (the child waits for the hand).
  void WaitAdmits(GameObject* g, const std::string& what) {
    ASSERT_NE(g, nullptr) << what;
    WaitFor([g] { return Admits(g); }, what.c_str(), 60);
    Look();
  }
  void OpenCategory(int index) {
    const std::string name = "Category " + std::to_string(index);
    ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find(name), name));
    Tap(name);
    Seconds(0.7);
  }
  void TapConnect() {
    ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find("Connect"), "the connect button"));
    Tap("Connect");
    Frames(3);
  }
  // A tile from the dock item dropped at `to`; the step after the drop lets its state glide.
  void DragOut(const std::string& item, Vector2 to) {
    ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find(item), item));
    Drag(CentreOf(Find(item)), to, 12);
    Seconds(0.5);
  }
  void OpenPanelOf(const engine::Component* tile) {
    ASSERT_NO_FATAL_FAILURE(WaitAdmits(tile->gameObject(), "the tile"));
    TapAt(At(tile));
    WaitFor([] { return engine::Scene::FindObjectOfType<SettingsCode>() != nullptr; }, "the panel opens", 3);
    Seconds(0.7);
    Look();
  }
  void ClosePanel() {
    Look();
    auto* dim = dynamic_cast<const engine::RectTransform*>(&Find("SettingsPopup")->FindDeep("Destroy")->transform());
    ASSERT_NE(dim, nullptr);
    const auto c = dim->GetWorldCorners();
    TapAt({c[2].x - 20, c[2].y - 150});
    WaitFor([] { return engine::Scene::FindObjectOfType<SettingsCode>() == nullptr; }, "the panel closes", 3);
    Frames(2);
  }
  void SlideTo(const std::string& name, float fraction) {
    Look();
    GameObject* g = engine::Scene::FindObjectOfType<SettingsCode>()->gameObject()->FindDeep(name);
    ASSERT_NE(g, nullptr) << name;
    TutorialPlay::SlideTo(g->GetComponent<engine::Slider>(), fraction);
    Frames(1);
  }
  void RunProgram() {
    Look();
    WaitFor([] { return Course()->scenario()->pulse().size() == 1 && Find("StartButton") &&
                        Course()->scenario()->pulse()[0].Get() == Find("StartButton"); },
            "the start button pulses");
    Tap("StartButton");
    Frames(2);
    ASSERT_TRUE(Workspace()->Running());
    WaitFor([] { return !Workspace()->Running(); }, "the program ends by itself", 90);
    Frames(3);
  }
  void Stroke(const State* from, const State* to) {
    Look();
    ASSERT_NO_FATAL_FAILURE(WaitAdmits(from->gameObject(), "the arrow's first state"));
    Drag(At(from), At(to), 12);
    Frames(2);
  }
  // Two fingers of the desktop's stand-in (Ctrl and the mouse) on the empty workspace, the mouse
  // moving `dx` pixels; the second finger mirrors it.
  void Pinch(float dx) {
    Look();
    tutorialplay::DesktopPinch(WorkspaceAt(0.92f, 0.88f), dx, layout().width, layout().height, [this](int n) { Frames(n); });
  }
  // A point of the workspace where a press reaches the bare background (NaN when there is none).
  static Vector2 EmptyBackgroundPoint() {
    GameObject* background = Find("Workspace");
    for (float fy = 0.85f; fy > 0.15f; fy -= 0.05f)
      for (float fx = 0.9f; fx > 0.3f; fx -= 0.05f) {
        engine::PointerEventData e;
        e.position = WorkspaceAt(fx, fy);
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::current().RaycastAll(e, hits);
        if (!hits.empty() && hits.front().object() == background) return e.position;
      }
    return {std::nanf(""), std::nanf("")};
  }
  static float ContentScale() { return Course()->content()->localScale().x; }
  // Taps the dialog's button that reads `word` ("English" or "Deutsch").
  void ChooseLanguage(const std::string& word) {
    WaitFor([] { return Shown("LanguageDialog"); }, "the language dialog");
    Frames(30);
    for (const char* button : {"Button", "Secondary"})
      if (GameObject* b = Find("LanguageDialog")->FindDeep(button); b && b->GetComponentInChildren<engine::Text>()->text() == word) {
        Tap(b);
        Frames(2);
        return;
      }
    FAIL() << "no button reads " << word;
  }
};

void CoursePlay::PlayToChapterFive(Language language, Built& built) {
  const bool german = language == Language::German;
  const std::string shot = german ? "course-de-" : "course-";
  SetLanguage(language);
  Connect();
  ASSERT_NO_FATAL_FAILURE(OpenCourse());
  EXPECT_EQ(Bar()->total(), (std::vector<int>{10, 3, 5, 3, 6})) << "the chapter totals";
  Screenshot(shot + "language");
  // The app's language is the main button's.
  WaitFor([] { return Shown("LanguageDialog"); }, "the language dialog");
  EXPECT_EQ(Find("LanguageDialog")->FindDeep("Button")->GetComponentInChildren<engine::Text>()->text(), german ? "Deutsch" : "English");
  ASSERT_NO_FATAL_FAILURE(ChooseLanguage(german ? "Deutsch" : "English"));
  const TutorialVocabulary& words = *Course()->GetComponent<TutorialVocabulary>();
  EXPECT_EQ(words.language, german ? TutorialVocabulary::Language::German : TutorialVocabulary::Language::English);
  // The welcome has no time limit.
  ASSERT_TRUE(RunUntil([] { return Shown("Welcome"); }));
  Seconds(11);
  ASSERT_TRUE(Shown("Welcome"));
  ASSERT_NO_FATAL_FAILURE(PassScreen("Welcome", shot + "welcome"));

  // Chapter 1: a sound, a light and a motor state.
  ASSERT_NO_FATAL_FAILURE(PassScreen("Chapter", shot + "chapter"));
  WaitFor([] { return PlaceholderAt(-300, 200) != nullptr; }, "the placeholders show");
  OpenCategory(Dock::Sounds);
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action sound 1", WorkspaceAt(0.75f, 0.3f)));
  SoundDataHolder* sound = find::Tile<SoundDataHolder>();
  ASSERT_NE(sound, nullptr);
  State* soundState = find::StateHolding(sound);
  ASSERT_NE(soundState, nullptr) << "dropped anywhere, a state of its own";
  Seconds(0.3);
  EXPECT_EQ(PlaceholderAt(-300, 200), nullptr) << "the placeholder went";
  EXPECT_NEAR(soundState->transform().localPosition().x, -300, 1) << "the state glided onto it";
  ASSERT_NO_FATAL_FAILURE(OpenPanelOf(sound));
  Tap(engine::Scene::FindObjectOfType<SettingsCode>()->gameObject()->FindDeep("preview"));
  Frames(3);
  ASSERT_NO_FATAL_FAILURE(ClosePanel());
  Seconds(0.5);
  EXPECT_EQ(Bar()->current(), 2);
  OpenCategory(Dock::Lights);
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action light", CentreOf(PlaceholderAt(300, 200))));
  LightDataHolder* light = find::Tile<LightDataHolder>();
  ASSERT_NE(light, nullptr);
  State* lightState = find::StateHolding(light);
  ASSERT_NE(lightState, nullptr);
  Seconds(0.3);
  ASSERT_NO_FATAL_FAILURE(OpenPanelOf(light));
  Screenshot(shot + "light-panel");
  {
    GameObject* wheel = engine::Scene::FindObjectOfType<SettingsCode>()->gameObject()->FindDeep("colorWheelWheel");
    ASSERT_NE(wheel, nullptr);
    Drag(CentreOf(wheel), CentreOf(wheel) + Vector2{0, 60}, 8);
    Frames(3);
  }
  ASSERT_NO_FATAL_FAILURE(SlideTo("timeSliderSlider", 0.95f));
  EXPECT_EQ(light->time(), 5) << "capped at 5 during the course";
  ASSERT_NO_FATAL_FAILURE(ClosePanel());
  ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find("Flag"), "the start marker"));
  Drag(CentreOf(Find("Flag")), At(lightState), 12);
  Frames(3);
  ASSERT_NO_FATAL_FAILURE(RunProgram());
  OpenCategory(Dock::Movement);
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action motor", CentreOf(PlaceholderAt(300, -200))));
  MoveDataHolder* motor = find::Tile<MoveDataHolder>();
  ASSERT_NE(motor, nullptr);
  State* motorState = find::StateHolding(motor);
  ASSERT_NE(motorState, nullptr);
  Seconds(0.5);
  ASSERT_NO_FATAL_FAILURE(OpenPanelOf(motor));
  ASSERT_NO_FATAL_FAILURE(SlideTo("distanceSlider", 0.8f));
  EXPECT_GT(motor->distance(), 20);
  ASSERT_NO_FATAL_FAILURE(ClosePanel());
  ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find("Flag"), "the start marker"));
  Drag(CentreOf(Find("Flag")), At(motorState), 12);
  Frames(3);
  ASSERT_NO_FATAL_FAILURE(RunProgram());
  ASSERT_TRUE(RunUntil([] { return Shown("Mark"); }));
  Seconds(0.3);
  EXPECT_EQ(Bar()->current(), 10) << "chapter 1 complete";
  Seconds(TourFraming::kGlideSeconds * 2);
  EXPECT_THAT(tutorialplay::HintFaults(*Course(), {soundState->gameObject(), lightState->gameObject(), motorState->gameObject()}), ::testing::IsEmpty())
      << "chapter 1's hint";
  Screenshot(shot + "arrows");
  ASSERT_NO_FATAL_FAILURE(PassScreen("Mark"));
  ASSERT_NO_FATAL_FAILURE(PassScreen("Message", shot + "message"));

  // Chapter 2: the three states connected.
  ASSERT_NO_FATAL_FAILURE(PassScreen("Chapter"));
  EXPECT_EQ(Bar()->current(), 0);
  EXPECT_EQ(Bar()->total(), (std::vector<int>{3, 5, 3, 6}));
  ASSERT_NO_FATAL_FAILURE(TapConnect());
  ASSERT_EQ(CodeSession::Of(Find("Connect"))->tool(), CodeSession::Tool::Connect);
  Stroke(soundState, lightState);
  Stroke(lightState, motorState);
  ASSERT_NE(find::Arrow(soundState, lightState), nullptr);
  ASSERT_NE(find::Arrow(lightState, motorState), nullptr);
  ASSERT_NO_FATAL_FAILURE(TapConnect());
  ASSERT_NE(CodeSession::Of(Find("Connect"))->tool(), CodeSession::Tool::Connect);
  ASSERT_NO_FATAL_FAILURE(RunProgram());
  ASSERT_NO_FATAL_FAILURE(PassScreen("Mark"));
  EXPECT_EQ(Bar()->current(), 3);
  ASSERT_NO_FATAL_FAILURE(PassScreen("Message"));

  // Chapter 3: a seventh sound and a second motor into the light's state, and the pinch.
  ASSERT_NO_FATAL_FAILURE(PassScreen("Chapter"));
  OpenCategory(Dock::Sounds);
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action sound 7", WorkspaceAt(0.85f, 0.2f)));
  SoundDataHolder* seventh = find::Sound(6);
  ASSERT_NE(seventh, nullptr);
  EXPECT_NE(find::StateHolding(seventh), lightState) << "dropped outside, it stays where it lands";
  ASSERT_NO_FATAL_FAILURE(WaitAdmits(seventh->gameObject(), "the seventh sound"));
  Drag(At(seventh), At(lightState), 12);
  Seconds(0.5);
  EXPECT_EQ(find::StateHolding(seventh), lightState);
  ASSERT_NO_FATAL_FAILURE(RunProgram());
  OpenCategory(Dock::Movement);
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action motor", At(lightState)));
  MoveDataHolder* motor2 = nullptr;
  for (MoveDataHolder* m : engine::Scene::FindObjectsOfType<MoveDataHolder>())
    if (m != motor) motor2 = m;
  ASSERT_NE(motor2, nullptr);
  EXPECT_EQ(find::StateHolding(motor2), lightState);
  Seconds(0.5);
  ASSERT_NO_FATAL_FAILURE(OpenPanelOf(motor2));
  ASSERT_NO_FATAL_FAILURE(SlideTo("distanceSlider", 0.2f));
  EXPECT_LT(motor2->distance(), 0);
  ASSERT_NO_FATAL_FAILURE(ClosePanel());
  ASSERT_NO_FATAL_FAILURE(RunProgram());
  ASSERT_NO_FATAL_FAILURE(PassScreen("Mark"));
  EXPECT_EQ(Bar()->current(), 5);
  ASSERT_NO_FATAL_FAILURE(PassScreen("Message"));
  WaitFor([] { return Shown("Mark"); }, "make it smaller");
  Seconds(0.6);
  Screenshot(shot + "pinch");
  Pinch(-45);
  EXPECT_EQ(ContentScale(), workspace::WorkspaceScaler::MaxScale) << "pinched in to the smallest zoom";
  WaitFor([&words] { return Shown("Mark") && Find("Mark")->GetComponentInChildren<engine::Text>()->text() == words["bigger"]; }, "make it bigger");
  Pinch(80);
  EXPECT_EQ(ContentScale(), workspace::WorkspaceScaler::MinScale);

  // Chapter 4: a wait and a notification, connected on from the motor.
  ASSERT_NO_FATAL_FAILURE(PassScreen("Chapter"));
  WaitFor([] { return PlaceholderAt(0, 0) && PlaceholderAt(-300, -200); }, "the chapter's placeholders");
  OpenCategory(Dock::Specials);
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action standby", CentreOf(PlaceholderAt(0, 0))));
  DataHolder* wait = find::Tile("standby");
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->SavedNumber("time"), 1);
  Seconds(0.5);
  ASSERT_NO_FATAL_FAILURE(OpenPanelOf(wait));
  ASSERT_NO_FATAL_FAILURE(SlideTo("sliderSlider", 0.6f));
  EXPECT_EQ(wait->SavedNumber("time"), 5) << "capped at 5 during the course";
  ASSERT_NO_FATAL_FAILURE(ClosePanel());
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action notification", CentreOf(PlaceholderAt(-300, -200))));
  DataHolder* note = find::Tile("notification");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Saved("message"), german ? "Lass uns Freunde sein" : "Hey! Let\u2019s be friends");
  Seconds(0.5);
  ASSERT_NO_FATAL_FAILURE(OpenPanelOf(note));
  ASSERT_NO_FATAL_FAILURE(ClosePanel());
  ASSERT_NO_FATAL_FAILURE(TapConnect());
  State* waitState = find::StateHolding(wait);
  State* noteState = find::StateHolding(note);
  Stroke(motorState, waitState);
  Stroke(waitState, noteState);
  ASSERT_NE(find::Arrow(waitState, noteState), nullptr);
  ASSERT_EQ(CodeSession::Of(Find("Connect"))->tool(), CodeSession::Tool::Connect) << "the chapter ends with the arrow tool on";
  ASSERT_NO_FATAL_FAILURE(RunProgram());
  // The child looks at the hint until the run's message has gone.
  ASSERT_TRUE(RunUntil([] { return Shown("Mark"); }));
  Seconds(2.5);
  // Right after the run the hint has its arrows to the wait and the message clear of the bubble.
  EXPECT_THAT(tutorialplay::HintFaults(*Course(), {waitState->gameObject(), noteState->gameObject()}), ::testing::IsEmpty()) << "chapter 4's hint";
  ASSERT_NO_FATAL_FAILURE(PassScreen("Mark", shot + "specials"));
  EXPECT_EQ(Bar()->current(), 3);
  ASSERT_NO_FATAL_FAILURE(PassScreen("Message"));

  // Chapter 5: the child's own choice, with the plain tool again.
  ASSERT_NO_FATAL_FAILURE(PassScreen("Chapter"));
  EXPECT_EQ(CodeSession::Of(Find("Connect"))->tool(), CodeSession::Tool::None) << "a chapter begins with the plain tool";
  WaitFor([] { return PlaceholderAt(300, -600) != nullptr; }, "the white placeholders");
  Seconds(0.5);
  built = {soundState, lightState, motorState, noteState, light};
}

// The whole course as a child takes it, in `language` (the app's and the course's own choice).
void CoursePlay::PlayToTheEnd(Language language) {
  const bool german = language == Language::German;
  const std::string shot = german ? "course-de-" : "course-";
  Built built;
  ASSERT_NO_FATAL_FAILURE(PlayToChapterFive(language, built));
  State* noteState = built.noteState;
  const LightDataHolder* light = built.light;
  Screenshot(shot + "your-turn");
  // The drawer closes from its own button, and opens again.
  OpenCategory(Dock::Lights);
  Tap("Category 1");
  Seconds(0.5);
  EXPECT_EQ(engine::Scene::FindObjectOfType<Dock>()->SelectedCategory(), -1) << "the drawer closes from its button";
  OpenCategory(Dock::Lights);
  // Dropped onto an existing state, the tile still becomes a state of its own.
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action blink", At(noteState)));
  BlinkDataHolder* blink = find::Tile<BlinkDataHolder>();
  ASSERT_NE(blink, nullptr);
  State* smallState = find::StateHolding(blink);
  ASSERT_NE(smallState, nullptr);
  EXPECT_NE(smallState, noteState);
  Seconds(0.5);
  OpenCategory(Dock::Sounds);
  // The child aims where the placeholder stands once the step has shown it.
  ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find("Dock action sound 2"), "the second free choice"));
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action sound 2", CentreOf(PlaceholderAt(300, -600))));
  State* largeState = find::StateHolding(find::Sound(1));
  ASSERT_NE(largeState, nullptr);
  Seconds(0.5);
  Screenshot(shot + "your-turn-two");
  // Into the large state: a second sound cannot be touched there, a light can.
  ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find("Category 1"), "the step into the large state"));
  EXPECT_FALSE(Admits(Find("Dock action sound 3")));
  OpenCategory(Dock::Lights);
  // The new tile sits where the item's own point is, not under the finger: its centre goes onto
  // the state's small circle.
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action light", At(largeState) + CentreOf(Find("Dock action light")) - At(Find("Dock action light"))));
  LightDataHolder* third = nullptr;
  for (LightDataHolder* l : engine::Scene::FindObjectsOfType<LightDataHolder>())
    if (l != light) third = l;
  ASSERT_NE(third, nullptr);
  if (find::StateHolding(third) != largeState) {
    // Dropped beside the state's small circle it stands alone; now only it can be touched, and
    // only the large state takes it.
    EXPECT_EQ(Bar()->current(), 2);
    Drag(At(third), At(largeState), 12);
    Seconds(0.5);
  }
  EXPECT_EQ(find::StateHolding(third), largeState);
  Seconds(0.5);
  EXPECT_EQ(Bar()->current(), 3);
  ASSERT_NO_FATAL_FAILURE(TapConnect());
  Stroke(smallState, largeState);
  Seconds(0.2);
  EXPECT_EQ(Bar()->current(), 4) << "one pair is enough at first";
  Stroke(noteState, smallState);
  Seconds(0.2);
  EXPECT_EQ(Bar()->current(), 5);
  ASSERT_NO_FATAL_FAILURE(RunProgram());
  EXPECT_EQ(Bar()->current(), 6);
  ASSERT_TRUE(RunUntil([] { return Shown("Goodbye"); }));
  Seconds(0.8);
  Screenshot(shot + "goodbye");
  ASSERT_NO_FATAL_FAILURE(PassScreen("Goodbye"));
  WaitFor([] { return Shown("LastDialog"); }, "the final dialog");
  WaitFor([] { return !Course()->scenario()->launched(); }, "the tour ends");
  EXPECT_EQ(engine::Preferences::GetInt(TutorialOnboarding2::kName, 0), 1);
  Seconds(0.5);
  Screenshot(shot + "last-dialog");
  ExpectEveryStepClear();
  Tap(Find("LastDialog")->FindDeep("Secondary"));
  Frames(3);
  EXPECT_EQ(Course(), nullptr) << "the course is gone";
  EXPECT_EQ(engine::Scene::currentScreen(), "code") << "the child stays with the program";
  EXPECT_NE(find::Arrow(noteState, smallState), nullptr);
}

TEST_P(CoursePlay, InGermanEveryTextOfTheCourseIsGerman) {
  Connect();
  ASSERT_NO_FATAL_FAILURE(OpenCourse());
  ASSERT_NO_FATAL_FAILURE(ChooseLanguage("Deutsch"));  // in an English app
  EXPECT_EQ(Course()->GetComponent<TutorialVocabulary>()->language, TutorialVocabulary::Language::German);
  ASSERT_TRUE(RunUntil([] { return Shown("Welcome"); }));
  EXPECT_EQ(Find("Welcome")->GetComponentInChildren<engine::Text>()->text(), "Willkommen!\nLass uns gemeinsam einige Grundlagen lernen.");
  ASSERT_NO_FATAL_FAILURE(PassScreen("Welcome"));
  ASSERT_TRUE(RunUntil([] { return Shown("Chapter"); }));
  Frames(2);
  auto texts = Find("Chapter")->GetComponentsInChildren<engine::Text>();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back()->text(), "Handlungen") << "a German title, also for the first chapter";
  EXPECT_EQ(texts.front()->text(), "1") << "every star shows the chapter";
  Screenshot("course-chapter-german");
  const TutorialVocabulary& words = *Course()->GetComponent<TutorialVocabulary>();
  EXPECT_EQ(words["friends"], "Lass uns Freunde sein");
  EXPECT_EQ(words["goodbye"], "Gro\u00dfartig! Du hast alle Sterne gesammelt! Jetzt bist du bereit deine eigenen Projekte zu kreieren. ");
  EXPECT_EQ(words["bigger"], "Vergr\u00f6\u00dfere es! ");
  // No English word is left in the German course: each title, hint and message is its own.
  for (const auto& [key, english] : words.english) {
    SCOPED_TRACE(key);
    EXPECT_NE(words.german.at(key), english);
  }
  // Without a tap the chapter closes after 10 s.
  Seconds(10.1);
  EXPECT_FALSE(Shown("Chapter"));
}

TEST_P(CoursePlay, ItsCardBesideTheTutorialsOpensTheCourse) {
  engine::Preferences::SetInt("launched", 1);
  engine::Preferences::SetInt("show_policy", 0);
  NewAppScreen::show = false;
  handover::hubPage = handover::kCodeProjectsPage;
  Open("vu_doziv");
  Seconds(0.6);
  ASSERT_NE(Find("Pager"), nullptr);
  Find("Pager")->GetComponent<Pages>()->SelectPage(1, false);
  Seconds(0.6);
  GameObject* card = Find(TutorialOnboarding2::kName);
  ASSERT_NE(card, nullptr) << "a card beside the tutorials";
  Screenshot("course-card");
  Tap(card);
  Frames(3);
  ASSERT_EQ(engine::Scene::currentScreen(), "code");
  ASSERT_TRUE(RunUntil([] { return Course() && Course()->scenario()->launched(); }));
  EXPECT_TRUE(Shown("LanguageDialog")) << "the course asks for the language first";
}

// A program moved out of sight comes back under the finger: in chapter 5 a drag on the empty
// background moves the program with it, however many times, and the step still takes the drop.
TEST_P(CoursePlay, InChapterFiveADragOnTheBackgroundMovesTheProgram) {
  SetLanguage(Language::German);
  Connect();
  Built built;
  ASSERT_NO_FATAL_FAILURE(PlayToChapterFive(Language::German, built));
  ASSERT_NE(built.noteState, nullptr);
  const Vector2 from = EmptyBackgroundPoint();
  ASSERT_FALSE(std::isnan(from.x)) << "some background is bare";
  Screenshot("course-de-pan-before");
  GameObject* content = engine::Scene::FindWithTag("Content");
  for (const bool gliding : {true, false}) {
    const Vector2 by = gliding ? Vector2{-120, 90} : Vector2{150, -60};
    SCOPED_TRACE(gliding ? "while the program glides" : "at rest");
    // The first drag comes while the program glides (as a step's framing sets it off after a
    // drop): the finger wins, and the glide stops where it is.
    if (gliding) engine::Tweens::Move(content, content->transform().position() + engine::Vector3{0, -200, 0}, {.duration = 1});
    Press(from);  // the glide goes on until the finger moves
    const Vector2 state = At(built.noteState);
    for (int i = 1; i <= 12; ++i) MoveTo(from + by * (static_cast<float>(i) / 12));
    Release(from + by);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenKey(content, engine::TweenProperty::Position))) << "the glide stopped";
    Frames(3);
    EXPECT_NEAR(At(built.noteState).x, state.x + by.x, 2) << "the program moved with the finger";
    EXPECT_NEAR(At(built.noteState).y, state.y + by.y, 2);
  }
  Screenshot("course-de-pan-after");
  // The drawer still gives the tile, and it lands on the placeholder that moved along.
  OpenCategory(Dock::Lights);
  ASSERT_NO_FATAL_FAILURE(DragOut("Dock action blink", CentreOf(PlaceholderAt(-300, -600))));
  EXPECT_NE(find::StateHolding(find::Tile<BlinkDataHolder>()), nullptr);
  EXPECT_EQ(Bar()->current(), 1);
}

// Each new tile of the first chapter (the sound, the light, the motor) is next tapped to open its
// panel: as soon as the finger that dropped it lifts, the hand shows that tap on it. Before, the
// tile only pulsed, and a child waited with nothing telling them what to do.
TEST_P(CoursePlay, AfterEachDropOfTheFirstChapterTheHandTapsTheNewTileAtOnce) {
  Connect();
  ASSERT_NO_FATAL_FAILURE(OpenCourse());
  ASSERT_NO_FATAL_FAILURE(ChooseLanguage("English"));
  ASSERT_NO_FATAL_FAILURE(PassScreen("Welcome"));
  ASSERT_NO_FATAL_FAILURE(PassScreen("Chapter"));
  WaitFor([] { return PlaceholderAt(-300, 200) != nullptr; }, "the placeholders show");
  struct Drop {
    const char* what;
    int category;
    const char* item;
    Vector2 placeholder;                               // the program's units
    std::function<engine::Component*()> tile;          // the new tile, once dropped
    std::function<void()> before = {};                 // what the child does before the drop
    const char* tapInPanel = nullptr;                  // the row of the opened panel whose button the hand taps on next
  };
  const std::vector<Drop> drops = {
      {"the sound", Dock::Sounds, "Dock action sound 1", {-300, 200}, [] { return find::Tile<SoundDataHolder>(); }, {}, "preview"},
      {"the light", Dock::Lights, "Dock action light", {300, 200}, [] { return find::Tile<LightDataHolder>(); },
       [this] {
         Tap(engine::Scene::FindObjectOfType<SettingsCode>()->gameObject()->FindDeep("preview"));
         Frames(3);
         ClosePanel();
       }},
      {"the motor", Dock::Movement, "Dock action motor", {300, -200}, [] { return find::Tile<MoveDataHolder>(); },
       [this] {
         GameObject* wheel = engine::Scene::FindObjectOfType<SettingsCode>()->gameObject()->FindDeep("colorWheelWheel");
         Drag(CentreOf(wheel), CentreOf(wheel) + Vector2{0, 60}, 8);
         Frames(3);
         SlideTo("timeSliderSlider", 0.95f);
         ClosePanel();
         WaitAdmits(Find("Flag"), "the start marker");
         Drag(CentreOf(Find("Flag")), At(find::StateHolding(find::Tile<LightDataHolder>())), 12);
         Frames(3);
         RunProgram();
       }},
  };
  const auto& hand = Course()->scenario()->animators[0];
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.what);
    if (d.before) {
      ASSERT_NO_FATAL_FAILURE(d.before());
    }
    ASSERT_NO_FATAL_FAILURE(OpenCategory(d.category));
    ASSERT_NO_FATAL_FAILURE(WaitAdmits(Find(d.item), d.item));
    GameObject* placeholder = PlaceholderAt(d.placeholder.x, d.placeholder.y);
    ASSERT_NE(placeholder, nullptr);
    Drag(CentreOf(Find(d.item)), CentreOf(placeholder), 12);
    engine::Component* tile = d.tile();
    ASSERT_NE(tile, nullptr);
    // The hand's tap on the tile begins within a few frames of the finger lifting.
    int frames = 0;
    const auto tapsTheTile = [&] {
      return hand.playing() && !hand.cycle().empty() && hand.cycle().front().target.Get() == tile->gameObject();
    };
    while (!tapsTheTile() && frames < 3 * testsupport::kFramesPerSecond) {
      Frames(1);
      ++frames;
    }
    EXPECT_LE(frames, 4) << "the hand came after " << frames / static_cast<double>(testsupport::kFramesPerSecond) << " s";
    Seconds(0.6);
    Screenshot(std::string("course-hand-on-") + (d.what + 4));
    ASSERT_TRUE(tapsTheTile());
    EXPECT_TRUE(hand.hand.Get()->activeInHierarchy()) << "the hand shows";
    ASSERT_NO_FATAL_FAILURE(OpenPanelOf(tile));
    if (d.tapInPanel) {
      const GameObject* row = engine::Scene::FindObjectOfType<SettingsCode>()->gameObject()->FindDeep(d.tapInPanel);
      const auto* button = row ? row->GetComponentInChildren<engine::Button>() : nullptr;
      ASSERT_NE(button, nullptr);
      const GameObject* target = button->gameObject();
      EXPECT_TRUE(hand.playing() && !hand.cycle().empty() && hand.cycle().front().target.Get() == target) << "the hand taps on " << d.tapInPanel;
    }
  }
}

TEST_P(CoursePlay, TheChildTakesEveryChapterToItsEnd) { PlayToTheEnd(Language::English); }
TEST_P(CoursePlay, InGermanTheChildTakesEveryChapterToItsEnd) { PlayToTheEnd(Language::German); }

INSTANTIATE_TEST_SUITE_P(Layouts, CoursePlay, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
