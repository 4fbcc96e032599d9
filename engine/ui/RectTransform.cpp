/*
 * Places a rectangle relative to its parent's and reports when its size changes. Size and local x
 * and y are derived on demand from anchors, pivot, size delta and anchored position, climbing to
 * the parent where needed. Setters write those fields and call PoseChanged; those that can affect
 * the size then call CheckSizeChanged, which compares with lastSize_, notifies listeners on the
 * object and descends to the children. A new field that feeds the size needs both calls.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
// A size handler may resize again; this bounds the nesting of such chains.
int notifyDepth = 0;
// At this depth the listeners are skipped with a warning, but the children are still checked.
constexpr int kMaxNotifyDepth = 16;

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Exactly the stored value (the vectors' == allows a tolerance; a cache must see every change).
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

RectTransform* RectOf(const GameObject* object) {
  if (!object) return nullptr;
  Transform& t = object->transform();
  // Transform → RectTransform is single inheritance: once the role says so, a static cast is exact.
  return (UiRolesOf(t) & ui_roles::kBit<RectTransform>) ? static_cast<RectTransform*>(&t) : nullptr;
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return p && (UiRolesOf(*p) & ui_roles::kBit<RectTransform>) ? static_cast<RectTransform*>(p) : nullptr;
}

// Gives the parent's size and its min corner in the parent's own space, where the pivot is the
// origin: size 200 with pivot 0.5 starts at -100. Without a parent rectangle both stay zero.
void RectTransform::ParentFrame(Vector2& size, Vector2& min) const {
  size = {};
  min = {};
  if (RectTransform* p = parentRect()) {
    size = p->size();
    min = Vector2::Scale(-p->pivot(), size);
  }
}

Vector2 RectTransform::size() const {
  // Point anchors: the size does not follow the parent's, so a deep tree is not walked for it.
  if (anchorMin_.x == anchorMax_.x && anchorMin_.y == anchorMax_.y) return sizeDelta_;
  Vector2 ps, pmin;
  ParentFrame(ps, pmin);
  // Anchors 0 and 1 under a parent 200 wide, with a size delta of -20, give 180.
  return Vector2::Scale(anchorMax_ - anchorMin_, ps) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point anchoredPosition_ is measured from, the pivot's fraction of the way between the
// anchors. With a parent 200 wide starting at -100, anchors 0 and 0.5 and pivot 0.5 give -50.
Vector2 RectTransform::ReferencePoint() const {
  Vector2 ps, pmin;
  ParentFrame(ps, pmin);
  Vector2 amin = pmin + Vector2::Scale(anchorMin_, ps);
  Vector2 amax = pmin + Vector2::Scale(anchorMax_, ps);
  return amin + Vector2::Scale(pivot_, amax - amin);
}

// x and y are worked out on each read, so a parent's resize moves this rectangle without a write;
// only z is stored.
Vector3 RectTransform::ReadLocalPosition() const {
  Vector2 p = ReferencePoint() + anchoredPosition_;
  return {p.x, p.y, storedLocalPosition().z};
}

void RectTransform::WriteLocalPosition(Vector3 p) {
  const Vector2 a = Vector2{p.x, p.y} - ReferencePoint();
  SetAnchoredPosition3D({a.x, a.y, p.z});
}

Vector3 RectTransform::anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, storedLocalPosition().z}; }
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  if (Same(anchoredPosition_, {v.x, v.y}) && storedLocalPosition().z == v.z) return;
  anchoredPosition_ = {v.x, v.y};
  SetStoredLocalPosition({0, 0, v.z});
  PoseChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (!Same(min, anchorMin_) || !Same(max, anchorMax_)) {
    anchorMin_ = min;
    anchorMax_ = max;
    PoseChanged();
  }
  // Runs even when the anchors matched, since lastSize_ may be behind the current size.
  CheckSizeChanged();
}
void RectTransform::SetPivot(Vector2 v) {
  if (Same(v, pivot_)) return;
  pivot_ = v;
  PoseChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (Same(v, anchoredPosition_)) return;
  anchoredPosition_ = v;
  PoseChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (!Same(v, sizeDelta_)) {
    sizeDelta_ = v;
    PoseChanged();
  }
  CheckSizeChanged();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(pivot_, sizeDelta_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Vector2::Scale(Vector2{1, 1} - pivot_, sizeDelta_); }

// Moves the min corner and keeps offsetMax: with pivot 0.5, size 100 and position 0, going from
// -50 to -30 leaves size 80 and position 10.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vector2::Scale(d, Vector2{1, 1} - pivot_);
  if (d.x != 0 || d.y != 0) PoseChanged();
  CheckSizeChanged();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vector2::Scale(d, pivot_);
  if (d.x != 0 || d.y != 0) PoseChanged();
  CheckSizeChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  if (!parentRect()) return;
  int a = static_cast<int>(axis);
  Vector2 ps, pmin;
  ParentFrame(ps, pmin);
  // The anchors already span part of the parent: for a size of 300 under a parent 400 wide, with
  // anchors 0.25 and 0.75, the delta is 100.
  const float delta = s - (At(anchorMax_, a) - At(anchorMin_, a)) * At(ps, a);
  if (At(sizeDelta_, a) != delta) {
    At(sizeDelta_, a) = delta;
    PoseChanged();
  }
  CheckSizeChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  float p = At(pivot_, axis);
  // From the top or right edge, inward is negative: inset 10, size 100 and pivot 0.5 put the pivot
  // at -60.
  const float position = end ? -inset - s * (1 - p) : inset + s * p;
  if (At(anchorMin_, axis) != anchor || At(anchorMax_, axis) != anchor || At(sizeDelta_, axis) != s ||
      At(anchoredPosition_, axis) != position) {
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = s;
    At(anchoredPosition_, axis) = position;
    PoseChanged();
  }
  CheckSizeChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  for (auto& p : c) p = TransformPoint(p);
  return c;
}

// Sets the baseline without notifying anyone.
void RectTransform::Awake() { lastSize_ = size(); }

void RectTransform::OnTransformParentChanged() { CheckSizeChanged(); }

void RectTransform::CheckSizeChanged() {
  Vector2 s = size();
  if (s.x == lastSize_.x && s.y == lastSize_.y) return;
  const Vector2 before = lastSize_;
  // Stored before notifying, so a handler that comes back here with the same size stops at the
  // comparison above.
  lastSize_ = s;
  layoutpass::SizeChanged(*this, before, s);
  NotifySizeChange();
}

void RectTransform::NotifySizeChange() {
  GameObject* go = gameObject();
  if (!go) return;
  if (go->activeInHierarchy()) {
    // Listeners are collected first, so no handler runs while the components are being walked.
    std::vector<IRectTransformListener*> listeners;
    ForEachUi<IRectTransformListener>(go, [&](IRectTransformListener& l, Component& c) {
      if (c.isActiveAndEnabled()) listeners.push_back(&l);
    });
    // Only handlers that resize again nest; a deep tree is walked whole.
    if (!listeners.empty() && notifyDepth >= kMaxNotifyDepth) {
      Log::Warning("RectTransform: size change handlers nest too deep on " + go->name());
    } else if (!listeners.empty()) {
      ++notifyDepth;
      layoutpass::Notice notice;
      for (auto* l : listeners) l->OnRectTransformDimensionsChange();
      --notifyDepth;
    }
  }
  // Inactive children are checked too. A child whose size didn't change returns at once, and its
  // own subtree isn't visited.
  for (int i = 0; i < go->childCount(); ++i)
    if (RectTransform* r = RectOf(go->child(i))) r->CheckSizeChanged();
}

}  // namespace engine
