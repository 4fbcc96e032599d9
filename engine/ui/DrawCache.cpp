#include "engine/ui/DrawCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_set>

#include "engine/core/SameBits.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/FontBackend.h"
#include "engine/ui/OnScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RetainedGroup.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace drawcache {
namespace {

struct UnitKey {
  const Canvas* canvas;
  int overlay;
  int order;
  bool operator==(const UnitKey&) const = default;
};

bool CheckingFromEnvironment() {
  const char* v = std::getenv("ROBOKIT_CHECK_DRAW_CACHE");
  return v && *v && std::strcmp(v, "0") != 0;
}

struct CacheState {
  std::uint64_t epoch = 1;      // a unit built in another epoch builds again
  std::uint64_t shape = 0;      // the scene's structure as of the epoch
  unsigned fonts = 0;
  std::uint64_t sortedEpoch = 0;
  std::vector<UnitKey> keys;    // what the unit order was worked out from
  std::vector<Canvas*> units;
  std::uint64_t revision = 1;
  std::uint64_t marks = 0;      // every mark and context change, for the hit revision
  bool checking = CheckingFromEnvironment();
  bool buildingFresh = false;
};

CacheState& S() {
  static CacheState s;
  return s;
}

// Lists kept on canvases that outlive a reset are not taken for current: the epoch goes on.
const StaticState::Registrar kRegistered("ui.drawcache", [] {
  CacheState fresh;
  fresh.epoch = S().epoch + 1;
  S() = std::move(fresh);
});

// The pose, rectangle and group alpha changes of objects reach the unit drawing them.
const bool kListening = [] {
  SceneChanges::SetListener([](const GameObject& o, bool pose) {
    if (pose) MarkPose(&o);
    else Mark(&o);
  });
  return true;
}();

DrawUnitBase BaseOf(const Canvas& unit) {
  DrawUnitBase b;
  if (const CanvasCamera* cam = unit.eventCamera()) {
    b.camera = cam;
    const Vector3 p = cam->transform().position();
    const Quaternion q = cam->transform().rotation();
    const Vector2 viewport = cam->ViewportSize();
    const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, cam->orthographicSize, cam->nearClip, cam->targetSize.x, cam->targetSize.y,
                            viewport.x, viewport.y};
    std::memcpy(b.camera_, values, sizeof values);
  }
  b.scale = unit.scaleFactor();
  b.pixelsPerUnit = unit.rootCanvas()->referencePixelsPerUnit;
  const GameObject* go = unit.gameObject();
  b.alpha = go->parent() ? CanvasGroup::EffectiveAlpha(go->parent()) : 1.0f;
  b.screen[0] = ScreenInfo::width(), b.screen[1] = ScreenInfo::height();
  b.pose = WorldPose::Of(go->transform());
  if (const RectTransform* r = RectOf(go)) b.rect = r->rect();
  return b;
}

// From camera_ to the end of rect the base is floats only: compared as raw memory.
static_assert(std::is_trivially_copyable_v<DrawUnitBase>);
constexpr std::size_t kFloatsFrom = offsetof(DrawUnitBase, camera_);
constexpr std::size_t kFloatsTo = offsetof(DrawUnitBase, rect) + sizeof(Rect);
static_assert((kFloatsTo - kFloatsFrom) % sizeof(float) == 0);

bool SameBase(const DrawUnitBase& a, const DrawUnitBase& b) {
  return a.camera == b.camera &&
         std::memcmp(reinterpret_cast<const char*>(&a) + kFloatsFrom, reinterpret_cast<const char*>(&b) + kFloatsFrom, kFloatsTo - kFloatsFrom) == 0;
}

// The screen box around a graphic's rectangle as the walk poses it.
struct ScreenBox {
  bool rect = false;    // the graphic has a rectangle
  bool finite = false;  // every corner mapped to a finite point
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
};

