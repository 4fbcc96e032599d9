/*
 * Compares sound tiles by holder class and element number, and compiles them to a Sound action
 * whose flag is false for SoundDataHolder and true for UserSoundDataHolder.
 */
#include "statemachine/elements/SoundDataHolders.h"


bool SoundDataHolder::Equals(const DataHolder* other) const {
  const auto* sound = dynamic_cast<const SoundDataHolder*>(other);
  return sound && sound->elementNumber() == elementNumber();
}

std::optional<StateMachine::ActionValue> SoundDataHolder::CompileAction() const {
  return StateMachine::act::Sound{elementNumber(), false};
}

std::optional<StateMachine::ActionValue> UserSoundDataHolder::CompileAction() const {
  return StateMachine::act::Sound{elementNumber(), true};
}
