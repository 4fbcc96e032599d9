/*
 * Keeps one number within its bounds and mirrors it in the anchors of a fill and a handle. Pointer
 * input goes through UpdateDrag, which turns a screen position into a 0..1 fraction for
 * SetNormalizedValue. That and the other value setters end in Set, the one place that stores the
 * value, updates the rectangles and notifies listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Slider::Clamped(float v) const {
  v = Clamp(v, min_, max_);
  if (wholeNumbers_) v = RoundHalfEven(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float n = Clamped(v);
  // Compared after clamping, so with max 1 a repeated Set(1.3) stores 1 once and then returns
  // without notifying.
  if (n == value_) return;
  value_ = n;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(n);
}

void Slider::SetMinValue(float v) {
  if (v == min_) return;
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (v == max_) return;
  max_ = v;
  Set(value_, true);
  // Needed even when Set returns early: a value of 5 is half of 0..10 but a quarter of 0..20, so
  // the rectangles move although the value stays.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Approximately(min_, max_)) return 0;
  return InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, n)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  float shown = reversed() ? 1 - n : n;
  int a = axis();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    auto* image = fill->gameObject()->GetComponent<Image>();
    if (image && image->type() == ImageType::Filled) {
      image->SetFillAmount(n);
    } else if (reversed()) {
      // A reversed fill grows from the far end: a fraction of 0.25 covers 0.75..1 here, and
      // 0..0.25 in the branch below.
      At(amin, a) = 1 - n;
    } else {
      At(amax, a) = n;
    }
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    At(amin, a) = At(amax, a) = shown;
    handle->SetAnchors(amin, amax);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && e.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e, const CanvasCamera* camera) {
  RectTransform* handle = handleRect.Get();
  RectTransform* fill = fillRect.Get();
  RectTransform* area = handle ? handle->parentRect() : fill ? fill->parentRect() : nullptr;
  int a = axis();
  if (!area) return;
  Vector2 size = area->rect().size();
  if (At(size, a) <= 0) return;
  auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, camera);
  if (!local) return;
  // Distance from the area's minimum corner, less the grab offset: with the area starting at -50,
  // 200 wide, a point at 0 and an offset of 10 give 40, so t is 0.2.
  Vector2 d = *local - area->rect().position() - offset_;
  float t = Clamp01(At(d, a) / At(size, a));
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  offset_ = {};
  RectTransform* handle = handleRect.Get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.enterEventCamera())) {
    // Grabbing the handle changes no value; the remembered point is subtracted in UpdateDrag, so
    // the first drag does not jump.
    if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera())) offset_ = *local;
  } else {
    UpdateDrag(e, e.pressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayDrag(e)) return;
  UpdateDrag(e, e.pressEventCamera());
}

}  // namespace engine
