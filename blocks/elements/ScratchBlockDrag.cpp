// Dragging a stack block: the preview, the landing places and the drop.
#include <algorithm>

#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchHelper.h"
#include "blocks/elements/ScratchSession.h"
#include "engine/scene/Scene.h"
#include "engine/core/Log.h"

namespace {

bool Inside(const engine::Component& c, const engine::GameObject* root) { return c.gameObject()->IsChildOf(root); }
bool Shown(const engine::Component& c) { return c.gameObject()->activeInHierarchy(); }

}  // namespace

// The preview block made in OnBeginDrag is a ScratchBlock too, so it also runs this when it wakes.
void ScratchBlock::Awake() {
  drag_.Find(*this);
  member_.Enter(*this);
}

void ScratchBlock::Start() { member_.Enter(*this); }

// The preview hangs under the workspace content or in another stack, not under this block, so it
// would outlive the block if it were not destroyed here.
void ScratchBlock::OnDestroy() {
  member_.Exit(*this);
  if (ScratchBlock* p = placeholder_.Get()) engine::Destroy(p->gameObject());
}

void ScratchBlock::OnBeginDrag(engine::PointerEventData& e) {
  const engine::GameObject* self = gameObject();
  // The landing places are gathered once per drag, so OnDrag only has to measure distances. The
  // preview stays out of them: on the first drag it does not exist yet, and later OnEndDrag has
  // left it inactive, which Shown rejects.
  anotherConnectors_.clear();
  anotherBlocks_.clear();
  anotherBlocksNoParents_.clear();
  // The places it may land: the shown blocks and connectors of its screen but its own stack's.
  const ScratchSession* session = ScratchSession::Of(this);
  const std::vector<ScratchConnector*> connectorsShown = session ? session->members<ScratchConnector>().Live() : std::vector<ScratchConnector*>{};
  const std::vector<ScratchBlock*> blocksShown = session ? session->members<ScratchBlock>().Live() : std::vector<ScratchBlock*>{};
  for (ScratchConnector* c : connectorsShown)
    if (Shown(*c) && !Inside(*c, self)) anotherConnectors_.push_back(c->ref<ScratchConnector>());
  for (ScratchBlock* b : blocksShown) {
    if (!Shown(*b) || Inside(*b, self) || b->startBlock) continue;
    anotherBlocks_.push_back(b->ref<ScratchBlock>());
    // Only the tops of free stacks are kept here. A block that already hangs somewhere is reached
    // through the connector above it.
    if (!b->ParentConnector()) anotherBlocksNoParents_.push_back(b->ref<ScratchBlock>());
  }
  // Must come before drag_.Begin: the parent connector is found by walking up the tree, and Begin
  // moves the block under the root canvas.
  Disconnect();
  drag_.Begin(*this, e, true);
  if (!placeholder_.Get()) {
    engine::GameObject* o = drag_.MakePlaceholder(*this);
    auto* p = o->AddComponent<ScratchBlock>();
    engine::GameObject* row = engine::GameObject::CreateWith<engine::RectTransform>("row 0", o);
    // The preview is a plain block with one row, and its content height adds 2 to that row. For an
    // element height of 50 the row is 48, and the preview measures 50 again, arms included.
    row->rectTransform<engine::RectTransform>()->SetSizeDelta({0, std::max(0.0f, ElementHeight() - 2)});
    p->content.push_back(row->ref());
    // As many connectors as the block has, in the same order, because PlaceholderConnectorFor
    // pairs them by index.
    for (std::size_t i = 0; i < connectors.size(); ++i)
      p->connectors.push_back(
          engine::GameObject::CreateWith<engine::RectTransform>("connector " + std::to_string(i), o)->AddComponent<ScratchConnector>()->ref<ScratchConnector>());
    placeholder_ = p->ref<ScratchBlock>();
  }
  // Without this reset, the first OnDrag could take the last drag's place for the current one and
  // leave the preview hidden.
  lastConnector_.Reset();
  sameConnector_.Reset();
  lastBlock_.Reset();
  sameBlock_.Reset();
}

ScratchConnector* ScratchBlock::PlaceholderConnectorFor(const ScratchConnector& found) const {
  ScratchBlock* p = placeholder_.Get();
  for (std::size_t i = 0; i < connectors.size() && i < p->connectors.size(); ++i)
    if (connectors[i].Get() == &found) return p->connectors[i].Get();
  // The preview stands for the whole dragged stack. If A is dragged with B below it, the place
  // found may be B's main connector, which is not one of A's; the preview's connector 0 then takes
  // its part.
  if (&found == Last()) return p->MainConnector();
  engine::Log::Error("Neither block nor connector found!");
  return nullptr;
}

