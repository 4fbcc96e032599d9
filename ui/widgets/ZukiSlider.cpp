/*
 * Values from code, drags and resets all pass through Set, which applies the value rule, places
 * the handle and reports changes. Beside the exact value runs a visual one, a fraction from 0 to 1
 * that follows it over several frames and positions the handle when animateValue is on. A press on
 * the handle takes the drag and remembers where it was gripped; later drag events are converted
 * within the container's rectangle.
 */
#include "ui/widgets/ZukiSlider.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/UiGeometry.h"
#include "ui/widgets/WidgetMath.h"

void ZukiSlider::FindParts() {
  if (auto* g = highlighted.Get()) g->CrossFadeAlpha(0, 0, true);
  if (auto* h = handle.Get(); h && h->gameObject()->parent())
    container = h->gameObject()->parent()->rectTransform<engine::RectTransform>();
}

void ZukiSlider::Awake() {
  FindParts();
  value_ = defaultValue;
  visualValue_ = normalizedValue();
}

void ZukiSlider::Start() {
  if (!container) FindParts();
  if (!valueSet_) {
    value_ = defaultValue;
    visualValue_ = normalizedValue();
  }
  PlaceHandle();
}

float ZukiSlider::normalizedValue() const { return WidgetMath::Normalized(value_, minValue, maxValue); }

void ZukiSlider::SetNormalizedValue(float t) { SetValue(engine::Lerp(minValue, maxValue, t)); }

void ZukiSlider::Set(float input, bool force) {
  float v = WidgetMath::SliderValue(input, minValue, maxValue, limiter, integerValue, integerStep);
  // Marked before the early return, so that Start does not put the default over a value that was
  // set explicitly but happened to equal the stored one.
  valueSet_ = true;
  if (v == value_ && !force) return;
  value_ = v;
  PlaceHandle();
  onValueChanged.Raise(*this);
}

void ZukiSlider::Update() {
  // A tenth of a second's worth of frame time would close the whole gap; at 60 frames a second
  // about a sixth of it closes per frame.
  visualValue_ = engine::Lerp(visualValue_, normalizedValue(), engine::Time::DeltaTime() * 10);
  PlaceHandle();
}

void ZukiSlider::PlaceHandle() {
  auto* h = handle.Get();
  if (!h) return;
  UiGeometry::AnchorAlong(*h, static_cast<int>(axis), animateValue ? visualValue_ : normalizedValue());
}

void ZukiSlider::OnPointerDown(engine::PointerEventData& e) {
  if (dragging()) return;
  offset_ = {};
  auto* h = handle.Get();
  if (!h || !UiGeometry::Contains(*h, e)) return;
  auto local = UiGeometry::LocalPoint(*h, e);
  if (!local) return;
  // The grip point is taken off during the drag, so the handle does not jump to centre itself
  // under the finger.
  offset_ = *local;
  TakeDrag(e);
  if (auto* g = highlighted.Get()) g->CrossFadeAlpha(1, 0, true);
  onHandleDown.Raise();
}

void ZukiSlider::OnDrag(engine::PointerEventData& e) {
  if (!Owns(e)) return;
  auto* c = container.Get();
  if (!c) return;
  int a = static_cast<int>(axis);
  engine::Rect r = c->rect();
  float size = a == 0 ? r.width : r.height;
  if (!(size > 0)) return;
  auto local = UiGeometry::LocalPoint(*c, e);
  if (!local) return;
  engine::Vector2 d = *local - r.position() - offset_;
  // With a range of -1 to 1 and a width of 200, an offset of 150 gives 0.75 and so the value 0.5.
  float t = engine::Clamp01((a == 0 ? d.x : d.y) / size);
  SetValue(minValue + t * (maxValue - minValue));
  // The visual value skips its glide here so that the handle stays with the finger.
  visualValue_ = normalizedValue();
  PlaceHandle();
}

void ZukiSlider::OnDragEnded() {
  if (auto* g = highlighted.Get()) g->CrossFadeAlpha(0, 0.1f, true);
  if (resetToDefault) SetValue(defaultValue);
}

void ZukiSlider::OnDisable() {
  // This must be read before the base call, which ends a drag in progress; the reset then happens
  // in OnDragEnded and is not repeated below.
  bool wasDragging = dragging();
  HandleDrag::OnDisable();
  if (!wasDragging && resetToDefault) SetValue(defaultValue);
}
