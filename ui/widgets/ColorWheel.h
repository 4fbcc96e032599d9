#pragma once
// ColorWheel : engine::Component. Picks hue by angle and saturation by distance from the centre
// (brightness always 1); a tap anywhere on the wheel picks that colour.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/HandleDrag.h"

class ColorWheel : public HandleDrag {
public:
  engine::Ref<engine::RectTransform> handle;
  engine::Event<engine::Color> onValueChanged;

  virtual engine::Color value() const { return value_; }
  virtual void SetValue(engine::Color c) { Set(c); }
  // Keeps hue and saturation (limited to 0..1) at brightness 1 and alpha 1; stores, places the
  // handle and raises onValueChanged only when the result differs.
  virtual void Set(engine::Color input);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

  // A wheel `sideMm` square with its knob, under `parent` (the settings panels').
  static ColorWheel* Build(engine::GameObject* parent, const std::string& name, float sideMm);

protected:
  // Start: layout has run, so the wheel's size is known.
  void Start() override { PlaceHandle(); }

private:
  void PlaceHandle();
  void Apply(engine::PointerEventData& e);

  engine::Color value_ = engine::Color::White();
  engine::Vector2 offset_;
};
