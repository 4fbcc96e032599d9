#include "ui/kit/Bind.h"
#include "blocks/editor/ScratchVariableDialog.h"

#include <algorithm>

#include "blocks/editor/ScratchDock.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "engine/core/Numeric.h"
#include "engine/core/Text.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

namespace {
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
}  // namespace

void ScratchCreateVariable::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchCreateVariable.root", view_.root);
  kit::Need(out, "ScratchCreateVariable.name", view_.name);
  kit::Need(out, "ScratchCreateVariable.value", view_.value);
  kit::Need(out, "ScratchCreateVariable.message", view_.message);
}

void ScratchCreateVariable::Awake() {
  kit::CheckRequired(*this);
  if (auto* root = view_.root.Get()) root->SetActive(false);
}

bool ScratchCreateVariable::open() const { return view_.root && view_.root.Get()->activeSelf(); }

ScratchMachine::RuntimeValue ScratchCreateVariable::ValueOf(int type, const std::string& text) {
  if (type == 1) return ScratchMachine::ToBoolean(ScratchMachine::RuntimeValue{text});
  if (type == 2) return text;
  return engine::ParseFloat(text, 0.0f);
}

void ScratchCreateVariable::Show(const std::string& name) {
  editing_ = name;
  type_ = 0;
  std::string value = "0";
  ScratchWorkspace* w = ScratchWorkspace::Instance();
  if (!name.empty() && w)
    if (const auto* current = w->globalVariables().Find(name)) {
      type_ = ScratchMachine::IsBoolean(*current) ? 1 : ScratchMachine::IsString(*current) ? 2 : 0;
      value = ScratchMachine::ToText(*current);
    }
  kit::SetText(view_.title.Get(), kit::Text::Key(name.empty() ? "scratch.variable.title" : "scratch.variable.edit"));
  if (auto* f = view_.name.Get()) f->SetText(name);
  if (auto* f = view_.value.Get()) f->SetText(name.empty() && type_ == 0 ? "0" : value);
  kit::SetText(view_.message.Get(), kit::Text::Plain(""));
  ShowType();
  if (auto* root = view_.root.Get()) root->SetActive(true);
}

void ScratchCreateVariable::SelectType(int type) {
  type_ = std::clamp(type, 0, 2);
  if (auto* f = view_.value.Get()) f->SetText(type_ == 1 ? "false" : type_ == 2 ? "" : "0");
  ShowType();
}

void ScratchCreateVariable::ShowType() {
  for (int i = 0; i < 3; ++i)
    if (auto* b = view_.typeButtons[static_cast<std::size_t>(i)].Get()) b->SetColor(i == type_ ? kit::Palette::Green() : kit::Palette::Navy());
}

void ScratchCreateVariable::Refuse(const char* key) { kit::SetText(view_.message.Get(), kit::Text::Key(key)); }

bool ScratchCreateVariable::Confirm() {
  ScratchWorkspace* w = ScratchWorkspace::Instance();
  if (!w || !view_.name || !view_.value) return false;
  const std::string name = Trimmed(view_.name.Get()->text());
  if (name.empty()) {
    Refuse("scratch.variable.blank");
    return false;
  }
  if (name != editing_ && w->globalVariables().Contains(name)) {
    Refuse("scratch.variable.taken");  // a rename onto another variable would merge the two
    return false;
  }
  const ScratchMachine::RuntimeValue value = ValueOf(type_, view_.value.Get()->text());
  ScratchDock* dock = ScratchDock::Instance();
  if (editing_.empty()) {
    w->AddGlobalVariable(name, value);
    if (dock) dock->AddVariable(name);
  } else if (name == editing_) {
    w->AddGlobalVariable(name, value);
  } else {
    w->RemoveGlobalVariable(editing_);
    w->AddGlobalVariable(name, value);
    if (dock) dock->ReplaceVariable(editing_, name);
  }
  Close();
  return true;
}

void ScratchCreateVariable::Close() {
  if (auto* root = view_.root.Get()) root->SetActive(false);
}
