#pragma once
// The holder of "sound" (one of the robot's own sounds, 0xA4): the sound is the tile's element
// number; it saves the plain record. Declared here for the tutorials that look for it; defined in
// SoundKinds.cpp beside "usersound", whose holder stays there.
#include "statemachine/elements/DataHolder.h"

class SoundDataHolder : public DataHolder {
public:
  // The same sound: the other is a sound holder whose tile has the same element number.
  bool Equals(const DataHolder* other) const override;
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};
