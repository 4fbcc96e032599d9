/*
 * Polls the robot for one sensor and draws the answers, with the SensorKind row deciding what to
 * request, what to listen to and how to draw. Awake prepares the resting look and subscribes;
 * Update sends requests at intervals while the module is present. Requests and answers are not
 * paired: whatever reading arrives for this index goes to Show.
 */
#include "live/SensorControl.h"

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "link/Module.h"
#include "live/ZukiComponent.h"
#include "ui/kit/Text.h"

namespace {
const engine::Color kLit = engine::Color::White();
const engine::Color kDim{1, 1, 1, 0.5f};
}  // namespace

int SensorControl::index() const {
  const ZukiComponent* c = component_.Get();
  return c ? c->componentIndex : 0;
}

void SensorControl::DeclareMessages(engine::MessageTable& t) {
  engine::Component::DeclareMessages(t);
  t.On("EditMode", &SensorControl::EditMode);
}

void SensorControl::Awake() {
  component_ = ZukiComponent::Of(gameObject());
  // Must be taken before Show(0) below, because Show puts this sprite back for a reading of zero.
  if (engine::Image* indicator = view_.indicator.Get()) releasedSprite_ = indicator->sprite();
  if (kind_->draw == SensorDraw::Pressed) Show(0);
  // Proximity is left out, so its scale and text keep the look they were built with until a
  // reading arrives.
  if (kind_->draw == SensorDraw::Scale && kind_->key != "proximity") ShowScale(0);
  // The handler reaches the control through a Ref, so an answer that finds it gone is dropped. A
  // negative index matches every control of the kind.
  answers_ = kind_->listen([self = ref<SensorControl>()](std::int64_t value, int answerIndex) {
    SensorControl* c = self.Get();
    if (c && (answerIndex < 0 || answerIndex == c->index())) c->Show(value);
  });
}

void SensorControl::Update() {
  const ZukiComponent* c = component_.Get();
  if (!kind_->request || !c || !c->elementEnabled() || !Module::ModuleAvailable(kind_->module, c->index)) return;
  // Time counts only while the checks above pass. Overshoot is not carried over: with 0.2 s frames
  // the cooldown runs 0.5, 0.3, 0.1, -0.1, so a poll goes out every 0.6 s.
  cooldown_ -= static_cast<float>(engine::Time::DeltaTime());
  if (cooldown_ > 0) {
    engine::FrameDemand::ByFrameTime(engine::Time::FrameTime() + cooldown_);  // the next poll comes at rest too
    return;
  }
  engine::Log::Debug("live: poll " + std::string(kind_->key) + " " + std::to_string(c->componentIndex));
  kind_->request(c->componentIndex);
  cooldown_ = kPollSeconds;
  engine::FrameDemand::ByFrameTime(engine::Time::FrameTime() + cooldown_);  // the answer may never wake the window
}

void SensorControl::EditMode() {
  if (kind_->key == "sound") ShowScale(0);
}

void SensorControl::ShowScale(float fraction) {
  if (engine::Image* indicator = view_.indicator.Get()) indicator->SetFillAmount(fraction);
  if (engine::RectTransform* knob = view_.knob.Get()) knob->SetAnchors({0.5f, fraction}, {0.5f, fraction});
}

void SensorControl::Show(std::int64_t value) {
  engine::Image* indicator = view_.indicator.Get();
  switch (kind_->draw) {
    case SensorDraw::Pressed:
      if (!indicator) return;
      indicator->SetColor(value != 0 ? kLit : kDim);
      // Without a pressed sprite the released one stays, and only the tint tells the states apart.
      indicator->SetSprite(value != 0 && view_.pressedSprite ? view_.pressedSprite : releasedSprite_);
      return;
    case SensorDraw::Lit:
      if (indicator) indicator->SetColor(value != 0 ? kLit : kDim);
      return;
    case SensorDraw::Scale:
      if (kind_->key == "proximity") {
        ShowScale(SensorKinds::DistanceFraction(value));
        kit::SetText(view_.text.Get(), kit::Text::Plain(SensorKinds::DistanceText(value)));
      } else {
        ShowScale(kind_->key == "light" ? SensorKinds::LightFraction(value) : SensorKinds::SoundFraction(value));
      }
      return;
    case SensorDraw::Text:
      kit::SetText(view_.text.Get(), kit::Text::Plain(std::to_string(SensorKinds::TemperatureDegrees(value)) + "\u00B0C"));
      return;
  }
}
