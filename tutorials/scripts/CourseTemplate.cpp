// The onboarding course's template: its screens (welcome, chapter, message, goodbye), the hint
// bubble with its arrows, the stars' sparkle, the language dialog and the final dialog. Texts the
// script does not set come from the course's vocabulary; they are read when their screen first
// shows, after the language has been chosen.
#include "tutorials/scripts/CourseTemplate.h"

#include "engine/ui/RectMask.h"
#include "statemachine/editor/CodeSession.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/tours/TutorialVocabulary.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Theme.h"
#include "ui/localization/Vocabulary.h"

namespace tutorials {
namespace {

using engine::GameObject;

constexpr int kStars = 3;   // on the chapter screen
constexpr int kArrows = 3;  // the most targets a hint points at
constexpr float kArrowHeight = 100;  // canvas units at scale 1

kit::Place Centred(float widthMm, float heightMm, float yMm = 0) {
  return {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-widthMm / 2, yMm - heightMm / 2},
          .offsetMaxMm = {widthMm / 2, yMm + heightMm / 2}};
}

// A full-screen dimmed screen with a white card in its middle, `width` and `height` fractions of
// the screen (so it fits a phone as well as a tablet); returns the card's column.
GameObject* Screen(GameObject* parent, const std::string& name, float width, float height, GameObject** root) {
  auto* backdrop = kit::Panel(parent, {.name = name, .colour = kit::Palette::Backdrop(), .sprite = ""});
  backdrop->raycastTarget = false;  // a press anywhere closes it; the step reads the raw pointer
  *root = backdrop->gameObject();
  const kit::Place place{.anchorMin = {0.5f - width / 2, 0.5f - height / 2}, .anchorMax = {0.5f + width / 2, 0.5f + height / 2}};
  GameObject* card = kit::Card(*root, {.name = "Card", .group = {.spacingMm = kit::Size::GapMm, .padMm = 4}, .place = place});
  return card;
}

void Localize(engine::Text* text, const char* key) {
  if (text) text->gameObject()->AddComponent<TutorialLocalizedText>(key);
}

GameObject* StarRow(GameObject* parent, int count, float sizeMm, std::vector<engine::Ref<engine::RectTransform>>* stars) {
  GameObject* row = kit::Group(parent, "Stars", {.axis = kit::Axis::Row, .spacingMm = 3, .expandCross = false}, {.heightMm = sizeMm});
  for (int i = 0; i < count; ++i) {
    auto* star = kit::Picture(row, {.name = "Star " + std::to_string(i + 1), .sprite = "course_star", .box = kit::Fixed(sizeMm, sizeMm)});
    if (stars) {
      kit::Label(star->gameObject(), {.name = "Number", .text = kit::Text::Plain(""), .style = kit::TextStyle::Title, .colour = kit::Palette::Ink(),
                                      .place = {.anchorMin = {0.25f, 0.22f}, .anchorMax = {0.75f, 0.62f}}});
      stars->push_back(star->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
    }
  }
  return row;
}

}  // namespace

void BuildCourseParts(TutorialOnboarding2* course) {
  GameObject* object = course->gameObject();
  if (!course->GetComponent<TutorialVocabulary>()) object->AddComponent<TutorialVocabulary>();
  CourseView v;

  // The hint bubble over the lower middle of the workspace; its arrows lie under it.
  GameObject* mark = kit::Node(object, "Mark", {}, Centred(0, 0));
  mark->rectTransform<engine::RectTransform>()->SetAnchors({0.5f, 0.22f}, {0.5f, 0.22f});
  for (int i = 0; i < kArrows; ++i) {
    auto* arrow = kit::Picture(mark, {.name = "Arrow " + std::to_string(i + 1), .sprite = "course_arrow", .preserveAspect = false,
                                      .place = Centred(0, 0)});
    auto* r = arrow->gameObject()->rectTransform<engine::RectTransform>();
    r->SetPivot({0.5f, 0});  // its foot at the bubble: scaled, it reaches out towards its target
    r->SetSizeDelta({kArrowHeight * 0.2f, kArrowHeight});
    arrow->gameObject()->SetActive(false);
    v.arrows.push_back(r->ref<engine::RectTransform>());
  }
  auto* bubble = kit::Panel(mark, {.name = "Bubble", .colour = kit::Palette::Navy(), .place = Centred(kBubbleWidthMm, kBubbleHeightMm)});
  v.bubble = bubble->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  kit::Label(bubble->gameObject(), {.name = "Text", .style = kit::TextStyle::Title, .colour = kit::Palette::OnColour(),
                                    .place = {.offsetMinMm = {3, 1}, .offsetMaxMm = {-3, -1}}});
  mark->SetActive(false);
  v.mark = mark->ref();

  GameObject* root = nullptr;
  // Welcome: the robot and the greeting.
  GameObject* card = Screen(object, "Welcome", 0.62f, 0.66f, &root);
  kit::Picture(card, {.name = "Robot", .sprite = "robot", .box = kit::Fixed(24, 24)});
  auto* welcome = kit::Label(card, {.name = "Text", .style = kit::TextStyle::Title, .wrap = true, .box = {.heightMm = 22}});
  root->SetActive(false);
  Localize(welcome, "welcome");
  v.welcome = root->ref();

  // Chapter: three stars with the chapter's number and its title below them.
  card = Screen(object, "Chapter", 0.56f, 0.6f, &root);
  StarRow(card, kStars, 20, &v.stars);
  kit::Label(card, {.name = "Title", .style = kit::TextStyle::Title, .wrap = true, .box = {.heightMm = 14}});
  root->SetActive(false);
  v.chapter = root->ref();

  // Message: what the chapter taught.
  card = Screen(object, "Message", 0.7f, 0.42f, &root);
  // Three lines of the title's size at the workspace's top; more beside the program where the card
  // stands at its side (the step places the card).
  kit::Label(card, {.name = "Text", .style = kit::TextStyle::Title, .wrap = true, .box = {.heightMm = 22, .flexibleHeight = 1}});
  if (auto* r = card->rectTransform<engine::RectTransform>()) v.messageCard = r->ref<engine::RectTransform>();
  if (CodeSession* session = CodeSession::Of(object)) session->covers().Join(*card);
  root->SetActive(false);
  v.message = root->ref();

  // Goodbye: all the stars collected.
  card = Screen(object, "Goodbye", 0.7f, 0.8f, &root);
  StarRow(card, 5, 11, nullptr);
  auto* goodbye = kit::Label(card, {.name = "Text", .style = kit::TextStyle::Title, .wrap = true, .box = {.heightMm = 38}});
  root->SetActive(false);
  Localize(goodbye, "goodbye");
  v.goodbye = root->ref();

  // The sparkle: stars thrown up from the foot of the screen, seen only in the room it flies in
  // (the step fits that to the workspace between the top bar and the tour's bar).
  GameObject* room = kit::Node(object, "SparkleRoom");
  room->AddComponent<engine::RectMask>();
  GameObject* sparkle = kit::Node(room, "Sparkle", {}, {.anchorMin = {0.5f, 0.1f}, .anchorMax = {0.5f, 0.1f}});
  auto* emitter = sparkle->AddComponent<engine::ParticleEmitter>(engine::ParticleEmitterDef{
      .speedMin = 500, .speedMax = 1100, .gravity = -600, .startColor = kit::Tint::Sparks, .endColor = kit::Tint::Sparks.WithAlpha(0)});
  emitter->sprite = UiSprites::Get("star");
  sparkle->SetActive(false);
  v.particleSystem = emitter->ref<engine::ParticleEmitter>();

  // The dialogs: the language first, the way on at the end.
  GameObject* layer = kit::DialogLayer(object);
  // The app's language takes the main button, so a child who reads German meets "Deutsch" first.
  const bool german = Zukiworks::Localization::Vocabulary::Instance().language() == Zukiworks::Localization::Language::German;
  auto language = kit::Dialog(layer, {.name = "LanguageDialog", .title = kit::Text::Plain("English \u00b7 Deutsch"),
                                      .button = kit::Text::Plain(german ? "Deutsch" : "English"),
                                      .secondary = kit::Text::Plain(german ? "English" : "Deutsch"), .picture = "robot"});
  // The choice's holder: no picture of its own, so it takes no touch.
  auto* english = kit::Node(language.root, "EnglishToggle", {.ignoreLayout = true})->AddComponent<engine::Toggle>();
  english->SetIsOnWithoutNotify(!german);
  v.englishToggle = english->ref<engine::Toggle>();
  auto choose = [toggle = v.englishToggle, dialog = language.root->ref()](bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOn(on);
    if (GameObject* d = dialog.Get()) d->SetActive(false);
  };
  language.button->onClick.AddListener([choose, german] { choose(!german); });
  language.secondary->onClick.AddListener([choose, german] { choose(german); });
  language.root->SetActive(false);
  v.languageDialog = language.root->ref();

  auto last = kit::Dialog(layer, {.name = "LastDialog", .body = kit::Text::Plain("goodbye"), .button = kit::Text::Plain("new project"),
                                  .secondary = kit::Text::Plain("continue"), .picture = "tutorial_badge_complete"});  // the texts come from the vocabulary
  last.root->SetActive(false);
  Localize(last.body, "goodbye");
  Localize(last.button ? last.button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr, "new project");
  Localize(last.secondary ? last.secondary->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr, "continue");
  kit::Bind(last.button->onClick, course, &TutorialOnboarding2::NewProject);
  kit::Bind(last.secondary->onClick, course, &TutorialOnboarding2::Kill);
  v.lastDialog = last.root->ref();

  course->view = std::move(v);
}

GameObject* BuildTutorialOnboarding2(GameObject* parent, const TutorialHost& host) {
  GameObject* object = BuildTutorialObject<TutorialOnboarding2>(parent, host, TutorialOnboarding2::kName);
  BuildCourseParts(object->GetComponent<TutorialOnboarding2>());
  return object;
}

}  // namespace tutorials
