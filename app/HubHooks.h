#pragma once
// What the hub calls in parts of the app built on their own: the project cards' delete crosses.
#include "engine/scene/Component.h"

// A state-machine project card (edit switch "edit" of the hub).
class ICodeProjectCard {
public:
  // The switch's state: a card made while it is on (one of a section shown later) starts with its cross.
  static inline bool crossesShown = false;

  virtual ~ICodeProjectCard() = default;
  virtual void ShowCross(bool show) = 0;
};

// A live-panel project card (edit switch "edit2" of the hub).
class ILiveProjectCard {
public:
  virtual ~ILiveProjectCard() = default;
  virtual void ShowCross(bool show) = 0;
};

