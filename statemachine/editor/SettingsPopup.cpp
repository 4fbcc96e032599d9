#include "statemachine/editor/SettingsPopup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/FieldPanel.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/DataHolder.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Theme.h"
#include "ui/popups/Popup.h"
#include "ui/workspace/IntoView.h"
#include "ui/workspace/WorkspaceScaler.h"

engine::GameObject* PlainSettingsPanel(engine::GameObject* parent, const std::string& nameKey) {
  engine::GameObject* panel = kit::Group(parent, "PlainSettings", {.padMm = kit::Size::PadMm}, {.minWidthMm = 50});
  kit::Label(panel, {.name = "Name", .text = kit::Text::Key(nameKey), .style = kit::TextStyle::Title, .box = {.minHeightMm = kit::Size::TapMm}});
  panel->AddComponent<SettingsCode>();
  return panel;
}

engine::Vector2 SettingsPopup::Overflow(engine::Vector2 min, engine::Vector2 max, engine::Vector2 cmin, engine::Vector2 cmax) {
  engine::Vector2 v{0, 0};
  if (min.x < cmin.x) v.x = cmin.x - min.x;
  if (min.y < cmin.y) v.y = cmin.y - min.y;
  if (max.x > cmax.x) v.x = cmax.x - max.x;
  if (max.y > cmax.y) v.y = cmax.y - max.y;
  return v;
}

namespace {

// The box of `r` in the frame of `frame` (the canvas's local units).
engine::Rect BoundsIn(const engine::RectTransform& r, const engine::Transform& frame) {
  const auto corners = r.GetWorldCorners();
  engine::Vector3 lo = frame.InverseTransformPoint(corners[0]), hi = lo;
  for (const auto& p : corners) {
    const engine::Vector3 q = frame.InverseTransformPoint(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), 0};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), 0};
  }
  return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > 0 && h > 0 ? w * h : 0;
}

bool UnderAny(const engine::Rect& b, const std::vector<engine::Rect>& covers) {
  return std::any_of(covers.begin(), covers.end(), [&b](const engine::Rect& c) { return OverlapArea(b, c) > 0; });
}

// The world rectangles of what the session lists that shows, in the frame of `frame`; with
// `children`, each one's children that show as well (a cover's children stand out of it: the
// progress bar's badge).
std::vector<engine::Rect> ShownIn(const std::vector<engine::GameObject*>& objects, const engine::Transform& frame, bool children) {
  std::vector<engine::Rect> out;
  const auto add = [&](const engine::GameObject& g) {
    if (const auto* r = g.rectTransform<engine::RectTransform>(); r && g.activeInHierarchy()) out.push_back(BoundsIn(*r, frame));
  };
  for (const engine::GameObject* o : objects) {
    if (!o->activeInHierarchy() || o->IsDestroying()) continue;
    add(*o);
    for (int i = 0; children && i < o->childCount(); ++i) add(*o->child(i));
  }
  return out;
}

}  // namespace

int SettingsPopup::Covered(const std::vector<engine::Rect>& boxes, const std::vector<engine::Rect>& covers) {
  return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&covers](const engine::Rect& b) { return UnderAny(b, covers); }));
}

int SettingsPopup::Hidden(const std::vector<engine::Rect>& boxes, const engine::Rect& window, const engine::Rect& sight,
                          const std::vector<engine::Rect>& covers) {
  const auto covered = [&covers](const engine::Rect& b) { return UnderAny(b, covers); };
  // A window under a cover hides its own controls: that counts as much as a state out of sight.
  int hidden = covered(window);
  for (const engine::Rect& b : boxes) {
    const float area = b.width * b.height;
    if (area <= 0) continue;
    hidden += OverlapArea(b, window) >= 0.25f * area || OverlapArea(b, sight) < 0.98f * area || covered(b);
  }
  return hidden;
}