ScreenBox BoxOf(const Graphic& g, const DrawContext& ctx) {
  ScreenBox b;
  const auto* rect = g.gameObject()->rectTransform<RectTransform>();
  if (!rect) return b;
  b.rect = true;
  b.finite = true;
  const WorldPose& a = ctx.pose;
  const Rect r = rect->rect();
  for (Vector3 corner : {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMax(), r.yMin(), 0}, Vector3{r.xMax(), r.yMax(), 0},
                         Vector3{r.xMin(), r.yMax(), 0}}) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(ctx.camera, a.Apply(corner));
    b.finite = b.finite && std::isfinite(p.x) && std::isfinite(p.y);
    b.x0 = std::fmin(b.x0, p.x), b.y0 = std::fmin(b.y0, p.y), b.x1 = std::fmax(b.x1, p.x), b.y1 = std::fmax(b.y1, p.y);
  }
  return b;
}

// The graphic's hit candidate; with `reach`, also the screen box of what it draws, mapped as its
// items are (Graphic::AppendDrawItems), so that every vertex lies in it.
HitCandidate CandidateOf(Graphic& g, const DrawContext& ctx, bool reach) {
  const ScreenBox box = BoxOf(g, ctx);
  HitCandidate h;
  h.graphic = &g;
  if (box.rect && box.finite) h.x0 = box.x0, h.y0 = box.y0, h.x1 = box.x1, h.y1 = box.y1;
  h.grouped = ctx.group != 0;
  Rect local;
  const RectTransform* rect = g.rectTransform();
  if (!reach || !rect || !g.LocalReach(local)) return h;
  const ScreenMapping map = ctx.Mapping(*rect);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector3 corner : {Vector3{local.xMin(), local.yMin(), 0}, Vector3{local.xMax(), local.yMin(), 0}, Vector3{local.xMax(), local.yMax(), 0},
                         Vector3{local.xMin(), local.yMax(), 0}}) {
    const Vector2 p = map.Map(corner);
    x0 = std::fmin(x0, p.x), y0 = std::fmin(y0, p.y), x1 = std::fmax(x1, p.x), y1 = std::fmax(y1, p.y);
  }
  if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return h;
  h.reach = true;
  h.rx0 = x0, h.ry0 = y0, h.rx1 = x1, h.ry1 = y1;
  return h;
}

// Pixels beyond the screen that what a graphic draws may reach and still show nothing (as the
// frame's list rules, OnScreen, with one more for the rounding of the reach's corners).
constexpr float kBeyondScreen = 3;

// Whether a graphic, moved by `by` screen pixels, shows nothing whatever it would draw: its
// rectangle and everything it draws lie wholly outside its masks, or, outside retained groups (a
// group's picture is made of all its items), everything it draws lies beyond the width × height
// screen. Leaving out what lies outside the masks keeps what moves there (a page slid away, its
// models pulsing) from making a frame count as changed; what lies beyond the screen then builds no
// items (most of a large program's lines, their points changing while the layout settles).
bool LeftOut(const HitCandidate& h, const DrawContext& ctx, Vector2 by, float width, float height) {
  // The walk's poses round differently from Transform's in the last bits: a hair of slack.
  constexpr float kSlack = 0.01f;
  if (ctx.clipped) {
    const Rect& m = ctx.clip;
    auto outside = [&m, by](float x0, float y0, float x1, float y1) {
      return x0 + by.x >= m.xMax() + kSlack || x1 + by.x <= m.xMin() - kSlack || y0 + by.y >= m.yMax() + kSlack || y1 + by.y <= m.yMin() - kSlack;
    };
    if (h.x1 >= h.x0 && outside(h.x0, h.y0, h.x1, h.y1) && (!h.reach || outside(h.rx0, h.ry0, h.rx1, h.ry1))) return true;
  }
  if (!h.reach || h.grouped) return false;
  return h.rx1 + by.x < -kBeyondScreen || h.ry1 + by.y < -kBeyondScreen || h.rx0 + by.x > width + kBeyondScreen ||
         h.ry0 + by.y > height + kBeyondScreen;
}

