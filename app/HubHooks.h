#pragma once
// What the hub calls in parts of the app built on their own: the project cards' delete crosses
// and the main block's firmware-update dialog.
#include "engine/scene/Component.h"

// A state-machine project card (edit switch "edit" of the hub).
class ICodeProjectCard {
public:
  virtual ~ICodeProjectCard() = default;
  virtual void ShowCross(bool show) = 0;
};

// A live-panel project card (edit switch "edit2" of the hub).
class ILiveProjectCard {
public:
  virtual ~ILiveProjectCard() = default;
  virtual void ShowCross(bool show) = 0;
};

// NewFirmwareUpdate : engine::Component. The main block's firmware-update dialog of a screen.
class NewFirmwareUpdate : public engine::Component {
public:
  // Opens the dialog; `userAsked` is false when the hub found the robot behind.
  virtual void ShowDialog(bool userAsked);
  int timesShown() const { return timesShown_; }

private:
  int timesShown_ = 0;
};
