#include "statemachine/settings/KindPanels.h"

#include "statemachine/settings/FieldPanel.h"

void InstallSettingsPanels() {
  for (auto side : {Catalogue::Side::Action, Catalogue::Side::Trigger})
    for (const KindEntry& k : side == Catalogue::Side::Action ? Catalogue::Actions() : Catalogue::Triggers()) {
      if (!k.form) continue;
      // The catalogue's rows live as long as the process, so the template may keep the form.
      const PanelForm* form = &*k.form;
      Catalogue::SetTemplates(side, k.key, {}, [form](engine::GameObject* parent) { return BuildFieldPanel(*form, parent); });
    }
}
