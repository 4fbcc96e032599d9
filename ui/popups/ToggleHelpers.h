#pragma once
// Small companions of the toolkit's toggle: ToggleGraphicColor : engine::Component colours a graphic
// by the state, ToggleGraphicSwap : engine::Component shows the background only while off, and
// ToggleSeparateAction : engine::Component runs separate actions for on and off.
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "ui/SignalConnection.h"

class ToggleCompanion : public engine::Component {
public:
  // The toggle on the same object, found on first use.
  engine::Toggle* toggle();

protected:
  // Awake: listens to the toggle's changes for as long as it exists.
  void Awake() override;
  void OnEnable() override;
  virtual void Changed(bool on) = 0;
  virtual bool AppliesOnEnable() const { return true; }

private:
  engine::Ref<engine::Toggle> toggle_;
  SignalConnection<bool> connection_;
};

class ToggleGraphicColor : public ToggleCompanion {
public:
  engine::Ref<engine::Graphic> target;
  engine::Color off = engine::Color::White(), on = engine::Color::White();

protected:
  void Changed(bool isOn) override;
};

class ToggleGraphicSwap : public ToggleCompanion {
protected:
  void Changed(bool isOn) override;
};

class ToggleSeparateAction : public ToggleCompanion {
public:
  engine::Event<> onTurnOn, onTurnOff;

protected:
  void Changed(bool isOn) override { (isOn ? onTurnOn : onTurnOff).Raise(); }
  bool AppliesOnEnable() const override { return false; }
};
