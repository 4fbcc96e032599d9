#pragma once
// Components that tie a block to the robot and to the program's variables: the module
// requirement that decides whether the program may start, the dimmer that draws the block at
// half brightness while it is not met, and two watchers that re-run a catalogue callback when
// the robot's configuration or the list of global variables changes.
#include <functional>
#include <cstddef>
#include <optional>
#include <vector>

#include "blocks/machine/RuntimeValue.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

class ScratchSession;

// ScratchRequirement : engine::Component. The block's module requirement.
class ScratchRequirement : public engine::Component {
public:
  // None means always satisfied.
  std::function<bool()> requirement;
  bool Satisfy() const { return requirement ? requirement() : true; }

protected:
  // A requirement that starts joins the screen's session and one that is destroyed leaves it, and
  // both tell it: the workspace refreshes its start button (pressable only while the robot is
  // connected and every requirement on the screen is met).
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<ScratchSession> session_;  // the session it joined
};

// ScratchDimmer : engine::Component. Draws the block at half colour while its condition is false.
class ScratchDimmer : public engine::Component {
public:
  // The set callback; without one, a block with a ScratchRequirement uses that requirement.
  std::function<bool()> condition();
  void SetCondition(std::function<bool()> c) { condition_ = std::move(c); }

  // Re-applies the colour of the block's ColorParent (its colour-taking parts follow), or of
  // its ColorInheritor without one: the own colour (remembered on the first call), with red,
  // green and blue halved while the condition is false.
  void Dim();
  // The colour Dim() showed last.
  engine::Color shown() const { return shown_; }

private:
  std::function<bool()> condition_;
  std::function<bool()> derived_;
  std::optional<engine::Color> color_;
  engine::Color shown_ = engine::Color::White();
  std::vector<engine::Ref<engine::Graphic>> body_;  // drawn in the block's own colour
};

// ScratchConfigurationDependent : engine::Component. Re-runs its callback on every robot
// configuration report, from creation until destroyed.
class ScratchConfigurationDependent : public engine::Component {
public:
  // Stores the callback and runs it at once when it is set.
  void SetOnConfigurationChanged(std::function<void()> callback);

protected:
  void Awake() override;
  void OnDestroy() override { subscription_.Reset(); }

private:
  std::function<void()> onConfigurationChanged_;
  engine::Subscription subscription_;
};

// ScratchVariablesDependent : engine::Component. Re-runs its callback whenever the program's
// global variables change ("GlobalVariablesChanged" from the workspace).
class ScratchVariablesDependent : public engine::Component {
public:
  using Callback = std::function<void(const ScratchMachine::VariableMap&)>;
  // Stores the callback and runs it at once, with the workspace's variables, when it is set.
  void SetOnVariablesChanged(Callback callback);
  void GlobalVariablesChanged(const ScratchMachine::VariableMap& globalVariables);

protected:
  void DeclareMessages(engine::MessageTable& table) override;

private:
  Callback onVariablesChanged_;
};
