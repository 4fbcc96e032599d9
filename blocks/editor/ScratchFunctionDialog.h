#pragma once
// ScratchCreateFunction : engine::Component. The function dialog: a title chip followed by any
// sequence of number parameters, true/false parameters and label words. Confirming registers
// the signature under the title made unique, makes the definition block of a new function, and
// rebuilds the definitions and calls of an edited one (the palette follows). A blank chip, or a
// parameter named like another one, is refused with a message and the dialog stays open.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "blocks/catalogue/ScratchFactory.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

class ScratchFunctionInput;

struct ScratchFunctionDialogView {
  engine::Ref<engine::GameObject> root{};       // shown while open
  engine::Ref<engine::GameObject> container{};  // holds the chips in signature order
  engine::Ref<engine::Text> message{};          // why the signature was refused
  // Makes a chip of `type` ("label", "number", "boolean") as the last child of `parent`.
  std::function<ScratchFunctionInput*(engine::GameObject* parent, const std::string& type)> chip{};
  engine::Ref<engine::Text> title{};            // "Make a function", or "Edit function" for one that exists
};

class ScratchCreateFunction : public engine::Component, public kit::IRequiredHandles {
public:
  explicit ScratchCreateFunction(ScratchFunctionDialogView view) : view_(std::move(view)) {}

  // Opens for a new function (empty name) or for editing function `name`.
  void Show(const std::string& name);
  void ShowNew() { Show(""); }
  // Appends a chip; a non-empty `text` is its text and its former name.
  ScratchFunctionInput* CreateNumber(const std::string& text = "") { return Add("number", text); }
  ScratchFunctionInput* CreateBoolean(const std::string& text = "") { return Add("boolean", text); }
  ScratchFunctionInput* CreateLabel(const std::string& text = "") { return Add("label", text); }
  // Removes and destroys a chip (the title chip has no remove button).
  void Remove(ScratchFunctionInput& input);
  // Confirms; false (the dialog stays open with the message) for a refused signature.
  bool Create();
  void CreateClick() { Create(); }
  void Close();

  bool open() const;
  const std::vector<engine::Ref<ScratchFunctionInput>>& inputs() const { return inputs_; }

  // Why `arguments` cannot be a signature: a vocabulary key, or empty when it can.
  static std::string Refusal(const std::vector<ScratchFunctionArgument>& arguments);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  ScratchFunctionInput* Add(const std::string& type, const std::string& text);
  void Clear();
  void LateRebuild();

  ScratchFunctionDialogView view_;
  std::vector<engine::Ref<ScratchFunctionInput>> inputs_;
  std::string oldName_;  // empty: a new function
  engine::Subscription removeRequests_;
};
