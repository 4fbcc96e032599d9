/*
 * Runs the dialog that creates, changes or renames a global variable. Show loads the controls from
 * the workspace's variables and remembers the name being edited; SelectType switches which control
 * counts; Confirm checks the name, reads that control through Value and writes the result to the
 * workspace and the dock. The remembered name, empty for a new variable, decides what Confirm
 * does, so Show has to run before it. A refused name changes nothing and leaves the dialog open.
 */
#include "ui/kit/Bind.h"
#include "blocks/editor/ScratchVariableDialog.h"

#include <algorithm>

#include "blocks/editor/ScratchDock.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"
#include "ui/localization/Vocabulary.h"

namespace {
// Cuts white space at both ends and keeps it inside. For "  speed " b is 2 and the last kept index
// is 6, so substr takes 6 - 2 + 1 = 5 characters. Text of white space alone returns early, because
// substr would throw for a start of npos.
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A control of another type than the chosen one is greyed.
void Grey(engine::Component* c, bool on) {
  if (!c) return;
  auto* group = c->GetComponent<engine::CanvasGroup>();
  // The group is added the first time a control is greyed and found again afterwards. It changes
  // only the look; ShowType turns off the input separately.
  if (!group) group = c->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(on ? 1.0f : 0.4f);
}

// A new variable is offered "variable", or "variable2", "variable3", … whichever is free first.
std::string FreeName(const ScratchMachine::VariableMap& variables) {
  const std::string word = Zukiworks::Localization::Vocabulary::Instance().Item("scratch.variable.default");
  std::string name = word;
  for (int n = 2; variables.Contains(name); ++n) name = word + std::to_string(n);
  return name;
}

}  // namespace

void ScratchCreateVariable::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchCreateVariable.root", view_.root);
  kit::Need(out, "ScratchCreateVariable.name", view_.name);
  kit::Need(out, "ScratchCreateVariable.numpad", view_.numpad);
  kit::Need(out, "ScratchCreateVariable.boolean", view_.boolean);
  kit::Need(out, "ScratchCreateVariable.booleanButton", view_.booleanButton);
  kit::Need(out, "ScratchCreateVariable.text", view_.text);
  kit::Need(out, "ScratchCreateVariable.message", view_.message);
  for (std::size_t i = 0; i < view_.typeButtons.size(); ++i)
    kit::Need(out, "ScratchCreateVariable.typeButtons[" + std::to_string(i) + "]", view_.typeButtons[i]);
}

void ScratchCreateVariable::Awake() {
  kit::CheckRequired(*this);
  if (auto* root = kit::Ref(view_.root, "ScratchCreateVariable.root")) root->SetActive(false);
}

// The root's active flag is the only record of being open, so Show and Close have no second flag
// to keep in step.
bool ScratchCreateVariable::open() const { return view_.root && view_.root.Get()->activeSelf(); }

// Follows the chosen control without testing its handle. Confirm tests all three before calling;
// another caller has to make sure of the same.
ScratchMachine::RuntimeValue ScratchCreateVariable::Value() const {
  if (type_ == 1) return view_.boolean.Get()->Value();
  if (type_ == 2) return view_.text.Get()->text();
  return view_.numpad.Get()->Value();
}

