#pragma once
// The field components a block's parts carry, on their data side: the number field
// (ScratchNumpad), the drop-down (ScratchPopdown) and the true/false field of a boolean slot
// (ScratchBooleanLabel). The windows that edit them belong to the editor.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "link/ModuleType.h"

// ScratchNumpad : engine::Component. The number of a number field, with its allowed range.
class ScratchNumpad : public engine::Component {
public:
  float min = -9999, max = 9999;
  // Title and unit shown by the number pad ("" = no unit).
  std::string name, dimension;
  // The field shows no number until the child edits it.
  bool hide = false;
  engine::Event<float> onValueChanged;

  // The field's visible number.
  engine::Ref<engine::Text> label;

  float Value() const { return value_; }
  // Stores the number (never clamps), refreshes the label and raises onValueChanged.
  void SetValue(float value);
  // What the field shows: nothing while hidden, else the number ("2.5").
  const std::string& labelText() const { return labelText_; }
  // A disabled field does not open the number pad; its outline turns grey.
  bool Enabled() const { return enabled(); }
  void SetFieldEnabled(bool on);

protected:
  void OnEnable() override { SetValue(value_); }

private:
  float value_ = 0;
  std::string labelText_ = "0";
};

// ScratchPopdown : engine::Component. A drop-down field: its entries and the selected index.
class ScratchPopdown : public engine::Component {
public:
  int selected = 0;
  // Shows the selected entry.
  engine::Ref<engine::Text> textLabel;
  // The field's background: black while its list is open.
  engine::Ref<engine::Image> background;
  // Called with the index after every selection.
  std::function<void(int)> onSelected;
  // Raised by SetVisible with the entry and its flag: an open list follows it.
  engine::Event<int, bool> onVisibleChanged;

  const std::vector<std::string>& values() const { return values_; }
  // Stores the entries and makes all of them visible.
  void SetValues(std::vector<std::string> values);
  const std::vector<bool>& visible() const { return visible_; }
  bool Visible(int index) const;
  // Whether the list would show a line: an entry that is visible.
  bool AnyVisible() const;
  void SetVisible(int index, bool visible);
  // The list is open (background black) or closed (its own colour again).
  void Toggle(bool on);
  bool open() const { return open_; }
  // Selects entry `index`; the text shows it ("" without entries); calls onSelected. The block
  // around it is laid out again at once, unless its block is held (ScratchElement::Hold).
  void Select(int index);
  // The text of the selected entry.
  const std::string& text() const { return text_; }

protected:
  void Awake() override;

private:
  std::vector<std::string> values_;
  std::vector<bool> visible_{true};
  std::string text_;
  bool open_ = false;
  engine::Color closedColour_ = engine::Color::White();
};

// ScratchPopdownModule : engine::Component. Fills the drop-down on its object with the robot's
// module slots of one type ("motor 1" to "motor 6") and hides the slots the robot does not have,
// again on every configuration report.
class ScratchPopdownModule : public engine::Component {
public:
  ModuleType module() const { return module_; }
  // Setting the type or the word rebuilds the entries, hides missing slots and selects the first
  // slot the robot has.
  void SetModule(ModuleType module);
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  ScratchPopdown* popdown();

  // Each slot's entry is shown exactly when the robot has that module.
  void RefreshModules();
  // Selects the lowest slot the robot has; nothing when it has none.
  void SelectFirst();

protected:
  // Awake: adds the configuration watcher that calls RefreshModules.
  void Awake() override;

private:
  void Rebuild();
  ModuleType module_ = ModuleType::None;
  std::string text_;
  engine::Ref<ScratchPopdown> popdown_;
};

// ScratchBooleanLabel : engine::Component. The true/false field of a boolean slot.
class ScratchBooleanLabel : public engine::Component {
public:
  engine::Ref<engine::Text> labelText;
  // The field shows no word until the child taps it (an empty condition slot reads false unseen).
  bool hide = false;

  bool Value() const { return value_; }
  // Stores the value and shows "true" or "false", or nothing while hidden.
  void SetValue(bool value);
  // The child's tap: the word shows from now on.
  void Toggle() {
    hide = false;
    SetValue(!value_);
  }
  const std::string& label() const { return label_; }

private:
  bool value_ = false;
  std::string label_ = "false";
};
