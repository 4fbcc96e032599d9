#pragma once
// The loop node's repeat count, which the loop's state keeps. Defined in ControlKinds.cpp, which
// also holds the control kinds' own holders ("standby", "notification", "signal", "photo").
#include <string>

#include "statemachine/elements/DataHolder.h"

// The repeat count of a loop node: passes through its members per entry (0 or less: endless).
// Saved with the loop's state record as the optional attribute CountAttribute (default 1).
class LoopDataHolder : public DataHolder {
public:
  static constexpr const char* CountAttribute = "count";

  LoopDataHolder() { SetCount(1); }
  int count() const { return count_; }
  // Also sets the node's text: "∞" for 0 or less, else the number.
  void SetCount(int count);
  std::string counter;

private:
  int count_ = 1;
};
