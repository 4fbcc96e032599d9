#pragma once
// The tutorial and challenge hand-over values under the names of their owners on the editor's
// screen: the tutorial open in the editor, the open challenge's number and whether it is solved.
#include <optional>
#include <string>

#include "handover/Handover.h"

struct TutorialSelector {
  static inline std::optional<std::string>& current = handover::tutorial;
};

struct ChallengeSelector {
  static inline int& current = handover::challenge;
  // The open challenge has been solved; set by the challenge check, cleared with every opening.
  static bool solved;
};
