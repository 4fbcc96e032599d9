// The sound kinds: "sound" and "usersound". The dock offers them from the robot's lists of
// built-in and recorded sounds, not as plain items.
#include "statemachine/elements/Catalogue.h"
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

std::vector<KindEntry> smkinds::SoundKinds() {
  return {
      ActionKind<SoundDataHolder>({.key = "sound", .sprite = "speaker", .textKey = "kind.action.sound", .kind = kit::Kind::Sound}),
      ActionKind<UserSoundDataHolder>({.key = "usersound", .sprite = "speaker", .textKey = "kind.action.usersound", .kind = kit::Kind::Sound}),
  };
}
