// Dragging a reporter: the preview in the slot it would go into, and the drop.
#include "blocks/elements/ScratchHelper.h"
#include "blocks/elements/ScratchSession.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/scene/Scene.h"

void ScratchVariable::Awake() { drag_.Find(*this); }

// The preview is an object of its own and has to be destroyed separately. The slot is released,
// not disconnected, since Disconnect would move this dying object under the content.
void ScratchVariable::OnDestroy() {
  if (ScratchVariable* p = placeholder_.Get()) engine::Destroy(p->gameObject());
  if (ScratchVariableConnector* slot = parent(); slot && slot->variable() == this) slot->Release();
}

void ScratchVariable::OnBeginDrag(engine::PointerEventData& e) {
  // Done before the slots are gathered, so the slot it came from counts as empty and can take it
  // back.
  if (ScratchVariableConnector* slot = parent(); slot && slot->variable() == this) slot->Disconnect();
  anotherConnectors_.clear();
  // The empty slots of its type on its screen (the watch panel's too), but its own.
  const ScratchSession* session = ScratchSession::Of(this);
  const std::vector<ScratchVariableConnector*> slots = session ? session->members<ScratchVariableConnector>().Live() : std::vector<ScratchVariableConnector*>{};
  // Slots inside the dragged reporter are left out, as it can't be plugged into itself. One shared
  // flag is enough: a slot of type 5 (Number and String) takes a Number reporter (5 & 1 = 1) but
  // no Boolean one (5 & 2 = 0).
  for (ScratchVariableConnector* c : slots)
    if (c->gameObject()->activeInHierarchy() && !c->gameObject()->IsChildOf(gameObject()) && (c->type & type) != 0 && !c->variable())
      anotherConnectors_.push_back(c->ref<ScratchVariableConnector>());
  // Keeps its local position values rather than its place on screen, unlike a stack block.
  drag_.Begin(*this, e, false);
  // Made on the first drag and reused; OnEndDrag only switches it off.
  if (!placeholder_.Get()) {
    auto* p = drag_.MakePlaceholder(*this)->AddComponent<ScratchVariable>();
    p->type = type;
    placeholder_ = p->ref<ScratchVariable>();
  }
  // Cleared so that a drop with no OnDrag before it can't use the previous drag's slot.
  lastConnector_.Reset();
  sameConnector_.Reset();
}

ScratchVariableConnector* ScratchVariable::FindPlace() const {
  auto [nearest, distance] = ScratchHelper::FindNearest(anotherConnectors_, *this);
  return nearest && drag_.Near(distance) ? nearest : nullptr;
}

void ScratchVariable::OnDrag(engine::PointerEventData& e) {
  drag_.Follow(*this, e);
  ScratchVariable* p = placeholder_.Get();
  if (!p) return;
  ScratchVariableConnector* slot = FindPlace();
  lastConnector_ = engine::Ref<ScratchVariableConnector>(slot);
  // Acts only when the target changes; otherwise each pointer move would replug the preview and
  // start another layout refresh.
  if (slot != sameConnector_.Get()) {
    PlaceholderDisconnect();
    p->gameObject()->SetActive(slot != nullptr);
    if (slot) slot->Connect(p);
  }
  sameConnector_ = lastConnector_;
  drag_.ShowBin(e);
}

void ScratchVariable::OnEndDrag(engine::PointerEventData& e) {
  if (ScratchVariable* p = placeholder_.Get()) {
    PlaceholderDisconnect();
    p->gameObject()->SetActive(false);
  }
  // A reporter dropped on the bin is neither plugged in nor announced through blockDropped.
  if (drag_.EndOverBin(e)) {
    engine::Destroy(gameObject());
    return;
  }
  if (ScratchVariableConnector* slot = lastConnector_.Get()) slot->Connect(this);
  drag_.End(*this);
  if (ScratchSession* session = ScratchSession::Of(this)) session->blockDropped().Raise(*this);
}

void ScratchVariable::PlaceholderDisconnect() {
  ScratchVariable* p = placeholder_.Get();
  if (!p) return;
  // parent() gives the nearest connector above, which need not hold the preview, hence the second
  // test.
  if (ScratchVariableConnector* slot = p->parent(); slot && slot->variable() == p) slot->Disconnect();
}
