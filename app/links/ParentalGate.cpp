/*
 * Puts a multiplication in front of an action and runs the action only after the right answer.
 * ShowGate stores the action and activates the gate's object, OnEnable sets the question, and
 * InputChanged judges the answer once the boxes are full. Closing and answering both deactivate
 * the object, and OnDisable then clears the stored action. The action therefore has to be stored
 * before the gate is activated and taken out before it is deactivated.
 */
#include "app/links/ParentalGate.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"
#include "ui/kit/DialogQueue.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"
#include "ui/localization/Vocabulary.h"

namespace Zukiworks::Orrery {
namespace {

std::string Format(std::string pattern, int a, int b) {
  for (auto [token, value] : {std::pair{"{0}", a}, std::pair{"{1}", b}})
    if (auto at = pattern.find(token); at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
  return pattern;
}

}  // namespace

void ParentalGate::ShowGate(std::function<void()> action) {
  auto* gate = engine::Scene::FindObjectOfType<ParentalGate>(true);
  if (!gate) {
    engine::Log::Warning("ParentalGate: this screen has no gate; the guarded action does not run");
    return;
  }
  gate->action_ = std::move(action);
  // A gate that is already open gets no OnEnable, so its question is renewed here; the new action
  // has replaced the one that was waiting.
  if (gate->gameObject()->activeSelf()) gate->ResetProblem(false);
  else gate->gameObject()->SetActive(true);
}

std::pair<int, int> ParentalGate::Question(engine::Random& random) {
  const int a = random.Range(2, 10);
  // With a = 2 and b = 3 the product is 6, so b climbs to 5 for 10. As a is at least 2, b never
  // has to climb past 5, and the largest product is 9 × 9 = 81.
  int b = random.Range(2, 10);
  while (a * b < 10) ++b;
  return {a, b};
}

void ParentalGate::Awake() {
  kit::CheckRequired(*this);
  if (auto* input = kit::Ref(view_.input, "ParentalGate.input")) {
    input->characterLimit = static_cast<int>(view_.digits.size());
    input->contentType = engine::InputField::ContentType::IntegerNumber;
    kit::Bind(input->onValueChanged, this, &ParentalGate::InputChanged);
  }
  if (auto* close = kit::Ref(view_.close, "ParentalGate.close")) kit::Bind(close->onClick, this, &ParentalGate::Close);
}

void ParentalGate::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ParentalGate.problem", view_.problem);
  kit::Need(out, "ParentalGate.digits", view_.digits);
  kit::Need(out, "ParentalGate.input", view_.input);
  kit::Need(out, "ParentalGate.close", view_.close);
}

void ParentalGate::OnEnable() {
  ResetProblem(false);
  // The dialog layer lets the gate take input once it is the dialog in front.
  if (auto* queue = gameObject()->GetComponentInParent<kit::DialogQueue>()) queue->Refresh();
  if (auto* input = kit::Ref(view_.input, "ParentalGate.input")) engine::EventSystem::current().SetSelectedGameObject(input->gameObject());
}

void ParentalGate::OnDisable() {
  // After a right answer InputChanged has already moved the action out, so this drops only one
  // that was not released.
  action_ = nullptr;
  // The selection is given up only while the gate's own input holds it; a control selected in the
  // meantime keeps it.
  if (auto* input = view_.input.Get(); input && engine::EventSystem::current().currentSelectedGameObject() == input->gameObject())
    engine::EventSystem::current().SetSelectedGameObject(nullptr);
}

void ParentalGate::Close() { gameObject()->SetActive(false); }

void ParentalGate::ResetProblem(bool animated) {
  std::tie(a_, b_) = Question(engine::Random::Shared());
  auto* problem = view_.problem.Get();
  if (problem) {
    const auto& vocabulary = Localization::Vocabulary::Instance();
    kit::SetText(problem, kit::Text::Plain(Format(vocabulary.Item("gate.question"), a_, b_)));
    problem->SetColor(kit::Palette::Ink());
  }
  // Emptied without a notification, because this also runs from inside InputChanged, which a
  // notification would call again.
  if (auto* input = kit::Ref(view_.input, "ParentalGate.input")) input->SetTextWithoutNotify("");
  ShowDigits("");
  if (!animated || !problem) return;
  engine::Tweens::Scale(problem->gameObject(), {1, 1, 1},
                        UiMotion::Def(kWrongSeconds, engine::Ease::QuadOut, nullptr,
                                      [label = view_.problem](float t) {
                                        // The label is looked up at each step, as it may be gone
                                        // before the half second is over.
                                        if (auto* p = label.Get()) p->SetColor(engine::Color::Lerp(kit::Palette::RedInk(), kit::Palette::Ink(), t));
                                      }),
                        engine::Vector3{2, 2, 2});
}

void ParentalGate::ShowDigits(const std::string& s) {
  // Boxes beyond the end of the text are emptied, so deleting a digit clears its box.
  for (std::size_t i = 0; i < view_.digits.size(); ++i)
    kit::SetText(view_.digits[i].Get(), kit::Text::Plain(i < s.size() ? s.substr(i, 1) : std::string()));
}

void ParentalGate::InputChanged(const std::string& s) {
  ShowDigits(s);
  if (s.size() < view_.digits.size()) return;
  int answer = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), answer);
  // The number has to use up the whole text: "1-" stops at the sign and fails, and "-5" converts
  // but matches no product.
  const bool right = s.size() == view_.digits.size() && error == std::errc() && end == s.data() + s.size() && answer == a_ * b_;
  if (!right) {
    ResetProblem(true);
    return;
  }
  // Taken out before the gate closes, since OnDisable clears action_. It runs after the gate is
  // inactive, so an action that calls ShowGate again opens it afresh.
  auto action = std::exchange(action_, nullptr);
  gameObject()->SetActive(false);
  if (action) action();
}

}  // namespace Zukiworks::Orrery
