/*
 * Edits a line or block of text held as code points, with `anchor_` and `caret_` as the two ends
 * of the selection; equal ends mean a bare caret. Selecting or pressing the field starts an edit,
 * and OnUpdateSelected then passes each keyboard event to ProcessKey. Changes made by keys end in
 * Edited, which refreshes the label and the caret before it tells listeners. The label's layout
 * turns indexes into positions and back, so what it shows must have one character for each one in
 * `text_`. The caret and selection are drawn by a child graphic that calls back into
 * PopulateCaret.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) {
  // ASCII letters plus every non-ASCII letter-ish code point (umlauts, Cyrillic).
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
// Case changes cover ASCII alone; other letters pass as they are.
char32_t ToUpperAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }
char32_t ToLowerAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }
bool IsEmailSpecial(char32_t c) {
  static constexpr std::u32string_view kSpecial = U"!#$%&'*+-/=?^_`{|}~";
  return kSpecial.find(c) != std::u32string_view::npos;
}
}  // namespace

std::string InputField::text() const { return EncodeUtf8(text_); }

void InputField::SetTextInternal(const std::string& utf8, bool notify) {
  std::u32string chars = DecodeUtf8(utf8);
  // The limit counts code points, not UTF-8 bytes, so an umlaut counts as one.
  if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(static_cast<std::size_t>(characterLimit));
  if (!multiLine()) std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  if (chars == text_) return;
  text_ = std::move(chars);
  int n = static_cast<int>(text_.size());
  // Both ends index into `text_` and must not point past a shorter text.
  if (caret_ > n) caret_ = n;
  if (anchor_ > n) anchor_ = n;
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text());
}

void InputField::SetCaretPosition(int p) { SetSelection(p, p); }

void InputField::SetSelection(int anchor, int caret) {
  int n = static_cast<int>(text_.size());
  anchor_ = Clamp(anchor, 0, n);
  caret_ = Clamp(caret, 0, n);
  // Restarting the blink shows the caret at once after each move.
  blinkStart_ = Time::UnscaledTime();
  if (Graphic* g = caretGraphic_.Get()) g->SetVerticesDirty();
}

void InputField::SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

// hasSelection() asks whether this control is the selected one; HasSelection(), with a capital,
// asks whether a range of text is marked.
void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
  // Shown again while still selected: keyboard focus comes back with the selected look.
  if (hasSelection()) ActivateInputField();
}

void InputField::EnsureCaret() {
  Text* t = textComponent.Get();
  if (!t || caretGraphic_.Get()) return;
  // Typed markup must show as typed.
  t->SetSupportRichText(false);
  GameObject* o = GameObject::CreateWith<RectTransform>("Caret", t->gameObject());
  RectTransform* r = RectOf(o);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  // PopulateCaret works in the label's local coordinates. The child covers the same rectangle, and
  // with the same pivot its local origin falls in the same place; otherwise the caret would be
  // drawn shifted.
  r->SetPivot(t->rectTransform()->pivot());
  r->SetAnchoredPosition({0, 0});
  auto* caret = o->AddComponent<InputCaret>();
  caret->field = this;
  // Presses must reach the field and not stop at the caret's rectangle, which covers the whole
  // label.
  caret->raycastTarget = false;
  caretGraphic_ = caret;
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  // Kept for Escape, which puts this text back.
  original_ = text_;
  UiInput::SetTextInputActive(true);
  if (selectAllOnFocus_) SelectAll();
  else SetCaretPosition(static_cast<int>(text_.size()));
}

// Ends the edit whichever way it came about: Enter, Escape, losing selection or being disabled.
// `focused_` is cleared before the listeners run, so a listener that ends the edit again returns
// at once and onEndEdit is not raised twice. The selection collapses to the caret, which also
// marks the caret's mesh to be rebuilt empty.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  dragging_ = false;
  UiInput::SetTextInputActive(false);
  SetCaretPosition(caret_);
  onEndEdit.Invoke(text());
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

int InputField::IndexAtPointer(const PointerEventData& e) const {
  Text* t = textComponent.Get();
  if (!t) return caret_;
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*t->rectTransform(), e.position, e.pressEventCamera());
  if (!local) return caret_;
  Rect r = t->rectTransform()->rect();
  // The layout measures from the top-left with y down: in a rectangle from y -20 to 20, a local y
  // of 15 becomes 5.
  return static_cast<int>(t->layout().IndexAt({local->x - r.xMin(), r.yMax() - local->y}));
}

void InputField::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // Read before the base call, which may itself start the edit. The press that gives focus then
  // keeps the selection made by activation, and a later press places the caret.
  bool hadFocus = focused_;
  Selectable::OnPointerDown(e);  // selects, which activates and selects all the first time
  if (hadFocus && focused_) SetCaretPosition(IndexAtPointer(e));
  // Enter or Escape ended the edit and left the field selected, so selecting it again does
  // nothing: the press itself begins the next edit (it used to take no typing until another
  // control was pressed in between).
  else if (!hadFocus && !focused_) ActivateInputField();
}

void InputField::OnBeginDrag(PointerEventData& e) {
  if (e.button == InputButton::Left && focused_) dragging_ = true;
}

void InputField::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != InputButton::Left) return;
  // The anchor stays put and the caret follows the pointer, so dragging backwards gives a caret
  // before its anchor.
  SetSelection(anchor_, IndexAtPointer(e));
}

// Returns the character to insert, perhaps with its case changed, or 0 to refuse it. `pos` is
// where it would go. Insert asks for one character at a time, so each answer takes account of the
// ones already accepted.
char32_t InputField::Validate(char32_t c, int pos) const {
  const auto& t = text_;
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
      return c;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber: {
      int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
      bool dash = !t.empty() && t[0] == U'-';
      bool dashReplaced = dash && lo == 0 && hi > 0;
      if (dash && pos == 0 && !dashReplaced) return 0;  // nothing goes before the sign
      if (IsDigit(c)) return c;
      if (c == U'-' && pos == 0 && (!dash || dashReplaced)) return c;
      // One decimal point per number: a second one is refused wherever the caret stands.
      if (c == U'.' && contentType == ContentType::DecimalNumber && t.find(U'.') == std::u32string::npos) return c;
      return 0;
    }
    case ContentType::Pin:
      return IsDigit(c) ? c : 0;
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsLetter(c) ? c : 0;
    case ContentType::Name: {
      // No space at the start and none straight after another space.
      if (c == U' ') return pos > 0 && t[static_cast<std::size_t>(pos - 1)] != U' ' ? c : 0;
      if (c == U'\'') return pos > 0 && t[static_cast<std::size_t>(pos - 1)] != U'\'' ? c : 0;
      if (!IsLetter(c)) return 0;
      // Only the start or a space begins a word, so typing "anna o'neil" gives "Anna O'neil".
      bool wordStart = pos == 0 || t[static_cast<std::size_t>(pos - 1)] == U' ';
      return wordStart ? ToUpperAscii(c) : ToLowerAscii(c);
    }
    case ContentType::EmailAddress: {
      if (IsDigit(c) || IsLetter(c) || IsEmailSpecial(c)) return c;
      if (c == U'@') return t.find(U'@') == std::u32string::npos ? c : 0;
      if (c == U'.') {
        bool afterDot = pos > 0 && t[static_cast<std::size_t>(pos - 1)] == U'.';
        // The character after the caret counts too: a dot typed before the dot of "a.b" is refused
        // like one typed after it.
        bool beforeDot = pos < static_cast<int>(t.size()) && t[static_cast<std::size_t>(pos)] == U'.';
        return afterDot || beforeDot ? 0 : c;
      }
      return 0;
    }
  }
  return c;
}

// Removes the marked text and leaves a bare caret at its start. It neither refreshes the label nor
// raises an event; callers finish with Edited.
void InputField::DeleteSelection() {
  if (!HasSelection()) return;
  int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
  text_.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
  anchor_ = caret_ = lo;
}

void InputField::Insert(std::u32string chars) {
  // Removing a selection is a change in itself, even when every new character is then refused.
  bool changed = HasSelection();
  DeleteSelection();
  for (char32_t c : chars) {
    // Line ends of the form "\r\n" come in as a single "\n".
    if (c == U'\r') continue;
    if (c == U'\n' && !multiLine()) continue;
    if (c < 32 && c != U'\n' && c != U'\t') continue;
    // Checked after the selection is gone, so a full field still takes replacements: with limit 5,
    // pasting "xyz" over two letters of "hello" inserts "xy".
    if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) break;
    // A newline that got this far is allowed by the line type, so the content type is not asked.
    // Refused characters are skipped one by one: "12a3" pasted into an integer field gives "123".
    char32_t v = c == U'\n' ? c : Validate(c, caret_);
    if (!v) continue;
    text_.insert(text_.begin() + caret_, v);
    anchor_ = ++caret_;
    changed = true;
  }
  // One event for the whole insertion, however many characters it had.
  if (changed) Edited();
}

void InputField::Edited() {
  // Clamps both ends again, which matters after Escape has swapped in a shorter text.
  SetSelection(anchor_, caret_);
  UpdateLabel();
  onValueChanged.Invoke(text());
}

void InputField::ProcessKey(const KeyboardEvent& k) {
  int n = static_cast<int>(text_.size());
  // With shift the anchor stays and the selection grows or shrinks; without it both ends move
  // together.
  auto move = [&](int to) { SetSelection(k.shift ? anchor_ : to, to); };
  switch (k.key) {
    case Key::None:
      if (!readOnly) Insert(DecodeUtf8(k.text));
      return;
    case Key::Backspace:
    case Key::Delete:
      if (readOnly) return;
      if (!HasSelection()) {
        // With nothing marked, marks the one neighbouring character and deletes that: Backspace in
        // "abc" at caret 2 marks 1 to 2 and leaves "ac" with the caret at 1. At the end of the
        // text in that direction nothing changes and no event is raised.
        if (k.key == Key::Backspace && caret_ > 0) anchor_ = caret_ - 1;
        else if (k.key == Key::Delete && caret_ < n) anchor_ = caret_ + 1;
        else return;
      }
      DeleteSelection();
      Edited();
      return;
    // Without shift, a marked range collapses to its near end instead of moving on: with 2 to 5
    // marked, Left goes to 2 and Right to 5.
    case Key::Left: move(HasSelection() && !k.shift ? std::min(anchor_, caret_) : std::max(caret_ - 1, 0)); return;
    case Key::Right: move(HasSelection() && !k.shift ? std::max(anchor_, caret_) : std::min(caret_ + 1, n)); return;
    // Up and Down jump to the start and end of the whole text, in multi-line fields too.
    case Key::Home: case Key::Up: move(0); return;
    case Key::End: case Key::Down: move(n); return;
    case Key::Enter:
      if (lineType == LineType::MultiLineNewline) {
        if (!readOnly) Insert(U"\n");
      } else {
        DeactivateInputField();
      }
      return;
    case Key::Escape:
      // Cancelling restores the text the edit began with.
      if (text_ != original_) {
        text_ = original_;
        // Listeners hear of the restored text first, and then of the end of the edit.
        Edited();
      }
      DeactivateInputField();
      return;
    case Key::Tab: return;
    case Key::A: if (k.ctrl) SelectAll(); return;
    case Key::C:
    case Key::X: {
      // A masked field gives nothing to the clipboard, since a copy would reveal the real text.
      if (!k.ctrl || Masked() || !HasSelection()) return;
      int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
      Clipboard::Set(EncodeUtf8(std::u32string_view(text_).substr(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo))));
      // In a read-only field, cut acts as copy.
      if (k.key == Key::X && !readOnly) {
        DeleteSelection();
        Edited();
      }
      return;
    }
    case Key::V:
      if (k.ctrl && !readOnly) Insert(DecodeUtf8(Clipboard::Get()));
      return;
  }
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  // The loop walks its own vector, so listeners set off by ProcessKey cannot change it midway.
  std::vector<KeyboardEvent> events = UiInput::keyboardEvents();
  for (const KeyboardEvent& k : events) {
    // Enter or Escape may have ended the edit; keys after it in the same frame are not typed.
    if (!focused_) break;
    ProcessKey(k);
  }
  e.Use();
}

void InputField::UpdateLabel() {
  // Tried on every refresh, so a label assigned later still gets its caret.
  EnsureCaret();
  if (Text* t = textComponent.Get()) {
    // One mask character per code point keeps caret indexes valid in the label's layout.
    std::u32string shown = Masked() ? std::u32string(text_.size(), asteriskChar) : text_;
    t->SetText(EncodeUtf8(shown));
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
  if (Graphic* g = caretGraphic_.Get()) g->SetVerticesDirty();
}

void InputField::LateUpdate() {
  // The caret blinks: rebuild its mesh every frame while editing.
  if (focused_)
    if (Graphic* g = caretGraphic_.Get()) g->SetVerticesDirty();
}

void InputField::PopulateCaret(MeshBuilder& mesh) {
  Text* t = textComponent.Get();
  if (!focused_ || !t) return;
  const TextLayout& l = t->layout();
  Rect r = t->rectTransform()->rect();
  float lineH = l.lineHeight > 0 ? l.lineHeight : static_cast<float>(t->fontSize());
  auto toLocal = [&](Vector2 fromTopLeft) { return Vector2{r.xMin() + fromTopLeft.x, r.yMax() - fromTopLeft.y}; };
  if (!HasSelection()) {
    double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
    // Shown for the first half of each period: a rate of 2 gives a period of 0.5 s, with 0.25 s
    // visible. A rate of 0 or less keeps the caret steady.
    bool visible = period <= 0 || std::fmod(Time::UnscaledTime() - blinkStart_, period) < period / 2;
    if (!visible) return;
    Vector2 p = l.lines.empty() ? Vector2{0, 0} : l.CaretPosition(static_cast<std::size_t>(caret_));
    if (l.lines.empty()) {
      // Without lines the caret goes where the first character would appear, taking the alignment
      // as column (a % 3) and row (a / 3): value 4 gives half the width and the middle of the
      // height.
      int a = static_cast<int>(t->alignment());
      p = {r.width * static_cast<float>(a % 3) * 0.5f, (r.height - lineH) * static_cast<float>(a / 3) * 0.5f};
    }
    Vector2 top = toLocal(p);
    mesh.AddQuad({top.x, top.y - lineH}, {top.x + 1, top.y}, caretColor, {0, 1}, {1, 0});
    return;
  }
  std::size_t lo = static_cast<std::size_t>(std::min(anchor_, caret_)), hi = static_cast<std::size_t>(std::max(anchor_, caret_));
  for (const auto& line : l.lines) {
    std::size_t a = std::max(lo, line.first), b = std::min(hi, line.first + line.count);
    // Skips lines outside the selection and lines it merely touches at an end. An empty line
    // inside it is kept: with 0 to 4 marked, a line with first 2 and count 0 has a == b == 2 and
    // passes.
    if (a > b || (a == b && !(lo <= line.first && hi > line.first + line.count))) continue;
    Vector2 p0 = toLocal(l.CaretPosition(a)), p1 = toLocal(l.CaretPosition(b));
    // At least one unit wide, so that a marked empty line can be seen.
    mesh.AddQuad({p0.x, p0.y - lineH}, {std::fmax(p1.x, p0.x + 1), p0.y}, selectionColor, {0, 1}, {1, 0});
  }
}

void InputCaret::OnPopulateMesh(MeshBuilder& mesh) {
  if (InputField* f = field.Get()) f->PopulateCaret(mesh);
}

}  // namespace engine
