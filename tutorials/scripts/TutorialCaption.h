#pragma once
// TutorialCaption : engine::Component. The sentence a tutorial shows the child for the lesson under
// way: lesson n (the progress marks reached so far) reads key `keys[n]` from the template's
// TutorialVocabulary; past the last key the last one stays.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class TutorialCaption : public engine::Component {
public:
  TutorialCaption(engine::Ref<engine::Text> label, std::vector<std::string> keys) : label_(std::move(label)), keys_(std::move(keys)) {}

protected:
  void Update() override;

private:
  engine::Ref<engine::Text> label_;
  std::vector<std::string> keys_;
  int shown_ = -1;
};

class TutorialVocabulary;
// The caption's panel along the bottom of `parent`, and its vocabulary (the current language).
// `texts` holds the lessons' key, English and German texts in order.
struct CaptionText {
  const char* key;
  const char* english;
  const char* german;
};
void BuildTutorialCaption(engine::GameObject* parent, const std::vector<CaptionText>& texts);
