#pragma once
// The panel definitions of every kind that has a panel, each given for the kind's holder class,
// and the start-up step that gives each kind's template to the catalogue.
#include <typeinfo>
#include <vector>

#include "statemachine/elements/Catalogue.h"
#include "statemachine/settings/PanelForm.h"

struct KindPanel {
  const std::type_info* holder;  // the kind whose tiles carry a holder of this class
  PanelForm form;
};

// One family each, defined beside their kinds' algorithms.
std::vector<KindPanel> MotionPanels();
std::vector<KindPanel> LightSoundControlPanels();
std::vector<KindPanel> LedPanels();
std::vector<KindPanel> SensorPanels();
std::vector<KindPanel> TimePanels();

// Every kind's panel, built once; lives as long as the process.
const std::vector<KindPanel>& AllKindPanels();

// Puts every kind's panel template into the catalogue (main thread, at start-up).
void InstallSettingsPanels();
