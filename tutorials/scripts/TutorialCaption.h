#pragma once
// TutorialCaption : engine::Component. The sentence a tutorial shows the child for the lesson under
// way: lesson n (the progress marks reached so far, or, when the script named where each lesson's
// steps begin, the lessons begun by the tour's running step) reads key `keys[n]` from the
// template's TutorialVocabulary; past the last key the last one stays. Before the tour's first
// lesson begins, the line shows nothing.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "tutorials/tours/TourBands.h"

class TutorialCaption : public engine::Component {
public:
  TutorialCaption(engine::Ref<engine::Text> label, std::vector<std::string> keys) : label_(std::move(label)), keys_(std::move(keys)) {}

  // The index of the tour step where each lesson begins, first lesson first: the line then moves
  // on with the steps, not with the marks (a mark given before a lesson's last run would show the
  // next lesson's line while Start still pulses). Set by the script as it builds its steps.
  void SetLessonSteps(std::vector<int> firstSteps) { lessonSteps_ = std::move(firstSteps); }
  // The line shows nothing before the tour's step `step` (while a welcome card speaks to the child,
  // the first lesson's words would be the next step's).
  void WaitForStep(int step) { firstStep_ = step; }

protected:
  void Update() override;

private:
  engine::Ref<engine::Text> label_;
  std::vector<std::string> keys_;
  std::vector<int> lessonSteps_;
  int firstStep_ = 0;
  int shown_ = -1;
};

class TutorialVocabulary;
// How far the caption's panel stands above the screen's foot, millimetres.
inline constexpr float kCaptionFootMm = 3;
// Its height along the foot, millimetres.
inline constexpr float kCaptionHeightMm = 14;
// The caption's panel along the bottom of `parent`, and its vocabulary (the current language).
// `texts` holds the lessons' key, English and German texts in order.
struct CaptionText {
  const char* key;
  const char* english;
  const char* german;
};
void BuildTutorialCaption(engine::GameObject* parent, const std::vector<CaptionText>& texts);
