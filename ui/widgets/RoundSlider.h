#pragma once
// RoundSlider : engine::Component. A circular slider with one or more handles on the ellipse
// inscribed in its rectangle; value 0 at `startAngle`, positive counter-clockwise, in degrees.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/HandleDrag.h"

class RoundSlider : public HandleDrag, public engine::IRectTransformListener {
public:
  std::vector<engine::Ref<engine::RectTransform>> handles;
  float startAngle = 90;
  float minValue = -90, maxValue = 90;
  bool integerValue = false;
  int integerStep = 1;  // a step below 1 counts as 1
  std::vector<float> values;  // one per handle, made when created

  engine::Event<float, int> onValueChanged;  // value, handle index

  virtual float value() const { return Get(0); }
  virtual void SetValue(float v) { Set(v, 0, false); }
  // Clamp, whole steps; stores, places every handle and raises onValueChanged on a change (or with
  // `force`). An index without a handle value is ignored.
  virtual void Set(float input, int index, bool force);
  virtual float Get(int index) const;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  // A slider laid out after its values were set (built by code) puts its handles on the new ellipse.
  void OnRectTransformDimensionsChange() override { PlaceHandles(); }

protected:
  // Awake: the handles its builder made exist; one value per handle, all placed.
  void Awake() override;
  // Start: handles given after creation (built by code) get their values and places now.
  void Start() override;

private:
  void PlaceHandles();

  int dragIndex_ = 0;
};