void ScratchBlock::OnDrag(engine::PointerEventData& e) {
  drag_.Follow(*this, e);
  ScratchBlock* p = placeholder_.Get();
  if (!p) return;
  ScratchConnector* connector = nullptr;
  ScratchBlock* block = nullptr;
  const bool found = FindPlace(connector, block);
  // Stored even when nothing was found: both are then null, and OnEndDrag leaves the block free.
  lastConnector_ = engine::Ref<ScratchConnector>(connector);
  lastBlock_ = engine::Ref<ScratchBlock>(block);
  if (found) {
    if (connector == sameConnector_.Get() && block == sameBlock_.Get()) return;  // the same place: nothing moves
    if (block == p || Inside(*connector, p->gameObject())) {
      engine::Log::Error("Placeholder block found!");
      return;
    }
    if (connector->next() == p) {
      engine::Log::Error("Placeholder next found!");
      return;
    }
    // The stack split by the previous preview is joined again before the preview goes to its new
    // place.
    PlaceholderDisconnect();
    if (block == this) {
      connector->Connect(p);
    } else if (ScratchConnector* own = PlaceholderConnectorFor(*connector)) {
      // The preview goes above the other stack, which stays where it is.
      p->transform().SetPosition(p->transform().position() + (block->transform().position() - own->transform().position()));
      own->Connect(block);
    }
    // As large as the block now (it may have been measured since the preview was made).
    if (auto* own = gameObject()->rectTransform<engine::RectTransform>())
      if (auto* shadow = p->gameObject()->rectTransform<engine::RectTransform>()) shadow->SetSizeDelta(own->rect().size());
    p->gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
  } else {
    PlaceholderDisconnect();
    p->gameObject()->SetActive(false);
  }
  // Reached only once the preview has been moved or hidden; the error returns above leave the old
  // place remembered, so the next move tries again.
  sameConnector_ = lastConnector_;
  sameBlock_ = lastBlock_;
  drag_.ShowBin(e);
}

void ScratchBlock::OnEndDrag(engine::PointerEventData& e) {
  if (ScratchBlock* p = placeholder_.Get()) {
    // The stack is made whole first, so that the real block is connected to it and not to the
    // preview.
    PlaceholderDisconnect();
    p->gameObject()->SetActive(false);
  }
  if (drag_.EndOverBin(e)) {
    engine::Destroy(gameObject());
    return;
  }
  ScratchConnector* connector = lastConnector_.Get();
  ScratchBlock* block = lastBlock_.Get();
  // Comes before drag_.End, which moves the block to the workspace only if it is still under the
  // root canvas. A block hung on another's connector has left the canvas by then; one that took a
  // stack below itself has not.
  if (connector && block) connector->Connect(block);
  drag_.End(*this);
  if (ScratchSession* session = ScratchSession::Of(this)) session->blockDropped().Raise(*this);
}

void ScratchBlock::PlaceholderDisconnect() {
  ScratchBlock* p = placeholder_.Get();
  if (!p) return;
  // Both neighbours are noted before any link is cut, since they cannot be found afterwards. From
  // A, preview, B the result is A, B. With no parent, the stack below the preview simply goes back
  // to the workspace.
  ScratchConnector* parent = p->ParentConnector();
  ScratchBlock* held = nullptr;
  for (const auto& c : p->connectors)
    if (c && c->next()) held = c->next();
  if (parent && parent->next() == p) {
    parent->Disconnect();
  }
  for (const auto& c : p->connectors)
    if (c) c->Disconnect();
  if (parent) {
    if (held)
      parent->Connect(held);
    else
      parent->Disconnect();
  }
}

// Hanging the dragged block on another connector wins over taking a stack below or inside it, even
// if that stack is nearer. Start blocks skip the first choice.
bool ScratchBlock::FindPlace(ScratchConnector*& connector, ScratchBlock*& block) const {
  connector = nullptr;
  block = nullptr;
  if (!startBlock) {
    auto [nearest, distance] = ScratchHelper::FindNearest(anotherConnectors_, *this);
    if (nearest && drag_.Near(distance)) {
      connector = nearest;
      block = const_cast<ScratchBlock*>(this);
      return true;
    }
  }
  // Another stack's top near the dragged stack's bottom, or near one of its empty inner connectors.
  std::vector<ScratchConnector*> candidates;
  if (ScratchConnector* last = Last()) candidates.push_back(last);
  for (std::size_t i = 1; i < connectors.size(); ++i)
    if (connectors[i] && !connectors[i]->next()) candidates.push_back(connectors[i].Get());
  float best = 0;
  for (ScratchConnector* candidate : candidates) {
    auto [nearest, distance] = ScratchHelper::FindNearest(anotherBlocksNoParents_, *candidate);
    // A null `block` means no candidate has counted yet, so the initial 0 in `best` is never
    // compared. With distances 90 and then 40, the second replaces the first.
    if (nearest && (!block || distance < best)) {
      best = distance;
      block = nearest;
      connector = candidate;
    }
  }
  if (block && drag_.Near(best)) return true;
  // The loop may have filled these with a place that is too far away, and OnDrag stores them
  // whatever is returned.
  connector = nullptr;
  block = nullptr;
  return false;
}
