#pragma once
// SensorControl : engine::Component. A sensor display of the live panel: while enabled (play
// mode) and its module is present it asks the robot for its reading every half second; it draws
// every answer that carries its index, in edit mode too.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "live/SensorKinds.h"

class ZukiComponent;

struct SensorView {
  engine::Ref<engine::Image> indicator{};    // filled scale, pressed sprite or lit image
  engine::Ref<engine::RectTransform> knob{};  // moved along the scale; optional
  engine::Ref<engine::Text> text{};           // distance or temperature; optional
  engine::SpritePtr pressedSprite{};          // the button's pressed look
};

class SensorControl : public engine::Component {
public:
  static constexpr float kPollSeconds = 0.5f;

  SensorControl(const SensorKind& kind, SensorView view) : kind_(&kind), view_(std::move(view)) {}

  const SensorKind& kind() const { return *kind_; }
  // Draws a reading as an answer of the robot would.
  void Show(std::int64_t value);
  void DeclareMessages(engine::MessageTable& t) override;

protected:
  // Awake: the control's ZukiComponent exists; the display starts at rest and listens.
  void Awake() override;
  // OnEnable: play has begun; the first request goes out this frame.
  void OnEnable() override { cooldown_ = 0; }
  void Update() override;

private:
  void EditMode();
  void ShowScale(float fraction);
  int index() const;

  const SensorKind* kind_;
  SensorView view_;
  engine::SpritePtr releasedSprite_;
  engine::Ref<ZukiComponent> component_;
  float cooldown_ = 0;
  engine::Subscription answers_;
};