// True when `g` was asked for its items (it is not left out).
bool AppendVisibleIn(Graphic& g, const DrawContext& ctx, const HitCandidate& h, float width, float height, DrawList& out) {
  if (LeftOut(h, ctx, {}, width, height)) return false;
  const std::size_t first = out.items.size();
  g.AppendDrawItems(out, ctx);
  if (ctx.group)
    for (std::size_t i = first; i < out.items.size(); ++i) out.items[i].group = ctx.group, out.items[i].groupOrigin = ctx.groupOrigin;
  return true;
}

bool SameContext(const DrawContext& a, const DrawContext& b) {
  return SameBits(a.alpha, b.alpha) && a.clipped == b.clipped && (!a.clipped || SameBits(a.clip, b.clip)) && a.camera == b.camera &&
         SameBits(a.canvasScale, b.canvasScale) && SameBits(a.pose, b.pose) && a.posed == b.posed && a.group == b.group &&
         SameBits(a.groupOrigin, b.groupOrigin);
}

// Whether the items and hits of a kept subtree, moved by `by` (screen pixels) on an overlay canvas
// (screen = world x, y), are what a walk in `ctx` gives: every graphic in it under its clip, and no
// graphic coming into or going out of view by the move.
bool ShiftFits(const KeptSubtree& k, const DrawContext& ctx, const std::vector<DrawItem>& items, const std::vector<HitCandidate>& hits,
               Vector2 by) {
  if (!k.oneClip || ctx.camera || !ctx.posed || !std::isfinite(by.x) || !std::isfinite(by.y)) return false;
  const float width = ScreenInfo::width(), height = ScreenInfo::height();
  for (std::size_t i = k.hits0; i < k.hits1; ++i)
    if (LeftOut(hits[i], ctx, {}, width, height) != LeftOut(hits[i], ctx, by, width, height)) return false;
  for (std::size_t i = k.items0; i < k.items1; ++i)
    if (items[i].clipped != ctx.clipped || (ctx.clipped && !SameBits(items[i].clip, ctx.clip))) return false;
  return true;
}

// Whether a kept subtree entered in `ctx` differs only by where its pose puts it: then its items are
// the kept ones moved (`by`).
bool MovedOnly(const KeptSubtree& k, const DrawContext& ctx, const std::vector<DrawItem>& items, const std::vector<HitCandidate>& hits,
               Vector2& by) {
  const DrawContext& was = k.context;
  if (was.camera || !was.posed || !SameBits(was.alpha, ctx.alpha) || was.clipped != ctx.clipped ||
      (ctx.clipped && !SameBits(was.clip, ctx.clip)) || !SameBits(was.canvasScale, ctx.canvasScale) || !SameBits(was.pose.x, ctx.pose.x) ||
      !SameBits(was.pose.y, ctx.pose.y) || !SameBits(was.pose.z, ctx.pose.z) || !SameBits(was.pose.o.z, ctx.pose.o.z))
    return false;
  by = {ctx.pose.o.x - was.pose.o.x, ctx.pose.o.y - was.pose.o.y};
  return ShiftFits(k, ctx, items, hits, by);
}

// Whether a kept subtree entered in the same context, whose root (posed `pose`, its rectangle
// `rect`) had only its pose written, moved without turning, scaling or changing depth: then its
// items are the kept ones moved (`by`).
bool RootMovedOnly(const KeptSubtree& k, const DrawContext& ctx, const WorldPose& pose, const Rect& rect, const std::vector<DrawItem>& items,
                   const std::vector<HitCandidate>& hits, Vector2& by) {
  if (!SameContext(k.context, ctx) || !SameBits(k.rect, rect) || !SameBits(k.pose.x, pose.x) || !SameBits(k.pose.y, pose.y) ||
      !SameBits(k.pose.z, pose.z) || !SameBits(k.pose.o.z, pose.o.z))
    return false;
  by = {pose.o.x - k.pose.o.x, pose.o.y - k.pose.o.y};
  return ShiftFits(k, ctx, items, hits, by);
}

