#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/BlockMessages.h"

#include "blocks/elements/ScratchConnector.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/core/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"

ScratchConnector* ScratchBlock::MainConnector() const { return connectors.empty() ? nullptr : connectors[0].Get(); }

ScratchBlock* ScratchBlock::Next() const {
  ScratchConnector* main = MainConnector();
  return main ? main->next() : nullptr;
}

ScratchConnector* ScratchBlock::Last() const {
  const ScratchBlock* block = this;
  while (ScratchBlock* next = block->Next()) block = next;
  return block->MainConnector();
}

ScratchConnector* ScratchBlock::ParentConnector() const { return gameObject()->GetComponentInParent<ScratchConnector>(true); }

void ScratchBlock::Disconnect() {
  ScratchConnector* parent = ParentConnector();
  if (parent != nullptr && parent->next() == this) parent->Disconnect();
}

float ScratchBlock::RowHeight(int row) const {
  if (row < 0 || row >= static_cast<int>(content.size())) return 0;
  engine::GameObject* o = content[static_cast<std::size_t>(row)].Get();
  auto* rect = o ? o->rectTransform<engine::RectTransform>() : nullptr;
  return rect ? rect->rect().height : 0;
}

float ScratchBlock::ContentHeight() const { return RowHeight(0) + 2; }

float ScratchBlock::ChildrenHeight() const {
  ScratchBlock* next = Next();
  return next ? next->Height() : 0;
}

float ScratchBlock::ArmHeight(int index) const {
  ScratchConnector* c = index < static_cast<int>(connectors.size()) ? connectors[static_cast<std::size_t>(index)].Get() : nullptr;
  ScratchBlock* inner = c ? c->next() : nullptr;
  return inner ? inner->Height() - 46 + 112 : 112;
}

void ScratchBlock::SetHeight(const engine::Ref<engine::RectTransform>& rect, float height) {
  if (engine::RectTransform* r = rect.Get()) r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void ScratchIfElse::ConnectorChanged() {
  engine::Log::Info("ConnectorChanged!");
  Resize();
}

void ScratchIfElse::VariableConnectorChanged(ScratchVariableConnector&) {
  engine::Log::Info("VariableConnectorChanged!");
  Resize();
}

void ScratchIfElse::Resize() {
  SetHeight(tail, TailHeight());
  SetHeight(tassel, TasselHeight());
}

void ScratchBlock::DeclareMessages(engine::MessageTable& table) {
  ScratchElement::DeclareMessages(table);
  table.On(BlockMessages::ConnectorChanged, &ScratchBlock::ConnectorChanged);
  table.On(BlockMessages::VariableConnectorChanged, &ScratchBlock::VariableConnectorChanged);
}

void ScratchConnector::Awake() { content_ = engine::Ref<engine::GameObject>(engine::Scene::FindWithTag("Content")); }

void ScratchConnector::Connect(ScratchBlock* block) {
  if (block == nullptr || block == next_.Get()) return;
  block->Disconnect();
  if (ScratchBlock* former = next_.Get()) {
    if (ScratchConnector* last = block->Last()) {
      next_.Reset();
      last->Connect(former);
    }
  }
  next_ = engine::Ref<ScratchBlock>(block);
  engine::Transform& t = block->gameObject()->transform();
  block->gameObject()->SetParent(gameObject(), false);
  t.SetLocalScale({1, 1, 1});
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&t))
    rect->SetAnchoredPosition({0, 0});
  else
    t.SetLocalPosition({0, 0, t.localPosition().z});
  Changed();
}

void ScratchConnector::Disconnect() {
  ScratchBlock* block = next_.Get();
  if (block == nullptr) return;
  block->gameObject()->SetParent(content_.Get(), true);
  next_.Reset();
  Changed();
}

void ScratchConnector::Changed() {
  engine::SendMessageUpwards(gameObject(), BlockMessages::ConnectorChanged, {}, engine::SendMessageOptions::DontRequireReceiver);
}
