/*
 * Implements an on/off control and the group that keeps its members exclusive. A click flips the
 * state through Set, which consults the group before playing the fade and notifying listeners; the
 * group in turn switches its other members off. Toggles are listed in their group only while
 * enabled, so disabled ones do not count towards its state.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Register(group_.Get(), false);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  // Leaves the group's list but keeps group_, so OnEnable can join the same group again.
  Register(nullptr, false);
  Selectable::OnDisable();
}

void Toggle::Register(ToggleGroup* g, bool notifyGroup) {
  ToggleGroup* old = group_.Get();
  if (old && old != g) old->Remove(this);
  if (g && isActiveAndEnabled()) g->Add(this);
  if (g && notifyGroup && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  // Must run before the assignment, because Register reads the old group from group_ to leave it.
  Register(g, true);
  group_ = g;
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Stored before the group is asked, since AnyTogglesOn reads this flag: on turning off, it must
  // count without this toggle.
  isOn_ = on;
  ToggleGroup* g = group_.Get();
  if (g && isActiveAndEnabled()) {
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  // Runs after the group's decision, so the fade heads for the final state.
  PlayEffect(toggleTransition == ToggleTransition::None);
  // Turning off the on toggle of a strict group keeps it on and still raises value-changed(true):
  // a click on the chosen tab is reported as choosing it again.
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::Add(Toggle* t) {
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r.Get() || r.Get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r.Get() && r.Get()->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Iterates over a copy because listeners run by these calls may add or remove members.
  std::vector<Ref<Toggle>> members = toggles_;
  for (auto& r : members) {
    Toggle* t = r.Get();
    if (!t || t == toggle) continue;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff_;
  // Lifted for the loop; otherwise the last toggle still on would turn itself back on in Set.
  allowSwitchOff_ = true;
  std::vector<Ref<Toggle>> members = toggles_;
  for (auto& r : members)
    if (Toggle* t = r.Get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.Get(); });
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
    toggles_.front().Get()->SetIsOn(true);
    NotifyToggleOn(toggles_.front().Get());
  }
  auto on = ActiveToggles();
  // The first toggle that is on, in joining order, wins: with A, B and C on, B and C are switched
  // off.
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine
