/*
 * Edits a function's signature as a row of chips and hands the result to the workspace and the
 * dock. Show fills the row, either with a default title or from an existing signature, and the
 * first chip is always the title. Create reads the chips back, has Refusal check them, and only
 * then registers the function and has its blocks replaced. The former name kept by each chip links
 * an old parameter to its new name, and oldName_ tells an edit from a new function.
 */
#include "blocks/editor/ScratchFunctionDialog.h"
#include "ui/kit/Bind.h"

#include <set>

#include "blocks/editor/ScratchDock.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchFunctionInput.h"
#include "engine/core/Text.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/Text.h"
#include "ui/localization/Vocabulary.h"
#include "blocks/elements/ScratchSession.h"

using engine::GameObject;

// The chip maker is not listed; Add checks it itself and makes no chip without it.
void ScratchCreateFunction::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchCreateFunction.root", view_.root);
  kit::Need(out, "ScratchCreateFunction.container", view_.container);
  kit::Need(out, "ScratchCreateFunction.message", view_.message);
}

// Hides the dialog until Show, and listens for the chips' removal requests, which arrive through
// the session instead of from each chip directly.
void ScratchCreateFunction::Awake() {
  kit::CheckRequired(*this);
  if (GameObject* root = kit::Ref(view_.root, "ScratchCreateFunction.root")) root->SetActive(false);
  if (ScratchSession* session = ScratchSession::Of(this))
    removeRequests_ = session->functionInputRemoveRequested().Subscribe([self = ref<ScratchCreateFunction>()](ScratchFunctionInput& input) {
      if (ScratchCreateFunction* d = self.Get()) d->Remove(input);
    });
}

void ScratchCreateFunction::OnDestroy() { removeRequests_.Reset(); }

// The root's active flag is the only record of being open, so hiding the root by other means
// counts as closing too.
bool ScratchCreateFunction::open() const { return view_.root && view_.root.Get()->activeSelf(); }

void ScratchCreateFunction::Clear() {
  for (auto& input : inputs_)
    if (ScratchFunctionInput* i = input.Get()) {
      // Switched off first, so the chip stops showing and taking room at once, whenever the
      // destroyed object really goes.
      i->gameObject()->SetActive(false);
      engine::Destroy(i->gameObject());
    }
  inputs_.clear();
}

// Returns null and leaves the row unchanged when the container or the chip maker is missing.
// Otherwise the chip goes to the end of inputs_, whose order is the order of the signature.
ScratchFunctionInput* ScratchCreateFunction::Add(const std::string& type, const std::string& text) {
  GameObject* container = view_.container.Get();
  ScratchFunctionInput* input = container && view_.chip ? view_.chip(container, type) : nullptr;
  if (!input) return nullptr;
  input->type = type;
  if (!text.empty()) {
    input->SetText(text);
    input->SetOld(text);
  }
  inputs_.push_back(input->ref<ScratchFunctionInput>());
  LateRebuild();
  return input;
}

// Finds the chip by its address; one that is not in the row, or is the title, is left untouched.
void ScratchCreateFunction::Remove(ScratchFunctionInput& input) {
  // The title chip stays.
  for (std::size_t i = 1; i < inputs_.size(); ++i)
    if (inputs_[i].Get() == &input) {
      inputs_.erase(inputs_.begin() + static_cast<std::ptrdiff_t>(i));
      input.gameObject()->SetActive(false);
      engine::Destroy(input.gameObject());
      LateRebuild();
      return;
    }
}

