#include "blocks/elements/ScratchVariableConnector.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"

ScratchVariableConnector* ScratchVariable::parent() const {
  return gameObject()->GetComponentInParent<ScratchVariableConnector>(true);
}

void ScratchVariableConnector::Awake() { content_ = engine::Ref<engine::GameObject>(engine::Scene::FindWithTag("Content")); }

void ScratchVariableConnector::Connect(ScratchVariable* sv) {
  if (sv == nullptr) return;
  Disconnect();
  if (ScratchVariableConnector* other = sv->parent(); other != nullptr && other != this) other->Disconnect();
  variable_ = engine::Ref<ScratchVariable>(sv);
  engine::Transform& t = sv->gameObject()->transform();
  sv->gameObject()->SetParent(gameObject(), false);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
  Rebuild();
}

void ScratchVariableConnector::Disconnect() {
  ScratchVariable* sv = variable_.Get();
  if (sv == nullptr) return;
  sv->gameObject()->SetParent(content_.Get(), true);
  sv->gameObject()->SetAsLastSibling();
  variable_.Reset();
  Rebuild();
}

void ScratchVariableConnector::Rebuild() {
  if (gameObject()->activeInHierarchy()) StartRoutine(Refresh());
}

engine::Routine ScratchVariableConnector::Refresh() {
  co_await engine::EndOfFrame();
  engine::SendMessageUpwards(gameObject(), "VariableConnectorChanged", engine::MessageArg(*this),
                             engine::SendMessageOptions::DontRequireReceiver);
  onConnectorChanged.Raise(*this);
}