namespace {

// What a place costs, worst first: how much of the window lies under the covers (the tour's line
// over the panel's controls); the tile's state hidden or a mark slid under a cover; then the states and marks in
// sight when the panel opened that it hides; then the other states it hides; then how far the
// workspace zooms out.
struct Cost {
  float covered = 0;  // canvas units squared
  int heavy = 0, near = 0, far = 0;
  float zoom = 1;
  bool operator<(const Cost& o) const {
    if (std::abs(covered - o.covered) > 1) return covered < o.covered;
    if (heavy != o.heavy) return heavy < o.heavy;
    if (near != o.near) return near < o.near;
    if (far != o.far) return far < o.far;
    return zoom > o.zoom + 1e-4f;
  }
};

engine::Rect Zoomed(const engine::Rect& r, const SettingsPopup::Placement& p) {
  const float x = p.pivot.x + (r.x - p.pivot.x) * p.zoom + p.move.x, y = p.pivot.y + (r.y - p.pivot.y) * p.zoom + p.move.y;
  return {x, y, r.width * p.zoom, r.height * p.zoom};
}

std::vector<engine::Rect> Zoomed(const std::vector<engine::Rect>& boxes, const SettingsPopup::Placement& p) {
  std::vector<engine::Rect> out;
  for (const engine::Rect& b : boxes) out.push_back(Zoomed(b, p));
  return out;
}

bool Inside(const engine::Rect& b, const engine::Rect& in) { return OverlapArea(b, in) >= 0.98f * b.width * b.height; }

engine::Rect Union(const std::vector<engine::Rect>& boxes) {
  engine::Rect u = boxes.front();
  for (const engine::Rect& b : boxes) u = engine::Rect::MinMax(std::min(u.xMin(), b.xMin()), std::min(u.yMin(), b.yMin()), std::max(u.xMax(), b.xMax()), std::max(u.yMax(), b.yMax()));
  return u;
}

// `free` cut back clear of each cover that reaches into it, on the side that keeps the most room.
engine::Rect ClearOfCovers(engine::Rect free, const std::vector<engine::Rect>& covers) {
  for (const engine::Rect& c : covers) {
    if (OverlapArea(free, c) <= 0) continue;
    const std::array<engine::Rect, 4> cuts{engine::Rect::MinMax(free.xMin(), std::max(free.yMin(), c.yMax()), free.xMax(), free.yMax()),
                                           engine::Rect::MinMax(free.xMin(), free.yMin(), free.xMax(), std::min(free.yMax(), c.yMin())),
                                           engine::Rect::MinMax(std::max(free.xMin(), c.xMax()), free.yMin(), free.xMax(), free.yMax()),
                                           engine::Rect::MinMax(free.xMin(), free.yMin(), std::min(free.xMax(), c.xMin()), free.yMax())};
    free = *std::max_element(cuts.begin(), cuts.end(), [](const engine::Rect& a, const engine::Rect& b) {
      return std::max(a.width, 0.0f) * std::max(a.height, 0.0f) < std::max(b.width, 0.0f) * std::max(b.height, 0.0f);
    });
  }
  return free;
}

}  // namespace

