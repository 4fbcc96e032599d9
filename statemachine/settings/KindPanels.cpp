#include "statemachine/settings/KindPanels.h"

#include "engine/core/Log.h"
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

void InstallSettingsPanels() {
  for (const KindPanel& p : AllKindPanels()) {
    const PanelForm* form = &p.form;
    const engine::Template panel = [form](engine::GameObject* parent) { return BuildFieldPanel(*form, parent); };
    bool found = false;
    for (auto side : {Catalogue::Side::Action, Catalogue::Side::Trigger})
      for (const KindEntry& k : side == Catalogue::Side::Action ? Catalogue::Actions() : Catalogue::Triggers())
        if (k.holder && *k.holder == *p.holder) found = Catalogue::SetTemplates(side, k.key, {}, panel) || found;
    if (!found) engine::Log::Warning(std::string("No kind holds a ") + p.holder->name() + " for its panel");
  }
}
