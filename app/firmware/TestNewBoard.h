#pragma once
// TestNewBoard : engine::Component. A factory window that runs each motor of a test board at its
// slider's speed until the motor's reported value reaches its target slider.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

namespace firmware {

class TestNewBoard : public engine::Component {
public:
  static constexpr int MaxSpeed = 100;  // a motor's speed, either way
  struct View {
    std::vector<engine::Ref<engine::Slider>> speeds, distances;  // one of each per motor
  };
  explicit TestNewBoard(View view) : view_(std::move(view)), targets_(view_.speeds.size(), -1) {}

  // Starts motor `index`; an index without sliders does nothing.
  void RunMotor(int index);
  void MagicMotorValueChanged(int index, int value);
  const std::vector<int>& targets() const { return targets_; }
  const View& view() const { return view_; }

protected:
  // Start: subscribes the motors' reported values.
  void Start() override;

private:
  View view_;
  std::vector<int> targets_;  // -1: no target
  engine::Subscription values_;
};

}  // namespace firmware
