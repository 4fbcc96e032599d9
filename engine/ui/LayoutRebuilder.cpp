#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiRoles.h"
#include "engine/core/StaticState.h"


namespace engine {

namespace {

std::vector<Ref<RectTransform>>& Pending() {
  static std::vector<Ref<RectTransform>> pending;
  return pending;
}
// Where each pending root sits in Pending(): a program of thousands of blocks marks its roots
// thousands of times, and a scan of the list per mark made loading it quadratic.
std::unordered_map<const RectTransform*, std::size_t>& PendingIndex() {
  static std::unordered_map<const RectTransform*, std::size_t> index;
  return index;
}
bool rebuilding = false;
// The root an outermost immediate rebuild is laying out (null otherwise).
const RectTransform* immediateRoot = nullptr;

// What the running pass (RunPendingPass) learns; see LayoutPass.h.
struct PassNotes {
  bool active = false;
  int notices = 0;
  struct Change {
    Ref<RectTransform> rect;
    Vector2 first, last;
  };
  std::vector<Change> changes;
  std::unordered_map<const RectTransform*, std::size_t> changeAt;
  // Roots marked during the pass other than by telling a size change: those are kept.
  std::unordered_set<const RectTransform*> otherMarks;
  void Clear() {
    changes.clear();
    changeAt.clear();
    otherMarks.clear();
  }
};
PassNotes& Notes() {
  static PassNotes notes;
  return notes;
}

template <class I>
bool HasEnabled(const RectTransform* rect) {
  if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
  bool any = false;
  ForEachUi<I>(rect->gameObject(), [&](I&, Component& c) { any = any || c.isActiveAndEnabled(); });
  return any;
}

template <class I>
std::vector<I*> Enabled(const GameObject* go) {
  std::vector<I*> out;
  ForEachUi<I>(go, [&](I& i, Component& c) {
    if (c.isActiveAndEnabled()) out.push_back(&i);
  });
  return out;
}

void Calculate(RectTransform* rect, bool vertical) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(go);
  // Only elements care about their children's sizes; a plain rectangle ends the descent.
  if (elements.empty()) return;
  for (int i = 0; i < go->childCount(); ++i)
    if (RectTransform* child = RectOf(go->child(i))) Calculate(child, vertical);
  for (ILayoutElement* e : elements) {
    if (vertical) e->CalculateLayoutInputVertical();
    else e->CalculateLayoutInputHorizontal();
  }
}

void Control(RectTransform* rect, bool vertical) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(go);
  if (controllers.empty()) return;
  auto run = [vertical](ILayoutController* c) {
    if (vertical) c->SetLayoutVertical();
    else c->SetLayoutHorizontal();
  };
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
  for (int i = 0; i < go->childCount(); ++i)
    if (RectTransform* child = RectOf(go->child(i))) Control(child, vertical);
}

void Rebuild(RectTransform* rect) {
  bool outer = !rebuilding;
  rebuilding = true;
  Calculate(rect, false);
  Control(rect, false);
  Calculate(rect, true);
  Control(rect, true);
  if (outer) rebuilding = false;
}

int Depth(const RectTransform* r) { return r->gameObject()->depth(); }

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  RectTransform* root = rect;
  for (RectTransform* p = root->parentRect(); p && HasEnabled<ILayoutGroup>(p); p = p->parentRect()) root = p;
  if (root == rect && !HasEnabled<ILayoutController>(root)) return;
  // The sizes an immediate rebuild of this root sets are final: what they tell its groups while it
  // runs would only lay it out again, the same way, in the frame's pass.
  if (root == immediateRoot && Notes().notices > 0) return;
  if (PassNotes& notes = Notes(); notes.active && notes.notices == 0) notes.otherMarks.insert(root);
  auto& pending = Pending();
  auto [at, added] = PendingIndex().try_emplace(root, pending.size());
  if (!added) {
    // The same address may belong to a new rectangle once the old one is gone.
    if (pending[at->second].Get() != root) pending[at->second] = root;
    return;
  }
  pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  if (rebuilding) {
    Rebuild(rect);
    return;
  }
  // A root waiting for the frame's pass is rebuilt whole here: the pass need not do it again
  // (a block built part by part marks its rows, then lays them out once). Marks made while it is
  // rebuilt, other than by the sizes it sets, keep it waiting.
  auto& index = PendingIndex();
  if (auto at = index.find(rect); at != index.end()) {
    if (Ref<RectTransform>& waiting = Pending()[at->second]; waiting.Get() == rect) waiting = Ref<RectTransform>();
    index.erase(at);
  }
  immediateRoot = rect;
  Rebuild(rect);
  immediateRoot = nullptr;
}

void LayoutRebuilder::RebuildLayout(RectTransform* rect) {
  for (RectTransform* r = rect; r; r = r->parentRect()) ForceRebuildLayoutImmediate(r);
}

void LayoutRebuilder::RebuildLayoutDepthFirst(RectTransform* rect) {
  if (!rect) return;
  GameObject* go = rect->gameObject();
  for (int i = 0; i < go->childCount(); ++i) RebuildLayoutDepthFirst(RectOf(go->child(i)));
  ForceRebuildLayoutImmediate(rect);
}

void LayoutRebuilder::RunPendingPass() {
  if (rebuilding) return;
  std::vector<Ref<RectTransform>> roots;
  roots.swap(Pending());
  PendingIndex().clear();
  std::vector<RectTransform*> live;
  for (auto& r : roots)
    if (RectTransform* t = r.Get(); t && t->gameObject()->activeInHierarchy()) live.push_back(t);
  // Parents before children, so a nested root sees its final size.
  std::stable_sort(live.begin(), live.end(), [](RectTransform* a, RectTransform* b) { return Depth(a) < Depth(b); });
  PassNotes& notes = Notes();
  notes.Clear();
  notes.active = true;
  for (RectTransform* t : live) Rebuild(t);
  notes.active = false;
  const bool settled = std::all_of(notes.changes.begin(), notes.changes.end(), [](const PassNotes::Change& c) {
    return !c.rect.Get() || (c.first.x == c.last.x && c.first.y == c.last.y);
  });
  if (settled && !notes.changes.empty()) {
    // Every size the pass changed is back where it began: the marks its size changes made would
    // only run the same pass again.
    auto& pending = Pending();
    std::vector<Ref<RectTransform>> kept;
    for (auto& r : pending)
      if (notes.otherMarks.count(r.Get())) kept.push_back(r);
    pending.swap(kept);
    PendingIndex().clear();
    for (std::size_t i = 0; i < pending.size(); ++i) PendingIndex().emplace(pending[i].Get(), i);
  }
  notes.Clear();
}

namespace layoutpass {

void SizeChanged(RectTransform& rect, Vector2 before, Vector2 after) {
  PassNotes& notes = Notes();
  if (!notes.active) return;
  auto [at, added] = notes.changeAt.try_emplace(&rect, notes.changes.size());
  if (added) notes.changes.push_back({Ref<RectTransform>(&rect), before, after});
  else notes.changes[at->second].last = after;
}

Notice::Notice() { ++Notes().notices; }
Notice::~Notice() { --Notes().notices; }

}  // namespace layoutpass

bool LayoutRebuilder::HasPending() { return !Pending().empty(); }
bool LayoutRebuilder::IsRebuilding() { return rebuilding; }
void LayoutRebuilder::Reset() {
  Pending().clear();
  PendingIndex().clear();
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("ui.layout", [] { engine::LayoutRebuilder::Reset(); });
}  // namespace