SettingsPopup::Placement SettingsPopup::Place(engine::Vector3 tileAt, const engine::Rect& w, const engine::Rect& room, const engine::Transform& frame,
                                              const engine::GameObject* content) const {
  const auto* tileRect = gameObject()->rectTransform<engine::RectTransform>();
  const float h = tileRect ? tileRect->rect().height : 0;
  engine::Vector3 above = tileAt;
  above.y += shift > 0 ? shift + h / 2 : shift - h / 2;
  // Without a program beside it the window alone slides into the room.
  const auto into = [&w, &room](engine::Vector3 at) {
    return Overflow({at.x + w.xMin(), at.y + w.yMin()}, {at.x + w.xMax(), at.y + w.yMax()}, {room.xMin(), room.yMin()}, {room.xMax(), room.yMax()});
  };
  if (!content || !tileRect) return {.at = above, .slide = into(above)};

  // Beside the tile means beside the state that holds it (a state is larger than its tiles).
  const State* holder = gameObject()->GetComponentInParent<State>();
  const auto* besideRect = holder ? holder->gameObject()->rectTransform<engine::RectTransform>() : tileRect;
  const engine::Rect box = BoundsIn(*besideRect, frame);
  const float gap = std::abs(shift);
  const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
  // Where the program shows: the workspace the content moves in, else the room.
  const auto* area = content->transform().parent() ? dynamic_cast<const engine::RectTransform*>(content->transform().parent()) : nullptr;
  engine::Rect sight = area ? BoundsIn(*area, frame) : room;
  // The dock's strip stands over the workspace's left edge (its drawer slides out beside it): what
  // lies under the strip is out of sight.
  const CodeSession* session = CodeSession::Of(this);
  if (const Dock* dock = session ? session->dock() : nullptr)
    if (const engine::RectTransform* drawer = dock->view().dock.Get(); drawer && drawer->gameObject()->parent())
      if (const auto* clip = drawer->gameObject()->parent()->rectTransform<engine::RectTransform>())
        sight = engine::Rect::MinMax(std::max(sight.xMin(), BoundsIn(*clip, frame).xMin()), sight.yMin(), sight.xMax(), sight.yMax());
  // What the screen's other layers draw over the workspace stays where it is while the program
  // slides; what they set into the program (a tour's placeholders) slides with it.
  const std::vector<engine::Rect> covers = session ? ShownIn(session->covers().Live(), frame, true) : std::vector<engine::Rect>{};
  const std::vector<engine::Rect> marks = session ? ShownIn(session->marks().Live(), frame, false) : std::vector<engine::Rect>{};
  // The trash bin stands over the workspace's corner too; the pop-up may lie over it (it dims it),
  // the program under it is hidden.
  std::vector<engine::Rect> over = covers;
  if (session)
    for (const DeleteAreaCode* bin : session->bins().Live())
      for (const engine::Rect& b : ShownIn({bin->gameObject()}, frame, false)) over.push_back(b);
  // The tile and its state, which must stay in sight; the program's other states as boxes, a loop
  // counting by the states inside it: those the child sees as the panel opens, and the rest.
  const std::vector<engine::Rect> own{box, BoundsIn(*tileRect, frame)};
  std::vector<engine::Rect> near, far;
  for (const State* s : content->GetComponentsInChildren<State>()) {
    if (s == holder || s->gameObject()->IsDestroying() || s->gameObject()->GetComponentsInChildren<State>().size() > 1) continue;
    if (const auto* r = s->gameObject()->rectTransform<engine::RectTransform>()) {
      const engine::Rect b = BoundsIn(*r, frame);
      (Inside(b, sight) && !UnderAny(b, over) ? near : far).push_back(b);
    }
  }

  const auto cost = [&](const Placement& p) {
    const engine::Rect at{p.at.x + p.slide.x + w.xMin(), p.at.y + p.slide.y + w.yMin(), w.width, w.height};
    float windowCovered = 0;
    for (const engine::Rect& c : covers) windowCovered += OverlapArea(at, c);
    const auto hidden = [&](const std::vector<engine::Rect>& boxes) { return Hidden(Zoomed(boxes, p), at, sight, over) - UnderAny(at, over); };
    return Cost{.covered = windowCovered, .heavy = hidden(own) + Covered(Zoomed(marks, p), over), .near = hidden(near) + hidden(marks), .far = hidden(far),
                .zoom = p.zoom};
  };

  // Beside or below, the window slides along the state's side to stay in the room rather than
  // moving the program with it; only the other axis moves both.
  const auto along = [](float centre, float half, float lo, float hi) { return hi - lo < 2 * half ? centre : std::clamp(centre, lo + half, hi - half); };
  const float x = along(middle.x, w.width / 2, room.xMin(), room.xMax()) - (w.xMin() + w.width / 2);
  const float y = along(middle.y, w.height / 2, room.yMin(), room.yMax()) - (w.yMin() + w.height / 2);
  struct Side {
    engine::Vector3 at;
    bool vertical;  // beside the state: it may move along the state's side up and down, else sideways
  };
  std::vector<Side> places{
      {above, false},
      {{x, box.yMin() - gap - w.yMax(), above.z}, false},
      {{box.xMax() + gap - w.xMin(), y, above.z}, true},
      {{box.xMin() - gap - w.xMax(), y, above.z}, true},
  };
  // Where a side's window would lie under a cover (the tour's line and bar along the foot), the
  // same side moved along the state just clear of that cover, as long as it still stands beside
  // the state.
  const std::size_t sides = places.size();
  for (std::size_t i = 0; i < sides; ++i)
    for (const engine::Rect& c : covers) {
      const Side side = places[i];
      const engine::Rect window{side.at.x + w.xMin(), side.at.y + w.yMin(), w.width, w.height};
      if (OverlapArea(window, c) <= 0) continue;
      const std::array<float, 2> clear = side.vertical ? std::array<float, 2>{c.yMax() + gap - window.yMin(), c.yMin() - gap - window.yMax()}
                                                       : std::array<float, 2>{c.xMax() + gap - window.xMin(), c.xMin() - gap - window.xMax()};
      for (const float to : clear) {
        Side moved = side;
        (side.vertical ? moved.at.y : moved.at.x) += to;
        const bool beside = side.vertical ? window.yMin() + to < box.yMax() && window.yMax() + to > box.yMin()
                                          : window.xMin() + to < box.xMax() && window.xMax() + to > box.xMin();
        if (beside) places.push_back(moved);
      }
    }
  // Each place slides the window, the program with it, into the room.
  Placement best{.at = above};
  Cost least;
  bool first = true;
  for (const Side& side : places) {
    const engine::Vector2 v = into(side.at);
    const Placement p{.at = side.at, .slide = v, .move = v};
    if (const Cost c = cost(p); first || c < least) least = c, best = p, first = false;
    if (least.covered <= 1 && least.heavy == 0 && least.near == 0 && least.far == 0) return best;
  }
  // Only the editor's own workspace glides and zooms (a code card's list on the hub does not).
  if ((least.covered <= 1 && least.heavy == 0 && least.near == 0) || !session || session->content() != content) return best;

  // No place beside the state keeps what the child saw in sight: the window stands against an edge
  // of the room, and the program glides (zooming out no further than the workspace zooms) into the
  // room beside it: all it showed, else the tile's state with the marks, else the state alone.
  const float scale = content->transform().localScale().x;
  const float farthest = scale > workspace::WorkspaceScaler::MaxScale ? workspace::WorkspaceScaler::MaxScale / scale : 1.0f;
  std::vector<engine::Rect> all = own, kept = own;
  all.insert(all.end(), near.begin(), near.end());
  all.insert(all.end(), marks.begin(), marks.end());
  kept.insert(kept.end(), marks.begin(), marks.end());
  for (const std::vector<engine::Rect>* must : std::array<const std::vector<engine::Rect>*, 3>{&all, &kept, &own}) {
    const engine::Rect shown = Union(*must);
    for (int edge = 0; edge < 4; ++edge) {
      // 0 the top, 1 the foot, 2 the right, 3 the left of the room.
      engine::Rect free = sight;
      if (edge == 0) free = engine::Rect::MinMax(free.xMin(), free.yMin(), free.xMax(), std::min(free.yMax(), room.yMax() - w.height - gap));
      if (edge == 1) free = engine::Rect::MinMax(free.xMin(), std::max(free.yMin(), room.yMin() + w.height + gap), free.xMax(), free.yMax());
      if (edge == 2) free = engine::Rect::MinMax(free.xMin(), free.yMin(), std::min(free.xMax(), room.xMax() - w.width - gap), free.yMax());
      if (edge == 3) free = engine::Rect::MinMax(std::max(free.xMin(), room.xMin() + w.width + gap), free.yMin(), free.xMax(), free.yMax());
      free = ClearOfCovers(free, over);
      free = engine::Rect::MinMax(free.xMin() + gap / 2, free.yMin() + gap / 2, free.xMax() - gap / 2, free.yMax() - gap / 2);
      if (free.width <= 0 || free.height <= 0) continue;
      Placement p;
      p.zoom = std::clamp(std::min(free.width / shown.width, free.height / shown.height), farthest, 1.0f);
      p.pivot = {shown.center().x, shown.center().y};
      p.move = workspace::IntoView(Zoomed(shown, p), free);
      const engine::Rect state = Zoomed(box, p);
      const float wx = along(state.center().x, w.width / 2, room.xMin(), room.xMax()) - (w.xMin() + w.width / 2);
      const float wy = along(state.center().y, w.height / 2, room.yMin(), room.yMax()) - (w.yMin() + w.height / 2);
      p.at = {edge < 2 ? wx : (edge == 2 ? room.xMax() - w.xMax() : room.xMin() - w.xMin()),
              edge < 2 ? (edge == 0 ? room.yMax() - w.yMax() : room.yMin() - w.yMin()) : wy, above.z};
      if (const Cost c = cost(p); c < least) least = c, best = p;
    }
  }
  return best;
}

