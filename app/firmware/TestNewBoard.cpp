/*
 * Runs each motor up to a target: RunMotor records the target and sends the speed, then
 * MagicMotorValueChanged checks every report against it and stops the motor.
 */
#include "app/firmware/TestNewBoard.h"

#include <algorithm>

#include "link/ZukiInterface.h"

namespace firmware {

void TestNewBoard::Start() {
  auto self = ref<TestNewBoard>();
  values_ = ZukiInterface::MagicMotorValueEvent.Subscribe([self](int index, int value) {
    if (auto* t = self.Get()) t->MagicMotorValueChanged(index, value);
  });
}

void TestNewBoard::RunMotor(int index) {
  if (index < 0 || index >= static_cast<int>(targets_.size()) || index >= static_cast<int>(view_.distances.size())) return;
  auto* speed = view_.speeds[index].Get();
  auto* distance = view_.distances[index].Get();
  if (!speed || !distance) return;
  // Held at 0 or above, because a negative entry means no target.
  targets_[index] = std::max(0, static_cast<int>(distance->value()));
  // Clamped: a speed past a signed byte would otherwise wrap and run the motor the other way.
  ZukiInterface::SetMotor(index, std::clamp(static_cast<int>(speed->value()), -MaxSpeed, MaxSpeed));
}

void TestNewBoard::MagicMotorValueChanged(int index, int value) {
  // With a target of 50, a report of 49 is ignored and 50 stops the motor; the target then becomes
  // -1, so later reports send no second stop.
  if (index < 0 || index >= static_cast<int>(targets_.size()) || targets_[index] < 0 || value < targets_[index]) return;
  targets_[index] = -1;
  ZukiInterface::SetMotor(index, 0);
}

}  // namespace firmware
