#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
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

int Depth(const RectTransform* r) {
  int d = 0;
  for (const GameObject* o = r->gameObject()->parent(); o; o = o->parent()) ++d;
  return d;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  RectTransform* root = rect;
  for (RectTransform* p = root->parentRect(); p && HasEnabled<ILayoutGroup>(p); p = p->parentRect()) root = p;
  if (root == rect && !HasEnabled<ILayoutController>(root)) return;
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
  if (rect && rect->gameObject()) Rebuild(rect);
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
  for (RectTransform* t : live) Rebuild(t);
}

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
