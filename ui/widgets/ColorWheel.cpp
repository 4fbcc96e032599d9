/*
 * Lets a pointer choose a colour on a wheel and keeps a knob on the chosen spot. A press takes the
 * drag through HandleDrag and applies its position; later drag events count only from the pointer
 * that owns the drag. Positions become colours in Apply, pass through SetValue to Set, and Set
 * moves the knob and raises the event.
 */
#include "ui/widgets/ColorWheel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Build.h"
#include "ui/UiGeometry.h"
#include "ui/widgets/WidgetMath.h"

void ColorWheel::Set(engine::Color input) {
  engine::Color c = WidgetMath::ColorWheelNormalize(input);
  // Compared after normalizing, so an input differing only in brightness or alpha changes nothing
  // and raises no event.
  if (c == value_) return;
  // Stored first because PlaceHandle reads value_, and listeners then see the new value and the
  // moved knob.
  value_ = c;
  PlaceHandle();
  onValueChanged.Raise(c);
}

void ColorWheel::PlaceHandle() {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  auto* h = handle.Get();
  if (!own || !h) return;
  engine::Vector2 p = WidgetMath::ColorWheelHandlePosition(value_, own->rect().size());
  h->SetLocalPosition({p.x, p.y, 0});
}

void ColorWheel::Apply(engine::PointerEventData& e) {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  auto local = UiGeometry::LocalPoint(*own, e);
  if (!local) return;
  // A point that yields no colour leaves the value as it was. The virtual SetValue is called so
  // that a subclass can step in.
  if (auto c = WidgetMath::ColorWheelColorAt(*local, own->rect().size())) SetValue(*c);
}

void ColorWheel::OnPointerDown(engine::PointerEventData& e) {
  // A second finger can't take over a drag in progress.
  if (dragging()) return;
  offset_ = {};
  auto* h = handle.Get();
  if (!h) return;
  auto local = UiGeometry::LocalPoint(*h, e);
  if (!local) return;
  TakeDrag(e);
  offset_ = *local;
  Apply(e);
  onHandleDown.Raise();
}

void ColorWheel::OnDrag(engine::PointerEventData& e) {
  if (Owns(e)) Apply(e);
}

ColorWheel* ColorWheel::Build(engine::GameObject* parent, const std::string& name, float sideMm) {
  engine::GameObject* area = kit::Node(parent, name, kit::Fixed(sideMm, sideMm));
  auto* image = area->AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get("color_wheel"));
  image->SetPreserveAspect(true);
  engine::GameObject* handle = kit::Node(area, "Handle", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-2.5f, -2.5f}, .offsetMaxMm = {2.5f, 2.5f}});
  auto* knob = handle->AddComponent<engine::Image>();
  knob->SetSprite(UiSprites::Get("knob"));
  // The knob lets presses through to the wheel image below, whose object handles them.
  knob->raycastTarget = false;
  auto* wheel = area->AddComponent<ColorWheel>();
  wheel->handle = engine::RectOf(handle)->ref<engine::RectTransform>();
  return wheel;
}