void SettingsPopup::OnPointerClick(engine::PointerEventData& e) {
  if (e.dragging) return;  // dragging a tile never opens its panel
  Open();
}

Popup* SettingsPopup::Open() {
  const auto* canvasComponent = gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (!canvasComponent) return nullptr;
  engine::GameObject* canvas = canvasComponent->rootCanvas()->gameObject();

  engine::GameObject* root = kit::Node(canvas, "SettingsPopup", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  root->AddComponent<engine::CanvasGroup>();
  auto* popup = root->AddComponent<Popup>();
  // The area that closes it: everything around the window, dimmed.
  auto* backdrop = kit::Panel(root, {.name = "Destroy", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true});
  auto* backRect = backdrop->gameObject()->rectTransform<engine::RectTransform>();
  backRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  backRect->SetSizeDelta({20000, 20000});
  auto* close = backdrop->gameObject()->AddComponent<engine::Button>();
  kit::Bind(close->onClick, popup, &Popup::DestroyThis);
  engine::GameObject* window = kit::Card(root, {.name = "Window", .place = {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}}});
  auto* windowRect = window->rectTransform<engine::RectTransform>();
  windowRect->SetPivot({0.5f, 0});
  kit::Panel(window, {.name = "WindowCatch", .colour = {0, 0, 0, 0}, .sprite = "", .catchesTaps = true,
                      .box = {.ignoreLayout = true}});
  auto* fitter = window->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

  root->transform().SetPosition(transform().position());
  const engine::Vector3 tileAt = root->transform().localPosition();
  engine::GameObject* panelObject = nullptr;
  if (panel) {
    panelObject = panel(window);
  } else {
    const KindEntry* entry = trigger ? Catalogue::FindTrigger(key) : Catalogue::FindAction(key);
    panelObject = entry && entry->form ? BuildFieldPanel(*entry->form, window) : PlainSettingsPanel(window, entry ? std::string(entry->textKey) : key);
  }
  SettingsCode* settings = panelObject ? panelObject->GetComponentInChildren<SettingsCode>(true) : nullptr;
  DataHolder* holder = gameObject()->GetComponentInParent<DataHolder>(true);
  if (settings) {
    if (const auto* a = GetComponent<::Action>()) settings->SetElementIndex(a->elementNumber());
    if (holder) settings->SetHolder(holder);
  }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(windowRect);

  // Bring the window onto the screen, the workspace with it, a page margin clear of its edges.
  auto* canvasRect = canvas->rectTransform<engine::RectTransform>();
  const engine::Rect c = canvasRect->rect();
  const float margin = kit::Size::MarginMm * kit::UnitsPerMm(window);
  const engine::Rect room = engine::Rect::MinMax(c.xMin() + margin, c.yMin() + margin, c.xMax() - margin, c.yMax() - margin);
  engine::GameObject* content = CodeSession::ContentOf(this);
  const Placement place = Place(tileAt, windowRect->rect(), room, canvas->transform(), content);
  root->transform().SetLocalPosition(place.at);
  const engine::Vector3 contentAt = content ? content->transform().localPosition() : engine::Vector3{};
  const engine::Vector3 contentScale = content ? content->transform().localScale() : engine::Vector3{1, 1, 1};
  if (content) popup->SetContentReturn(*content, contentAt, contentScale);
  if (place.slide.SqrMagnitude() < 1e-6f && place.move.SqrMagnitude() < 1e-6f && std::abs(place.zoom - 1) < 1e-4f) return popup;
  // The workspace's origin in the canvas's units, where it goes, and the size it goes to.
  const engine::Transform& frame = canvas->transform();
  const engine::Vector3 from = content ? frame.InverseTransformPoint(content->transform().position()) : engine::Vector3{};
  const engine::Vector3 to{place.pivot.x + (from.x - place.pivot.x) * place.zoom + place.move.x,
                           place.pivot.y + (from.y - place.pivot.y) * place.zoom + place.move.y, from.z};
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, this);
  def.onUpdate = [p = root->ref(), cref = content ? content->ref() : engine::Ref<engine::GameObject>(), fref = canvas->ref(), place, from, to,
                  contentScale](float t) {
    if (auto* o = p.Get()) o->transform().SetLocalPosition(place.at + engine::Vector3{place.slide.x, place.slide.y, 0} * t);
    auto* o = cref.Get();
    auto* f = fref.Get();
    if (!o || !f) return;
    o->transform().SetLocalScale(contentScale * (1 + (place.zoom - 1) * t));
    o->transform().SetPosition(f->transform().TransformPoint(from + (to - from) * t));
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
  return popup;
}

void SettingsPopup::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
