#pragma once
// The number keypad of a block's number field. NumpadText is its typing rules (digits replace a
// leading zero, one dot, the sign key, delete) and the clamping into the field's range;
// ScratchNumpadWindow is the window that shows it and writes every change into the field at once.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

class ScratchNumpad;

class NumpadText {
public:
  enum class Warning { None, Min, Max };
  NumpadText(float min, float max) : min_(min), max_(max) {}

  // The keys. Dot returns false (and nothing changes) when the text already holds a dot.
  void Digit(int d);
  bool Dot();
  void Sign();
  void Delete();
  void SetText(std::string text) { text_ = std::move(text); }

  // Parses the text (text that is no number counts as 0) and clamps it into the range; a clamped
  // number replaces the text and sets the warning.
  float Refresh();
  const std::string& text() const { return text_; }
  Warning warning() const { return warning_; }

private:
  float min_, max_;
  std::string text_ = "0";
  Warning warning_ = Warning::None;
};

struct ScratchNumpadWindowView {
  engine::Ref<engine::Text> title{}, limit{}, message{}, value{};
};

class ScratchNumpadWindow : public engine::Component, public kit::IRequiredHandles {
public:
  ScratchNumpadWindow(ScratchNumpadWindowView view, engine::Ref<ScratchNumpad> numpad);

  void ButtonNumber(int number);
  void ButtonDot();
  void ButtonSign();
  void ButtonDelete();
  void Close();

  ScratchNumpad* numpad() const { return numpad_.Get(); }
  const NumpadText& text() const { return text_; }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;

private:
  void Refresh(bool start);

  ScratchNumpadWindowView view_;
  engine::Ref<ScratchNumpad> numpad_;
  NumpadText text_;
};