// An item moved by `by` screen pixels (its clip stays: it is its subtree's).
void Shift(DrawItem& item, Vector2 by) {
  for (DrawVertex& v : item.vertices) v.position = v.position + by;
  for (DrawTextRun& r : item.runs) r.origin = r.origin + by;
  if (item.kind == DrawItemKind::Text) item.rotationPivot = item.rotationPivot + by;  // geometry keeps its zero
  if (item.group) item.groupOrigin = item.groupOrigin + by;
}

// Subtrees with fewer graphics are walked again rather than kept (but for retained groups).
constexpr std::size_t kKeptHits = 8;
// More marks than this in one frame build the whole unit (a settling layout moves a few hundred
// objects a frame).
constexpr std::size_t kListedMarks = 1024;

// A subtree root's own pose under its parent's, and its rectangle.
WorldPose OwnPose(const GameObject& o, const DrawContext& parent) { return WorldPose::Child(parent.pose, o.transform()); }
Rect OwnRect(const GameObject& o) {
  const RectTransform* r = RectOf(&o);
  return r ? r->rect() : Rect{};
}

// Builds the unit's items, taking over from its last build every subtree that nothing marked since,
// entered in the same context, when the last build is of this epoch and the unit's context is the
// same (`sameBase`). A mark covers the marked object's whole subtree: a child's rectangle follows its
// parent's through the anchors without a mark of its own.
void Rebuild(Canvas& unit, const DrawUnitBase& base, bool sameBase) {
  DrawUnitCache& c = unit.drawCache();
  std::vector<const GameObject*> marked, posed;
  marked.swap(c.marked);
  posed.swap(c.posed);
  // A mark on the root itself reaches every object below it.
  const bool reuse = sameBase && c.epoch == S().epoch && !c.markedAll && !c.subtrees.empty() &&
                     std::find(marked.begin(), marked.end(), unit.gameObject()) == marked.end() &&
                     std::find(posed.begin(), posed.end(), unit.gameObject()) == posed.end();
  c.markedAll = false;
  // Clean before the walk: a mark made while it runs holds for the next frame.
  c.dirty = false;
  c.epoch = S().epoch;
  c.base = base;
  c.changing.clear();
  c.builtFrame = Time::FrameCount();
  c.builtMarks = S().marks;
  std::vector<DrawItem> oldItems;
  std::vector<HitCandidate> oldHits;
  std::unordered_map<const GameObject*, KeptSubtree> oldSubtrees;
  std::vector<const GameObject*> oldKept;
  if (reuse) {
    oldItems = std::move(c.list.items);
    c.list.items.clear();
    c.list.items.reserve(oldItems.size());
    oldHits.swap(c.hits);
    c.hits.swap(c.spareHits);
    c.hits.reserve(oldHits.size());
    oldSubtrees.swap(c.subtrees);
    c.subtrees.reserve(oldSubtrees.size());
    oldKept.swap(c.kept);
    c.kept.reserve(oldKept.size());
  } else {
    c.list.Clear();
  }
  c.hits.clear();
  c.subtrees.clear();
  c.kept.clear();
  // The marked objects, and the objects above them, which are walked again; of the marked, those
  // whose pose or rectangle alone was written (`content` holds the others).
  std::vector<const GameObject*> changed, content, above;
  if (reuse) {
    content = marked;
    std::sort(content.begin(), content.end());
    content.erase(std::unique(content.begin(), content.end()), content.end());
    changed = content;
    changed.insert(changed.end(), posed.begin(), posed.end());
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // Each object above once: a walk up stops where another mark's walk went before (a long
    // chain of nested blocks has thousands of objects above its deepest).
    std::unordered_set<const GameObject*> seen;
    for (const GameObject* o : changed)
      for (const GameObject* p = o->parent(); p && seen.insert(p).second; p = p->parent()) above.push_back(p);
    std::sort(above.begin(), above.end());
    above.erase(std::unique(above.begin(), above.end()), above.end());
  }
  auto in = [](const std::vector<const GameObject*>& sorted, const GameObject* o) { return std::binary_search(sorted.begin(), sorted.end(), o); };
  // The kept subtrees inside one taken over moved go over with it: in the last build's order they
  // come right before it, back to the first whose hits begin before its own (kept subtrees have
  // graphics, so their ranges of hits nest as they do).
  std::vector<std::unordered_map<const GameObject*, KeptSubtree>::iterator> inside;
  auto takeNested = [&](const KeptSubtree& k, const KeptSubtree& now, Vector2 by) {
    inside.clear();
    for (std::size_t j = k.order; j > 0; --j) {
      const auto it = oldSubtrees.find(oldKept[j - 1]);
      if (it == oldSubtrees.end() || it->second.hits0 < k.hits0) break;
      inside.push_back(it);
    }
    for (auto at = inside.rbegin(); at != inside.rend(); ++at) {
      auto entry = oldSubtrees.extract(*at);
      KeptSubtree& e = entry.mapped();
      e.items0 = now.items0 + (e.items0 - k.items0), e.items1 = now.items0 + (e.items1 - k.items0);
      e.hits0 = now.hits0 + (e.hits0 - k.hits0), e.hits1 = now.hits0 + (e.hits1 - k.hits0);
      if (by.x != 0 || by.y != 0) {
        e.context.pose.o = e.context.pose.o + Vector3{by.x, by.y, 0};
        if (e.context.group) e.context.groupOrigin = e.context.groupOrigin + by;
        e.pose.o = e.pose.o + Vector3{by.x, by.y, 0};
      }
      e.order = c.kept.size();
      c.kept.push_back(entry.key());
      c.subtrees.insert(std::move(entry));
    }
  };
  struct Open {
    std::size_t items, hits, changing;
    bool changed;
    bool oneClip;  // every graphic so far under the subtree's own clip
    DrawContext context;
  };
  std::vector<Open> open;
  int insideChanged = 0;
  // A graphic or a subtree taken over under another clip than those of the subtrees around it.
  auto otherClip = [&open](const DrawContext& ctx) {
    for (auto it = open.rbegin(); it != open.rend() && it->oneClip; ++it)
      if (it->context.clipped != ctx.clipped || (ctx.clipped && !SameBits(it->context.clip, ctx.clip))) it->oneClip = false;
  };
  SubtreeHooks hooks;
  hooks.reuse = [&](GameObject& o, const DrawContext& ctx) {
    const bool here = reuse && in(changed, &o);
    // A root whose pose alone was written may still be taken over moved.
    const bool posedOnly = here && !in(content, &o);
    if (reuse && (!here || posedOnly) && !in(above, &o)) {
      const auto it = oldSubtrees.find(&o);
      const RectTransform* parent = o.parent() ? RectOf(o.parent()) : nullptr;
      const Rect parentRect = parent ? parent->rect() : Rect{};
      // Inside a marked subtree only where the rectangle this one hangs from stayed.
      if (it != oldSubtrees.end() && (insideChanged == 0 || SameBits(it->second.parentRect, parentRect))) {
        const KeptSubtree& k = it->second;
        Vector2 by;
        const WorldPose pose = OwnPose(o, ctx);
        const Rect rect = OwnRect(o);
        if (posedOnly ? RootMovedOnly(k, ctx, pose, rect, oldItems, oldHits, by) : SameContext(k.context, ctx) || MovedOnly(k, ctx, oldItems, oldHits, by)) {
          KeptSubtree now{c.list.items.size(), 0, c.hits.size(), 0, ctx, parentRect, k.oneClip, pose, rect};
          for (std::size_t i = k.items0; i < k.items1; ++i) {
            c.list.items.push_back(std::move(oldItems[i]));
            if (by.x != 0 || by.y != 0) Shift(c.list.items.back(), by);
          }
          for (std::size_t i = k.hits0; i < k.hits1; ++i) {
            HitCandidate h = oldHits[i];
            if (h.x1 >= h.x0) h.x0 += by.x, h.x1 += by.x, h.y0 += by.y, h.y1 += by.y;
            if (h.reach) h.rx0 += by.x, h.rx1 += by.x, h.ry0 += by.y, h.ry1 += by.y;
            c.hits.push_back(h);
          }
          now.items1 = c.list.items.size();
          now.hits1 = c.hits.size();
          if (k.oneClip) otherClip(ctx);
          else for (Open& e : open) e.oneClip = false;
          // Only a subtree taken over moved carries those inside it (a workspace slid, which the
          // next frame may walk for a block coming into view): one taken over in place (a workspace
          // under a dragged stack) would pay for the carrying every frame.
          if (by.x != 0 || by.y != 0) takeNested(k, now, by);
          // The kept entry itself goes over, without making another.
          auto entry = oldSubtrees.extract(it);
          now.order = c.kept.size();
          c.kept.push_back(&o);
          entry.mapped() = now;
          c.subtrees.insert(std::move(entry));
          return true;
        }
      }
    }
    if (here) ++insideChanged;
    open.push_back({c.list.items.size(), c.hits.size(), c.changing.size(), here, true, ctx});
    return false;
  };
  hooks.done = [&](GameObject& o, const DrawContext& ctx) {
    const Open at = open.back();
    open.pop_back();
    if (at.changed) --insideChanged;
    // A subtree with a graphic that changes by itself is walked every time.
    const std::size_t graphics = c.hits.size() - at.hits;
    if ((graphics >= kKeptHits || (graphics > 0 && (UiRolesOfObject(o) & ui_roles::kBit<RetainedGroup>))) && c.changing.size() == at.changing) {
      const RectTransform* parent = o.parent() ? RectOf(o.parent()) : nullptr;
      if (c.subtrees.emplace(&o, KeptSubtree{at.items, c.list.items.size(), at.hits, c.hits.size(), ctx, parent ? parent->rect() : Rect{},
                                             at.oneClip, OwnPose(o, ctx), OwnRect(o), c.kept.size()})
              .second)
        c.kept.push_back(&o);
    }
    if (!at.oneClip)
      for (Open& e : open) e.oneClip = false;
  };
  WalkCanvasUnit(
      unit,
      [&c, &otherClip, &base](Graphic& g, const DrawContext& ctx) {
        otherClip(ctx);
        c.hits.push_back(CandidateOf(g, ctx, true));
        // Left out, it shows nothing whatever it would draw, until a mark or context moves it.
        if (AppendVisibleIn(g, ctx, c.hits.back(), base.screen[0], base.screen[1], c.list) && g.ChangesUnmarked()) c.changing.push_back(&g);
      },
      &hooks);
  if (reuse) {
    // The last build's items not taken over lend their buffers to the items the next build makes:
    // cleared, they are the list's spares.
    std::erase_if(oldItems, [](const DrawItem& item) { return item.vertices.capacity() == 0 && item.indices.capacity() == 0 && item.runs.capacity() == 0; });
    std::vector<DrawItem> built = std::move(c.list.items);
    c.list.items = std::move(oldItems);
    c.list.Clear();
    c.list.items = std::move(built);
    c.spareHits.swap(oldHits);
  }
}

