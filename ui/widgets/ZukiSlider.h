#pragma once
// ZukiSlider : engine::Component. A linear slider that only moves when its handle is taken: the
// handle glides or jumps to the value, whole steps round half to even, and a release (or switching
// the slider off) can return it to its default.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/HandleDrag.h"

class ZukiSlider : public HandleDrag {
public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  engine::Ref<engine::RectTransform> handle;   // without it the slider neither moves nor takes touches
  engine::Ref<engine::Graphic> highlighted;    // glow while the handle is held
  engine::Ref<engine::RectTransform> container;  // the handle's parent, found when created
  float minValue = -1, maxValue = 1, defaultValue = 0;
  bool resetToDefault = true;
  bool integerValue = false;
  int integerStep = 1;
  bool animateValue = false;
  std::function<float(float)> limiter;  // applied after clamping; its result is not clamped again
  Axis axis = Axis::Horizontal;

  engine::Event<ZukiSlider&> onValueChanged;

  virtual float value() const { return value_; }
  virtual void SetValue(float v) { Set(v, false); }
  // Clamp, limiter, whole steps; stores, places the handle and raises onValueChanged on a change
  // (always with `force`).
  virtual void Set(float input, bool force);
  void ForceSet(float v) { Set(v, true); }
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  float visualValue() const { return visualValue_; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

protected:
  // Awake: the handle and glow its builder made exist; the value starts at its default, silently.
  void Awake() override;
  // Start: a slider whose fields were set after it was created (built by code) takes them now,
  // unless its value was already set.
  void Start() override;
  void Update() override;
  // Ends a drag in progress and returns to the default.
  void OnDisable() override;
  // The glow fades and the value returns to its default before onHandleUp.
  void OnDragEnded() override;

private:
  void FindParts();
  void PlaceHandle();

  float value_ = 0;
  bool valueSet_ = false;  // Set ran since awake
  float visualValue_ = 0;
  engine::Vector2 offset_;
};