void ScratchCreateFunction::Show(const std::string& name) {
  Clear();
  if (GameObject* root = kit::Ref(view_.root, "ScratchCreateFunction.root")) root->SetActive(true);
  kit::SetText(view_.message.Get(), kit::Text::Plain(""));
  ScratchWorkspace* w = ScratchWorkspace::Of(this);
  // Stays null for an empty name, without a workspace, and for a name that is not registered; all
  // three open the dialog for a new function.
  const std::vector<ScratchFunctionArgument>* signature = nullptr;
  if (!name.empty() && w)
    for (const auto& [n, arguments] : w->functions())
      if (n == name) signature = &arguments;
  kit::SetText(view_.title.Get(), kit::Text::Key(signature ? "scratch.function.edit" : "scratch.function.title"));
  if (!signature) {
    oldName_.clear();
    const std::size_t count = w ? w->functions().size() : 0;
    const std::string word = Zukiworks::Localization::Vocabulary::Instance().Item("scratch.function.default");
    // Numbered one past the count of functions: with two registered the title ends in 3. The
    // number may already be in use, as Create makes the name unique later.
    CreateLabel(word + " " + std::to_string(count + 1));
    // Adding the chip recorded the default text as its former name. A new function has none, so it
    // is taken back.
    if (ScratchFunctionInput* title = inputs_.empty() ? nullptr : inputs_.front().Get()) title->SetOld(std::nullopt);
  } else {
    oldName_ = name;
    for (const ScratchFunctionArgument& a : *signature)
      if (a.type == "label" || a.type == "number" || a.type == "boolean") Add(a.type, a.text);
  }
  ScratchFunctionInput* title = inputs_.empty() ? nullptr : inputs_.front().Get();
  if (!title) return;
  // Chips come with a remove button; the title loses its own because a signature cannot do without
  // its first chip.
  if (GameObject* remove = title->gameObject()->FindDeep("Remove")) engine::Destroy(remove);
  if (GameObject* kind = title->gameObject()->FindDeep("Kind")) kit::SetText(kind->GetComponent<engine::Text>(), kit::Text::Key("scratch.function.name"));
  // Selects the title's input field, so it has the focus when the dialog opens.
  if (auto* field = title->gameObject()->GetComponentInChildren<engine::InputField>(true))
    engine::EventSystem::current().SetSelectedGameObject(field->gameObject());
}

// Reports the first problem in chip order. Labels may repeat, but parameters share one set of
// names whatever their type, so a number x and a boolean x clash. Names are compared as given,
// spaces included; Create passes them trimmed.
std::string ScratchCreateFunction::Refusal(const std::vector<ScratchFunctionArgument>& arguments) {
  if (arguments.empty()) return "scratch.function.blank";
  std::set<std::string> parameters;
  for (const ScratchFunctionArgument& a : arguments) {
    if (engine::Trim(a.text).empty()) return "scratch.function.blank";
    if (a.type != "label" && !parameters.insert(a.text).second) return "scratch.function.duplicate";
  }
  return {};
}

bool ScratchCreateFunction::Create() {
  ScratchWorkspace* w = ScratchWorkspace::Of(this);
  if (!w) return false;
  std::vector<ScratchFunctionArgument> arguments;
  // Former name to new name, for each chip that has a former one, including those whose text did
  // not change.
  std::map<std::string, std::string> renamed;
  for (auto& handle : inputs_)
    if (ScratchFunctionInput* input = handle.Get()) {
      const std::string text = engine::Trim(input->text());
      arguments.push_back({input->type, text});
      if (input->old()) renamed.emplace(*input->old(), text);
    }
  // Nothing has been registered or closed up to here, so a refusal leaves the chips as they were
  // for another try.
  if (const std::string why = Refusal(arguments); !why.empty()) {
    kit::SetText(view_.message.Get(), kit::Text::Key(why));
    return false;
  }
  Close();
  // Made unique while the edited function's entry still exists: an edit always registers a new
  // name (jump becomes jump2), so the old definition's removal cannot take the rebuilt blocks along.
  const std::string name = w->FunctionName(arguments.front().text);
  ScratchDock* dock = ScratchDock::Of(this);
  if (oldName_.empty()) {
    w->AddFunction(name, std::move(arguments), true);
    if (dock) dock->ReplaceFunction("", name, {});
    return true;
  }
  // The order matters: the new entry is there before the dock rebuilds the blocks from the old
  // name to the new one, and the old entry goes last, when the blocks have moved over.
  w->AddFunction(name, std::move(arguments), false);
  if (dock) dock->ReplaceFunction(oldName_, name, renamed);
  w->RemoveFunction(oldName_);
  // The old function no longer exists, so a further confirm must not be taken as an edit of it.
  oldName_.clear();
  return true;
}

// Only hides the dialog; the chips and oldName_ stay until the next Show replaces them.
void ScratchCreateFunction::Close() {
  if (GameObject* root = kit::Ref(view_.root, "ScratchCreateFunction.root")) root->SetActive(false);
}

void ScratchCreateFunction::LateRebuild() {
  // One frame later, when the chips have their sizes.
  engine::Tweens::Target(this, 0, {.duration = 0.0, .delay = 1.0 / 120}, [c = view_.container](float, bool atEnd) {
    // The tween is used as a timer, so only its last call does the work.
    if (!atEnd) return;
    if (GameObject* o = c.Get())
      if (auto* rect = o->rectTransform<engine::RectTransform>()) engine::LayoutRebuilder::RebuildLayout(rect);
  });
}