// Screen positions of items taken over moved are the kept ones plus the move, which rounds
// otherwise than a fresh walk's pose in the last bits: far below a thousandth of a pixel. A text's
// sizes are the difference of two mapped points, whose rounding follows its place on the screen:
// a ten-thousandth of them.
bool NearPlace(Vector2 a, Vector2 b) {
  auto near = [](float p, float q) { return SameBits(p, q) || std::fabs(p - q) <= 1e-3f + 1e-5f * std::fabs(q); };
  return near(a.x, b.x) && near(a.y, b.y);
}
bool NearSize(float a, float b) { return SameBits(a, b) || std::fabs(a - b) <= 1e-4f * std::fmax(std::fabs(a), std::fabs(b)) + 1e-5f; }

// What differs between two items, or null when they draw the same.
const char* Difference(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind) return "kind";
  if (a.objectId != b.objectId) return "object";
  if (a.texture != b.texture) return "texture";
  if (a.clipped != b.clipped || (a.clipped && !SameBits(a.clip, b.clip))) return "clip";
  if (a.vertices.size() != b.vertices.size()) return "vertices";
  for (std::size_t i = 0; i < a.vertices.size(); ++i)
    if (!SameBits(a.vertices[i].color, b.vertices[i].color) || !SameBits(a.vertices[i].uv, b.vertices[i].uv) ||
        !NearPlace(a.vertices[i].position, b.vertices[i].position))
      return "vertices";
  if (!SameBits(a.indices, b.indices)) return "indices";
  if (!SameBits(a.rotationDegrees, b.rotationDegrees) || !NearPlace(a.rotationPivot, b.rotationPivot)) return "rotation";
  if (a.group != b.group || !NearPlace(a.groupOrigin, b.groupOrigin)) return "group";
  if (a.runs.size() != b.runs.size()) return "text runs";
  for (std::size_t i = 0; i < a.runs.size(); ++i) {
    const DrawTextRun &x = a.runs[i], &y = b.runs[i];
    if (x.text != y.text || x.font != y.font || x.bold != y.bold || x.italic != y.italic || !NearSize(x.pixelSize, y.pixelSize) ||
        !SameBits(x.color, y.color) || !NearPlace(x.origin, y.origin) || !NearSize(x.width, y.width) ||
        !NearSize(x.lineHeight, y.lineHeight)) {
      return "text run";
    }
  }
  return nullptr;
}

