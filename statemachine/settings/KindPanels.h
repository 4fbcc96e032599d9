#pragma once
// The panel definitions of every kind that has a panel, by catalogue side and kind key, and the
// start-up step that gives each kind's template to the catalogue.
#include <string_view>
#include <vector>

#include "statemachine/elements/Catalogue.h"
#include "statemachine/settings/PanelForm.h"

struct KindPanel {
  Catalogue::Side side;
  std::string_view key;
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
const PanelForm* FindPanelForm(Catalogue::Side side, std::string_view key);

// Puts every kind's panel template into the catalogue (main thread, at start-up).
void InstallSettingsPanels();
