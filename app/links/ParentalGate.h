#pragma once
// ParentalGate : engine::Component, kit::IRequiredHandles. The grown-ups' question in front of
// everything that leaves the app (web pages, mail drafts): a multiplication with a two-digit
// answer, typed into one box per digit. Only the right answer runs the guarded action; closing the
// gate, or a wrong answer, runs nothing, and the action is cleared once it ran or was dropped.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::Orrery {

struct ParentalGateView {
  engine::Ref<engine::Text> problem;              // "7 × 3 = ?"
  std::vector<engine::Ref<engine::Text>> digits;  // one box per digit of the answer, in order
  engine::Ref<engine::InputField> input;          // takes the typed answer, at most one character per box
  engine::Ref<engine::Button> close;              // closes the gate without running anything
};

class ParentalGate : public engine::Component, public kit::IRequiredHandles {
public:
  explicit ParentalGate(ParentalGateView view) : view_(std::move(view)) {}

  // Shows the gate of the open screen with `action` as what the right answer runs. A screen
  // without a gate runs nothing (logged): a link is never opened unguarded.
  static void ShowGate(std::function<void()> action);

  // The two factors of a question: a from 2 to 9, and b the smallest number not below another
  // draw from 2 to 9 for which a × b has two digits.
  static std::pair<int, int> Question(engine::Random& random);

  // A new question; animated (growing back from twice its size, red fading to ink) after a wrong answer.
  void ResetProblem(bool animated);
  // The boxes show the typed characters; a full answer is checked.
  void InputChanged(const std::string& s);
  void Close();

  int a() const { return a_; }
  int b() const { return b_; }
  bool hasAction() const { return static_cast<bool>(action_); }
  const ParentalGateView& view() const { return view_; }

  static constexpr double kWrongSeconds = 0.5;

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: the view's controls are bound and the input limited to the boxes.
  void Awake() override;
  // Enable: the gate shows a fresh question and takes the keyboard.
  void OnEnable() override;
  // Disable: whatever was not answered is dropped.
  void OnDisable() override;

private:
  void ShowDigits(const std::string& s);

  ParentalGateView view_;
  std::function<void()> action_;
  int a_ = 2, b_ = 5;
};

}  // namespace Zukiworks::Orrery