[[noreturn]] void Fail(const std::string& what) {
  const std::string line = "Draw list cache differs from a fresh build: " + what;
  Log::Error(line);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}

}  // namespace

namespace {

// The unit drawing `object` (null: none), its mark counted.
DrawUnitCache* MarkedUnit(const GameObject* object) {
  if (!object) return nullptr;
  ++S().marks;
  // The unit is the nearest enabled canvas that sorts on its own, else the topmost enabled one.
  Canvas* unit = nullptr;
  for (const GameObject* h = object->InheritedHolder(); h; h = h->HolderAbove()) {
    Canvas* here = nullptr;
    bool own = false;
    ForEachUi<Canvas>(h, [&](Canvas& c, Component&) {
      if (!c.enabled()) return;
      if (!here) here = &c;
      own = own || c.overrideSorting();
    });
    if (!here) continue;
    unit = here;
    if (own) break;
  }
  if (!unit) return nullptr;
  DrawUnitCache& c = unit->drawCache();
  c.dirty = true;
  if (c.markedAll) return nullptr;
  if (c.marked.size() + c.posed.size() >= kListedMarks) {
    c.markedAll = true;
    return nullptr;
  }
  return &c;
}

// Listed once for a run of marks of one object (its rectangle's fields written one after another).
void List(std::vector<const GameObject*>& list, const GameObject* object) {
  if (list.empty() || list.back() != object) list.push_back(object);
}

}  // namespace

