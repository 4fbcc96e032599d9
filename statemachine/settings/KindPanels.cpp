#include "statemachine/settings/KindPanels.h"

#include "statemachine/settings/FieldPanel.h"

const std::vector<KindPanel>& AllKindPanels() {
  static const std::vector<KindPanel> all = [] {
    std::vector<KindPanel> out;
    for (auto family : {MotionPanels, LightSoundControlPanels, LedPanels, SensorPanels, TimePanels})
      for (KindPanel& p : family()) out.push_back(std::move(p));
    return out;
  }();
  return all;
}

const PanelForm* FindPanelForm(Catalogue::Side side, std::string_view key) {
  for (const KindPanel& p : AllKindPanels())
    if (p.side == side && p.key == key) return &p.form;
  return nullptr;
}

void InstallSettingsPanels() {
  for (const KindPanel& p : AllKindPanels()) {
    const PanelForm* form = &p.form;
    Catalogue::SetTemplates(p.side, p.key, {}, [form](engine::GameObject* parent) { return BuildFieldPanel(*form, parent); });
  }
}
