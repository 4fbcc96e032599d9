#include "blocks/elements/Requirements.h"
#include "blocks/elements/BlockMessages.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Graphic.h"
#include "link/ZukiInterface.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/flow/ColorParent.h"
#include "blocks/elements/ScratchSession.h"

std::function<bool()> ScratchDimmer::condition() {
  if (condition_) return condition_;
  if (!derived_) {
    if (auto* requirement = GetComponent<ScratchRequirement>()) {
      engine::Ref<ScratchRequirement> ref(requirement);
      derived_ = [ref] { return ref ? ref->Satisfy() : true; };
    }
  }
  return derived_;
}

void ScratchDimmer::Dim() {
  auto* parent = GetComponent<ColorParent>();
  auto* inheritor = parent ? nullptr : GetComponent<ColorInheritor>();
  if (!color_) {
    color_ = parent ? parent->color() : inheritor ? inheritor->color() : engine::Color::White();
    // The block's body (its own picture, its rows and arms) is drawn in the block's colour by
    // plain graphics that no colour pusher reaches: they are found once, by that colour. Blocks
    // hanging inside or below this one, and reporters plugged into it, have colour parents of
    // their own and keep their looks.
    if (parent)
      for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        if (g->gameObject()->GetComponentInParent<ColorParent>(true) == parent && g->color() == *color_) body_.push_back(g->ref<engine::Graphic>());
  }
  engine::Color c = *color_;
  std::function<bool()> test = condition();
  if (test && !test()) c = engine::Color{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a};
  shown_ = c;
  if (parent != nullptr)
    parent->SetColor(c);
  else if (inheritor != nullptr)
    inheritor->SetColor(c);
  for (const auto& g : body_)
    if (engine::Graphic* graphic = g.Get()) graphic->SetColor(c);
}

void ScratchConfigurationDependent::Awake() {
  subscription_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const ZukiInterface::Bytes&) {
    if (onConfigurationChanged_) onConfigurationChanged_();
  });
}

void ScratchConfigurationDependent::SetOnConfigurationChanged(std::function<void()> callback) {
  onConfigurationChanged_ = std::move(callback);
  if (onConfigurationChanged_) onConfigurationChanged_();
}

void ScratchRequirement::Start() {
  ScratchSession* session = ScratchSession::Of(this);
  if (!session) return;  // a block off every screen holds nothing back
  session_ = session->ref<ScratchSession>();
  session->Join(*this);
}

void ScratchRequirement::OnDestroy() {
  if (ScratchSession* session = session_.Get()) session->Leave(*this);
}

void ScratchVariablesDependent::SetOnVariablesChanged(Callback callback) {
  onVariablesChanged_ = std::move(callback);
  if (!onVariablesChanged_) return;
  // The global variables of the block workspace (none off a screen, or before it has them).
  const ScratchSession* session = ScratchSession::Of(this);
  const ScratchMachine::VariableMap* globals = session && session->workspaceVariables ? session->workspaceVariables() : nullptr;
  static const ScratchMachine::VariableMap empty;
  onVariablesChanged_(globals ? *globals : empty);
}

void ScratchVariablesDependent::GlobalVariablesChanged(const ScratchMachine::VariableMap& globalVariables) {
  if (onVariablesChanged_) onVariablesChanged_(globalVariables);
}

void ScratchVariablesDependent::DeclareMessages(engine::MessageTable& table) {
  engine::Component::DeclareMessages(table);
  table.On(BlockMessages::GlobalVariablesChanged, &ScratchVariablesDependent::GlobalVariablesChanged);
}