void Mark(const GameObject* object) {
  if (DrawUnitCache* c = MarkedUnit(object)) List(c->marked, object);
}

void MarkPose(const GameObject* object) {
  if (DrawUnitCache* c = MarkedUnit(object)) List(c->posed, object);
}

void MarkAll() {
  ++S().epoch;
  ++S().marks;
}

std::uint64_t HitRevision() { return S().marks + S().epoch + Scene::ShapeRevision() + HitSwitch::revision(); }

std::uint64_t Refresh() {
  CacheState& s = S();
  if (const std::uint64_t shape = Scene::ShapeRevision(); shape != s.shape) {
    s.shape = shape;
    ++s.epoch;
  }
  if (const unsigned fonts = FontBackend::Generation(); fonts != s.fonts) {
    s.fonts = fonts;
    ++s.epoch;
  }
  // The order of the units: worked out again when the structure or a canvas's place changed.
  std::vector<UnitKey> keys;
  keys.reserve(Canvas::All().size());
  for (const Canvas* c : Canvas::All())
    if (c->isActiveAndEnabled() && c->sortsOnItsOwn())
      keys.push_back({c, c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->sortingOrder()});
  if (s.sortedEpoch != s.epoch || keys != s.keys) {
    s.sortedEpoch = s.epoch;
    s.keys = std::move(keys);
    std::vector<Canvas*> units = SortedCanvasUnits();
    if (units != s.units) {
      s.units = std::move(units);
      ++s.revision;
    }
  }
  for (Canvas* unit : s.units) {
    DrawUnitCache& c = unit->drawCache();
    const DrawUnitBase base = BaseOf(*unit);
    const bool moved = !SameBase(base, c.base);
    if (moved) ++s.marks;
    // What changes by itself changes with the clock, which stands still within a frame, or with
    // objects elsewhere, whose changes are marks. Its graphics are still there while the unit is
    // neither marked nor of an older epoch: only then are they asked.
    const bool stale = c.dirty || c.epoch != s.epoch || moved;
    const bool changed = !stale && !c.changing.empty() && (c.builtFrame != Time::FrameCount() || c.builtMarks != s.marks) &&
                         std::any_of(c.changing.begin(), c.changing.end(), [](const Graphic* g) { return g->ChangedSinceBuild(); });
    if (stale || changed) {
      Rebuild(*unit, base, !moved);
      ++s.revision;
    }
  }
  return s.revision;
}

