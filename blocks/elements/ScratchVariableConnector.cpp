#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/elements/BlockMessages.h"

#include "blocks/elements/ScratchBlock.h"

#include <utility>

#include "engine/routine/Routine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"

ScratchVariableConnector* ScratchVariable::parent() const {
  return gameObject()->GetComponentInParent<ScratchVariableConnector>(true);
}

void ScratchVariable::Build() {
  auto* group = GetComponent<engine::HorizontalLayoutGroup>();
  ScratchElement* head = first();
  ScratchElement* tail = last();
  if (group == nullptr || head == nullptr || tail == nullptr) return;
  engine::RectOffset padding = group->padding();
  // Round ends fit a number field snugly; hexagon ends leave room for a boolean field or a drop-down.
  auto pad = [this](const std::string& kind) {
    if (type == Boolean) return kind == "field boolean" ? 10 : kind == "popdown" ? 40 : -1;
    if (type == Number) return kind == "field number" ? 8 : -1;
    return -1;
  };
  if (int left = pad(head->elementType); left >= 0) padding.left = left;
  if (int right = pad(tail->elementType); right >= 0) padding.right = right;
  group->SetPadding(padding);
}

void ScratchVariableConnector::Awake() {
  content_.Get(gameObject());
  member_.Enter(*this);
}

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
  sv->gameObject()->SetParent(content(), true);
  sv->gameObject()->SetAsLastSibling();
  variable_.Reset();
  Rebuild();
}

void ScratchVariableConnector::Release() {
  if (!variable_.Get()) return;
  variable_.Reset();
  Rebuild();
}

void ScratchVariableConnector::Rebuild() {
  // A quiet change (a program being loaded) tells the blocks above nothing: the loader sizes
  // every arm once at the end.
  if (ScratchElement::Held(*gameObject())) quietRefresh_ = true;
  if (gameObject()->activeInHierarchy()) StartRoutine(Refresh());
}

engine::Routine ScratchVariableConnector::Refresh() {
  co_await engine::EndOfFrame();
  if (!std::exchange(quietRefresh_, false)) {
    ScratchBlock::MeasurePass pass(ScratchBlock::HeightsHome(content(), *gameObject()));
    engine::SendMessageUpwards(gameObject(), BlockMessages::VariableConnectorChanged, engine::MessageArg(*this),
                               engine::SendMessageOptions::DontRequireReceiver);
  }
  onConnectorChanged.Raise(*this);
  // The slot's size changed: lay out its row and every group above it now, up to the stack block
  // that holds it (the blocks above in its stack have rows of their own that did not change, and
  // climbing through them would cost a long stack its length for every slot).
  if (auto* group = gameObject()->GetComponentInParent<engine::LayoutGroup>(true))
    for (auto* rect = group->gameObject()->rectTransform<engine::RectTransform>(); rect; rect = rect->parentRect()) {
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
      if (rect->GetComponent<ScratchBlock>()) break;
    }
}
