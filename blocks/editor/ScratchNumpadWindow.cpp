/*
 * Turns key presses into number text and keeps the block's field in step with it. A key handler
 * edits the text through NumpadText, then the window's Refresh parses and clamps it, stores the
 * number in the field and redraws value and message. The text, not the number, is the state
 * between presses, so half-typed input such as "-" or "1." survives.
 */
#include "ui/kit/Bind.h"
#include "blocks/editor/ScratchNumpadWindow.h"

#include "blocks/elements/ScratchFields.h"
#include "engine/core/Numeric.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

namespace {
bool BeginsWith(const std::string& s, char c) { return !s.empty() && s.front() == c; }
bool HasDot(const std::string& s) { return s.find('.') != std::string::npos; }
}  // namespace

void NumpadText::Digit(int d) {
  const char c = static_cast<char>('0' + d);
  // From "0" the digit 5 gives "5", while from "0." it gives "0.5".
  if (BeginsWith(text_, '0') && !HasDot(text_)) text_ = std::string(1, c);
  else text_ += c;
}

bool NumpadText::Dot() {
  if (HasDot(text_)) return false;
  text_ += '.';
  return true;
}

void NumpadText::Sign() {
  // The sign toggles on the text: "-12" becomes "12" and "0.5" becomes "-0.5". A bare "0" becomes
  // "-", ready for digits, and a second press brings the "0" back.
  if (BeginsWith(text_, '-')) text_ = text_ == "-" ? "0" : text_.substr(1);
  else if (BeginsWith(text_, '0') && !HasDot(text_)) text_ = "-";
  else text_ = "-" + text_;
}

void NumpadText::Delete() {
  if (!text_.empty()) text_.pop_back();
  // Deleting from "-5" leaves only the sign, which becomes "0", so the text is not left without a
  // number.
  if (text_.empty() || text_ == "-") text_ = "0";
}

float NumpadText::Refresh() {
  bool ok = false;
  float v = engine::ParseFloat(text_, 0.0f, &ok);
  if (!ok) v = 0;
  warning_ = Warning::None;
  if (v < min_) {
    v = min_;
    // The next key edits the clamped number: with a maximum of 100, typing 150 leaves "100".
    text_ = engine::FormatFloat(v);
    warning_ = Warning::Min;
  } else if (v > max_) {
    v = max_;
    text_ = engine::FormatFloat(v);
    warning_ = Warning::Max;
  }
  return v;
}

// The limits are read through the member numpad_, which is declared before text_ and so is already
// set; without a field both are 0.
ScratchNumpadWindow::ScratchNumpadWindow(ScratchNumpadWindowView view, engine::Ref<ScratchNumpad> numpad)
    : view_(std::move(view)), numpad_(std::move(numpad)), text_(numpad_ ? numpad_.Get()->min : 0, numpad_ ? numpad_.Get()->max : 0) {}

void ScratchNumpadWindow::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchNumpadWindow.value", view_.value);
  kit::Need(out, "ScratchNumpadWindow.message", view_.message);
}

void ScratchNumpadWindow::Awake() {
  kit::CheckRequired(*this);
  ScratchNumpad* pad = numpad();
  if (!pad) return;
  kit::SetText(view_.title.Get(), kit::Text::Plain(pad->name));
  kit::SetText(view_.limit.Get(), kit::Text::Plain("(" + engine::FormatFloat(pad->min) + " – " + engine::FormatFloat(pad->max) + ")"));
  text_.SetText(engine::FormatFloat(pad->Value()));
  // This must run before the reset below: it shows and stores the field's current number, which
  // then stays until a key is pressed.
  Refresh(true);
  text_.SetText("0");  // the first digit replaces the shown number
}

void ScratchNumpadWindow::Refresh(bool start) {
  ScratchNumpad* pad = numpad();
  if (!pad) return;
  // Opening the window leaves the hide flag as it was; only a key press clears it.
  if (!start) pad->hide = false;
  const float v = text_.Refresh();
  const bool clamped = text_.warning() != NumpadText::Warning::None;
  if (engine::Text* m = kit::Ref(view_.message, "ScratchNumpadWindow.message")) {
    if (!clamped) kit::SetText(m, kit::Text::Plain(""));
    else kit::SetText(m, kit::Text::Key(text_.warning() == NumpadText::Warning::Min ? "scratch.numpad.min" : "scratch.numpad.max"));
  }
  pad->SetValue(v);
  if (engine::Text* t = kit::Ref(view_.value, "ScratchNumpadWindow.value")) {
    t->SetColor(clamped ? kit::Tint::NumberCut : kit::Tint::NumberTyped);
    // Showing the typed text keeps a trailing dot visible, which formatting the parsed number
    // could lose.
    const std::string& typed = text_.text();
    kit::SetText(t, kit::Text::Plain(pad->dimension.empty() ? typed : typed + " " + pad->dimension));
  }
}

void ScratchNumpadWindow::ButtonNumber(int number) {
  text_.Digit(number);
  Refresh(false);
}

void ScratchNumpadWindow::ButtonDot() {
  if (text_.Dot()) Refresh(false);
}

void ScratchNumpadWindow::ButtonSign() {
  text_.Sign();
  Refresh(false);
}

void ScratchNumpadWindow::ButtonDelete() {
  text_.Delete();
  Refresh(false);
}

void ScratchNumpadWindow::Close() { engine::Destroy(gameObject()); }
