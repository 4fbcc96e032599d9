#pragma once
// Toggle : Selectable — an on/off control; a click inverts it. value-changed only on a change.
// The check graphic fades its alpha over 0.1 s (at once on enable). In a ToggleGroup at most one
// is on: turning one on turns the others off (with their events); without allowSwitchOff the on
// toggle stays on when clicked and still raises value-changed(true), and a group left with none
// on switches on its first.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
  enum class ToggleTransition { None, Fade };
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;   // the check mark
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  // The check mark set right after creation shows the state from the first drawing.
  void Start() override { PlayEffect(true); }

private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void PlayEffect(bool instant);
  void Register(ToggleGroup* group, bool notifyGroup);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every other member off (with events when `notify`).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  void SetAllTogglesOff(bool notify = true);
  // With switch-off not allowed and none on, the first member goes on; with several on, all but the first go off.
  void EnsureValidState();

protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine
