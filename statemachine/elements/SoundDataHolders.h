#pragma once
// Holders of "sound" (one of the robot's own sounds, 0xA4) and "usersound" (a sound the child
// recorded, 0xA5). The sound is the tile's element number; both save the plain record. Defined in
// SoundKinds.cpp.
#include "statemachine/elements/DataHolder.h"

class SoundDataHolder : public DataHolder {
public:
  // The same sound: the other is a sound holder whose tile has the same element number.
  bool Equals(const DataHolder* other) const override;
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};

class UserSoundDataHolder : public DataHolder {
public:
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};
