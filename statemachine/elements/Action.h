#pragma once
// Action (component): the tile of one action of the state-machine editor, reduced to what the
// parameter holders need; the editor adds the drag, drop and layout behaviour. The holder of the
// kind (a DataHolder) sits on the same object.
#include <string>

#include "engine/scene/Component.h"

class Action : public engine::Component {
public:
  // The kind key ("motor", "drive", ...), set in the kind's template.
  std::string type;

  // Which motor, servo, LED, module or sound the action addresses (0-based).
  virtual int elementNumber() const { return elementNumber_; }
  virtual void SetElementNumber(int number) { elementNumber_ = number; }

  // The byte id of the state tile that holds this tile, 0 while it is in no state. The editor's
  // action container writes it when the tile joins or leaves (a state's id never changes while its
  // tile lives); the notification holder compares it with announced states.
  virtual int StateId() const { return stateId_; }
  void SetStateId(int id) { stateId_ = id; }

private:
  int elementNumber_ = 0;
  int stateId_ = 0;
};
