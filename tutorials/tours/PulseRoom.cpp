#include "tutorials/tours/PulseRoom.h"

#include <algorithm>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/Selectable.h"

namespace {

// The object's world rectangle at scale 1 (a pulse may be under way) and its pivot.
struct Unscaled {
  engine::Rect rect;
  engine::Vector2 pivot;
};

std::optional<Unscaled> UnscaledRect(const engine::GameObject& g) {
  auto* rect = g.rectTransform<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const auto c = rect->GetWorldCorners();
  const engine::Vector3 p = g.transform().position();
  const float s = g.transform().localScale().x;
  if (s <= 0) return std::nullopt;
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& q : c) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  auto back = [s](float v, float pivot) { return pivot + (v - pivot) / s; };
  return Unscaled{engine::Rect::MinMax(back(x0, p.x), back(y0, p.y), back(x1, p.x), back(y1, p.y)), {p.x, p.y}};
}

// The largest scale about `pivot` at which the edge at `edge` stays short of `limit` (`edge`
// lying between the pivot and the limit); unlimited when the edge does not move towards it.
float Limit(float pivot, float edge, float limit, float wanted) {
  const float reach = edge - pivot;
  if (reach * (limit - edge) < 0) return wanted;  // already past it: growing hides nothing more
  if (std::abs(reach) < 1e-3f) return wanted;
  return std::max(1.0f, (limit - pivot) / reach);
}

bool IsNeighbour(const engine::GameObject& g) {
  if (!g.activeInHierarchy()) return false;
  if (g.GetComponent<engine::Selectable>()) return true;
  const auto* graphic = g.GetComponent<engine::Graphic>();
  return graphic && graphic->isActiveAndEnabled() && graphic->color().a > 0.05f;
}

}  // namespace

float PulseRoom(const engine::GameObject& object, float wanted) {
  const auto own = UnscaledRect(object);
  if (!own) return wanted;
  const engine::Rect r = own->rect;
  const engine::Vector2 p = own->pivot;
  float room = wanted;
  room = std::min({room, Limit(p.x, r.xMin(), 0, wanted), Limit(p.x, r.xMax(), engine::ScreenInfo::width(), wanted),
                   Limit(p.y, r.yMin(), 0, wanted), Limit(p.y, r.yMax(), engine::ScreenInfo::height(), wanted)});
  const engine::GameObject* parent = object.parent();
  if (!parent) return room;
  for (int i = 0; i < parent->childCount(); ++i) {
    const engine::GameObject* other = parent->child(i);
    if (other == &object || !IsNeighbour(*other)) continue;
    const auto them = UnscaledRect(*other);
    if (!them || them->rect.Overlaps(r)) continue;  // what it lies on or under is no neighbour
    const engine::Rect n = them->rect;
    // It stays clear while it stays apart along one axis it is apart along now.
    float apart = 1;
    if (n.xMin() >= r.xMax()) apart = std::max(apart, Limit(p.x, r.xMax(), n.xMin(), wanted));
    if (n.xMax() <= r.xMin()) apart = std::max(apart, Limit(p.x, r.xMin(), n.xMax(), wanted));
    if (n.yMin() >= r.yMax()) apart = std::max(apart, Limit(p.y, r.yMax(), n.yMin(), wanted));
    if (n.yMax() <= r.yMin()) apart = std::max(apart, Limit(p.y, r.yMin(), n.yMax(), wanted));
    room = std::min(room, apart);
  }
  return std::max(1.0f, room);
}
