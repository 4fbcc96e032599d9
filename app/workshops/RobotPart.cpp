/*
 * Moves a part between its assembled place and one further out, depending on whether the robot
 * reports its module. Configuration reports glide the part when its state flips, while Apply and
 * firmware reports place it at once. Both places are kept ready in position and target, and
 * connected chooses between them.
 */
#include "app/workshops/RobotPart.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"

// Index tests the same condition, so type and index come from the same pair.
ModuleType RobotPart::Type() const { return ZukiInterface::Zuki_3() && type3 != ModuleType::None ? type3 : type; }
int RobotPart::Index() const { return ZukiInterface::Zuki_3() && type3 != ModuleType::None ? index3 : index; }

void RobotPart::PlaceForVersion() {
  position = offset * (ZukiInterface::MajorVersion(ZukiInterface::firmwareVersion()) < 3 ? Step2 : Step3);
}

void RobotPart::Start() {
  PlaceForVersion();
  target = position;
  transform().SetLocalPosition(position);
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const std::vector<std::uint8_t>& c) { ZukiConfigurationEvent(c); });
  firmware_ = ZukiInterface::FirmwareVersionEvent.Subscribe([this](const std::string& v) { FirmwareChanged(v); });
  // The handler reads the configuration from ZukiInterface and not from its argument, so an empty
  // list is enough to apply what is already known.
  ZukiConfigurationEvent({});
}

void RobotPart::OnDestroy() {
  // The handlers hold this part's pointer, so the subscriptions end with it.
  configuration_.Reset();
  firmware_.Reset();
}

void RobotPart::ZukiConfigurationEvent(const std::vector<std::uint8_t>&) {
  if (type == ModuleType::None) return;
  const std::uint64_t mask = Module::BitmaskForType(Type(), Index());
  // Every bit of the mask must be set: mask 6 against configuration 4 leaves 4, and the part
  // counts as missing.
  const bool has = (mask & static_cast<std::uint64_t>(ZukiInterface::configInt())) == mask;
  // A report that changes nothing for this part stops here and does not start the glide again.
  if (has == connected) return;
  connected = has;
  if (auto* mark = checkmark.Get()) mark->SetActive(connected);
  engine::Tweens::MoveLocal(gameObject(), connected ? position : target, {.duration = 0.2, .ease = engine::Ease::QuadInOut});
}

void RobotPart::Apply(float factor) {
  factor_ = factor;
  // The direction turns with the part: unturned, an assembly of (0, 1, 0) and a factor of 2 put
  // the target two units above position.
  target = position + (transform().localRotation() * assembly) * factor;
  // Placing at once ends a glide still running from a configuration report.
  engine::Tweens::Cancel(engine::TweenKey(gameObject(), engine::TweenProperty::LocalPosition));
  transform().SetLocalPosition(connected ? position : target);
}

void RobotPart::FirmwareChanged(const std::string&) {
  PlaceForVersion();
  target = position;
  // Rebuilds target from the new position with the last factor, so a missing part stays as far out
  // as it was.
  Apply(factor_);
}

void RobotPart::LateUpdate() {
  auto* mark = checkmark.Get();
  if (!mark || !mark->activeInHierarchy()) return;
  auto& t = mark->transform();
  // Worked out before it is written, and written once: a part at rest leaves its mark untouched,
  // so the page has nothing to draw again.
  const engine::Vector3 world = transform().position();
  const engine::Transform* parent = t.parent();
  // Worked out in the mark's parent's space: a part at that parent's origin has its mark at (100,
  // 100), and the depth is dropped below.
  engine::Vector3 local = (parent ? parent->InverseTransformPoint(world) : world) + engine::Vector3{100, 100, 0};
  local.z = 0;
  t.SetLocalPosition(local);
}
