/*
 * Keeps one value per handle and places the handles to match. Set is the common path for code and
 * drags: it limits the value, stores it, moves the handles and then tells listeners. A press picks
 * the handle, and drag events from the same pointer move that one until the drag ends.
 */
#include "ui/widgets/RoundSlider.h"

#include "engine/scene/GameObject.h"
#include "ui/UiGeometry.h"
#include "ui/widgets/WidgetMath.h"

void RoundSlider::Awake() {
  values.assign(handles.size(), 0.0f);
  PlaceHandles();
}

void RoundSlider::Start() {
  // Only grows the list, so values set between creation and Start survive.
  if (values.size() < handles.size()) values.resize(handles.size(), 0.0f);
  PlaceHandles();
}

float RoundSlider::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(values.size())) return 0;
  return values[static_cast<size_t>(index)];
}

void RoundSlider::Set(float input, int index, bool force) {
  if (index < 0 || index >= static_cast<int>(values.size())) return;
  float v = WidgetMath::SliderValue(input, minValue, maxValue, nullptr, integerValue, integerStep);
  float& slot = values[static_cast<size_t>(index)];
  // Compares the value after clamping and stepping, so a drag that stays within one step raises
  // nothing.
  if (v == slot && !force) return;
  slot = v;
  PlaceHandles();
  onValueChanged.Raise(v, index);
}

void RoundSlider::PlaceHandles() {
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  engine::Vector2 size = own->rect().size();
  for (size_t i = 0; i < handles.size() && i < values.size(); ++i)
    if (auto* h = handles[i].Get()) {
      engine::Vector2 p = WidgetMath::RoundSliderHandlePosition(values[i], startAngle, size);
      h->SetLocalPosition({p.x, p.y, 0});
    }
}

void RoundSlider::OnPointerDown(engine::PointerEventData& e) {
  if (dragging()) return;
  for (size_t i = 0; i < handles.size(); ++i) {
    auto* h = handles[i].Get();
    // An inactive handle, such as a dial's hidden second one, cannot be taken. Where handles
    // overlap, the first in the list wins.
    if (!h || !h->gameObject()->activeInHierarchy() || !UiGeometry::Contains(*h, e) || !UiGeometry::LocalPoint(*h, e))
      continue;
    dragIndex_ = static_cast<int>(i);
    TakeDrag(e);
    onHandleDown.Raise();
    return;
  }
}

void RoundSlider::OnDrag(engine::PointerEventData& e) {
  if (!Owns(e)) return;
  auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return;
  auto local = UiGeometry::LocalPoint(*own, e);
  if (!local) return;
  Set(WidgetMath::RoundSliderFollow(Get(dragIndex_), *local, startAngle), dragIndex_, false);
}
