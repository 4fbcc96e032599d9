#pragma once
// InputField : Selectable — single- or multi-line text entry.
//
// Selecting it starts keyboard input (UiInput::textInputActive) and the first press selects all;
// deselecting, or Enter on a single line, ends the edit (end-edit with the text). Every edit and
// every code write of a different text raises value-changed (SetTextWithoutNotify does not).
// Typed characters pass the content type's validation and the character limit (code points;
// 0 = none); pasted text too. Typed markup is shown literally.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;          // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;
  bool readOnly = false;
  char32_t asteriskChar = U'*';
  Color caretColor{50 / 255.f, 50 / 255.f, 50 / 255.f, 1};
  // Drawn over the chosen text, so it stays thin: dark text keeps about 5:1 on it (a dense pale
  // blue turned the letters as pale as itself).
  Color selectionColor{41 / 255.f, 115 / 255.f, 217 / 255.f, 0.3f};
  float caretBlinkRate = 0.85f;      // blinks per second
  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;

  std::string text() const;
  void SetText(const std::string& text) { SetTextInternal(text, true); }
  void SetTextWithoutNotify(const std::string& text) { SetTextInternal(text, false); }
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  int selectionAnchorPosition() const { return anchor_; }
  void SetCaretPosition(int p);
  void SetSelection(int anchor, int caret);
  void SelectAll();

  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData&) override { dragging_ = false; }
  void OnUpdateSelected(BaseEventData& e) override;

  // Caret and selection shapes in the text's local space, for the caret graphic.
  void PopulateCaret(MeshBuilder& mesh);

protected:
  void OnEnable() override;
  void OnDisable() override;
  // References set right after creation are in place by now.
  void Start() override { UpdateLabel(); }
  void LateUpdate() override;

private:
  void SetTextInternal(const std::string& text, bool notify);
  void Insert(std::u32string chars);
  void DeleteSelection();
  bool HasSelection() const { return anchor_ != caret_; }
  char32_t Validate(char32_t c, int pos) const;
  bool Masked() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }
  void Edited();
  void UpdateLabel();
  void EnsureCaret();
  int IndexAtPointer(const PointerEventData& e) const;
  void ProcessKey(const struct KeyboardEvent& k);
  bool multiLine() const { return lineType != LineType::SingleLine; }

  std::u32string text_;
  std::u32string original_;
  int caret_ = 0, anchor_ = 0;
  bool focused_ = false;
  bool dragging_ = false;
  bool selectAllOnFocus_ = true;
  double blinkStart_ = 0;
  Ref<Graphic> caretGraphic_;
};

// The caret and selection highlight of an input field, drawn over its text.
class InputCaret : public Graphic {
public:
  Ref<InputField> field;
  void OnPopulateMesh(MeshBuilder& mesh) override;
};

}  // namespace engine
