#include "tutorials/scripts/TutorialCaption.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "statemachine/editor/CodeSession.h"
#include "tutorials/tours/Scenario.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "tutorials/tours/TutorialVocabulary.h"
#include "ui/kit/Build.h"
#include "ui/localization/Vocabulary.h"

void TutorialCaption::Update() {
  if (keys_.empty()) return;
  const Scenario* tour = GetComponent<Scenario>();
  // Once the tour is over every lesson has begun.
  const int step = tour && tour->launched() ? tour->current() : std::numeric_limits<int>::max();
  // The line's card, with all it holds, is not drawn until then; it keeps its place.
  if (engine::Text* label = label_.Get(); label && label->gameObject()->parent())
    if (auto* group = label->gameObject()->parent()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(step < firstStep_ ? 0.0f : 1.0f);
  int reached = 0;
  if (!lessonSteps_.empty()) {
    reached = static_cast<int>(std::count_if(lessonSteps_.begin(), lessonSteps_.end(), [step](int first) { return first <= step; })) - 1;
  } else if (const TutorialProgressBar* bar = engine::Scene::FindObjectOfType<TutorialProgressBar>(true)) {
    // Also while the bar waits hidden (it rides in the line, which has moved aside of a panel).
    reached = bar->current();
  }
  const int lesson = std::clamp(reached, 0, static_cast<int>(keys_.size()) - 1);
  if (lesson == shown_) return;
  const TutorialVocabulary* words = gameObject()->GetComponentInParent<TutorialVocabulary>();
  engine::Text* label = label_.Get();
  if (!words || !label) return;
  label->SetText((*words)[keys_[static_cast<std::size_t>(lesson)]]);
  shown_ = lesson;
}

void BuildTutorialCaption(engine::GameObject* parent, const std::vector<CaptionText>& texts) {
  auto* words = parent->AddComponent<TutorialVocabulary>();
  words->language = Zukiworks::Localization::Vocabulary::Instance().language() == Zukiworks::Localization::Language::German
                        ? TutorialVocabulary::Language::German
                        : TutorialVocabulary::Language::English;
  std::vector<std::string> keys;
  for (const CaptionText& t : texts) {
    words->Add(t.key, t.english, t.german);
    keys.emplace_back(t.key);
  }
  // Between the dock's strip and the trash bin; it never takes a touch.
  auto* panel = kit::Panel(parent, {.name = kTourLineName, .colour = kit::Palette::Card(),
                                    .place = {.anchorMin = {0.22f, 0}, .anchorMax = {0.8f, 0}, .offsetMinMm = {0, kCaptionFootMm}, .offsetMaxMm = {0, kCaptionFootMm + kCaptionHeightMm}}});
  panel->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* label = kit::Label(panel->gameObject(), {.name = "Text", .style = kit::TextStyle::Body, .wrap = true,
                                                 .place = {.offsetMinMm = {3, 1}, .offsetMaxMm = {-3, -1}}});
  parent->AddComponent<TutorialCaption>(label->ref<engine::Text>(), std::move(keys));
  if (CodeSession* session = CodeSession::Of(parent)) session->covers().Join(*panel->gameObject());
}
