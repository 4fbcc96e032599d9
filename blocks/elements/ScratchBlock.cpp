#include "blocks/elements/ScratchBlock.h"

#include "blocks/elements/ScratchConnector.h"
#include "blocks/elements/ScratchVariableConnector.h"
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

void ScratchBlock::DeclareMessages(engine::MessageTable& table) {
  ScratchElement::DeclareMessages(table);
  table.On("ConnectorChanged", &ScratchBlock::ConnectorChanged);
  table.On("VariableConnectorChanged", &ScratchBlock::VariableConnectorChanged);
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
  engine::SendMessageUpwards(gameObject(), "ConnectorChanged", {}, engine::SendMessageOptions::DontRequireReceiver);
}