void ScratchCreateVariable::Show(const std::string& name) {
  editing_ = name;
  type_ = 0;
  ScratchMachine::RuntimeValue value = 0.0f;
  ScratchWorkspace* w = ScratchWorkspace::Of(this);
  // If the workspace no longer holds the name, type 0 and the value 0 set above stay in place.
  if (!name.empty() && w)
    if (const auto* current = w->globalVariables().Find(name)) {
      type_ = ScratchMachine::IsBoolean(*current) ? 1 : ScratchMachine::IsString(*current) ? 2 : 0;
      value = *current;
    }
  kit::SetText(view_.title.Get(), kit::Text::Key(name.empty() ? "scratch.variable.title" : "scratch.variable.edit"));
  if (auto* f = kit::Ref(view_.name, "ScratchCreateVariable.name")) f->SetText(name.empty() && w ? FreeName(w->globalVariables()) : name);
  // Each control opens with the value when it is of its type, else with its type's default.
  if (auto* pad = kit::Ref(view_.numpad, "ScratchCreateVariable.numpad")) {
    pad->name = Zukiworks::Localization::Vocabulary::Instance().Item("scratch.variable.value");  // the keypad's title
    pad->SetValue(type_ == 0 ? ScratchMachine::ToNumber(value) : 0.0f);
  }
  if (auto* flag = kit::Ref(view_.boolean, "ScratchCreateVariable.boolean")) flag->SetValue(type_ == 1 && ScratchMachine::ToBoolean(value));
  if (auto* f = kit::Ref(view_.text, "ScratchCreateVariable.text")) f->SetText(type_ == 2 ? ScratchMachine::ToText(value) : "");
  kit::SetText(view_.message.Get(), kit::Text::Plain(""));
  // Runs before the root is activated, so the dialog appears with the right control already
  // enabled.
  ShowType();
  if (auto* root = kit::Ref(view_.root, "ScratchCreateVariable.root")) root->SetActive(true);
}

void ScratchCreateVariable::SelectType(int type) {
  // The clamp keeps the type within the three buttons: 5 becomes 2 and -1 becomes 0. The controls'
  // contents are left alone, so switching to another type and back keeps what was entered.
  type_ = std::clamp(type, 0, 2);
  ShowType();
}

void ScratchCreateVariable::ShowType() {
  for (int i = 0; i < 3; ++i)
    if (auto* b = kit::Ref(view_.typeButtons[static_cast<std::size_t>(i)], "ScratchCreateVariable.typeButtons")) b->SetColor(i == type_ ? kit::Palette::Green() : kit::Palette::Navy());
  // A disabled number field does not open the keypad; the hidden true/false label takes no tap.
  if (auto* pad = kit::Ref(view_.numpad, "ScratchCreateVariable.numpad")) {
    pad->SetFieldEnabled(type_ == 0);
    Grey(pad, type_ == 0);
  }
  if (auto* b = kit::Ref(view_.booleanButton, "ScratchCreateVariable.booleanButton")) b->SetActive(type_ == 1);
  if (auto* f = kit::Ref(view_.text, "ScratchCreateVariable.text")) {
    f->SetInteractable(type_ == 2);
    Grey(f, type_ == 2);
  }
}

void ScratchCreateVariable::Refuse(const char* key) { kit::SetText(view_.message.Get(), kit::Text::Key(key)); }

bool ScratchCreateVariable::Confirm() {
  ScratchWorkspace* w = ScratchWorkspace::Of(this);
  if (!w || !view_.name || !view_.numpad || !view_.boolean || !view_.text) return false;
  const std::string name = Trimmed(view_.name.Get()->text());
  if (name.empty()) {
    Refuse("scratch.variable.blank");
    return false;
  }
  // The variable's own name passes, so its value or type can be changed without renaming. For a
  // new variable editing_ is empty, so every name already held is refused.
  if (name != editing_ && w->globalVariables().Contains(name)) {
    Refuse("scratch.variable.taken");  // a rename onto another variable would merge the two
    return false;
  }
  // Read before the workspace is changed. The dock may be absent; the variable is then still
  // stored and only the dock's step is skipped.
  const ScratchMachine::RuntimeValue value = Value();
  ScratchDock* dock = ScratchDock::Of(this);
  if (editing_.empty()) {
    w->AddGlobalVariable(name, value);
    if (dock) dock->AddVariable(name);
  } else if (name == editing_) {
    // The name is unchanged, so the dock's entry stays as it is and only the stored value, perhaps
    // of another type, is replaced.
    w->AddGlobalVariable(name, value);
  } else {
    // A rename is a removal and an addition. editing_ still holds the old name afterwards, which
    // the dock needs to find the entry to replace.
    w->RemoveGlobalVariable(editing_);
    w->AddGlobalVariable(name, value);
    if (dock) dock->ReplaceVariable(editing_, name);
  }
  Close();
  return true;
}

void ScratchCreateVariable::Close() {
  // Only hides the dialog: editing_ and type_ keep their last values until Show sets both again.
  if (auto* root = kit::Ref(view_.root, "ScratchCreateVariable.root")) root->SetActive(false);
}
