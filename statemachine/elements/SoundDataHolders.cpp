#include "statemachine/elements/SoundDataHolders.h"

#include "link/ZukiInterface.h"

bool SoundDataHolder::Equals(const DataHolder* other) const {
  const auto* sound = dynamic_cast<const SoundDataHolder*>(other);
  return sound && sound->elementNumber() == elementNumber();
}

void SoundDataHolder::Send(int id) { ZukiInterface::Zuki_1_1_PlaySound(id, elementNumber()); }

std::unique_ptr<StateMachine::Action> SoundDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &SoundDataHolder::Send);
}

void UserSoundDataHolder::Send(int id) { ZukiInterface::Zuki_1_1_PlayRecordedSound(id, elementNumber()); }

std::unique_ptr<StateMachine::Action> UserSoundDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &UserSoundDataHolder::Send);
}