const std::vector<HitCandidate>& HitCandidates(Canvas& unit, std::vector<HitCandidate>& scratch) {
  const CacheState& s = S();
  const DrawUnitCache& c = unit.drawCache();
  // Kept while the unit's list would not be built again: the same marks, structure and context.
  if (!c.dirty && c.epoch == s.epoch && Scene::ShapeRevision() == s.shape && FontBackend::Generation() == s.fonts &&
      SameBase(BaseOf(unit), c.base))
    return c.hits;
  scratch.clear();
  WalkCanvasUnit(unit, [&scratch](Graphic& g, const DrawContext& ctx) { scratch.push_back(CandidateOf(g, ctx, false)); });
  return scratch;
}

const std::vector<Canvas*>& Units() { return S().units; }

bool Checking() { return S().checking; }
void SetChecking(bool on) { S().checking = on; }

bool BuildingFresh() { return S().buildingFresh; }

void CheckAgainstFresh(const DrawList& cached) {
  static DrawList walked, fresh;
  walked.Clear();
  S().buildingFresh = true;
  for (Canvas* unit : SortedCanvasUnits())
    WalkCanvasUnit(*unit, [](Graphic& g, const DrawContext& ctx) { AppendVisible(g, ctx, walked); });
  S().buildingFresh = false;
  fresh.Clear();
  AppendOnScreen(walked.items, ScreenInfo::width(), ScreenInfo::height(), fresh);
  const std::size_t n = std::min(cached.items.size(), fresh.items.size());
  for (std::size_t i = 0; i < n; ++i)
    if (const char* what = Difference(cached.items[i], fresh.items[i]))
      Fail("item " + std::to_string(i) + " (object " + std::to_string(fresh.items[i].objectId) + ", cached object " +
           std::to_string(cached.items[i].objectId) + "): " + what);
  if (cached.items.size() != fresh.items.size())
    Fail(std::to_string(cached.items.size()) + " items cached, " + std::to_string(fresh.items.size()) + " built");
}

}  // namespace drawcache

void AppendVisible(Graphic& g, const DrawContext& ctx, DrawList& out) {
  drawcache::AppendVisibleIn(g, ctx, drawcache::CandidateOf(g, ctx, true), ScreenInfo::width(), ScreenInfo::height(), out);
}

}  // namespace engine
