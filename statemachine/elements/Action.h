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
  // action container answers; the notification holder compares it with announced states.
  virtual int StateId() const { return 0; }

private:
  int elementNumber_ = 0;
};
