/*
 * Shows one object out of two parallel lists, chosen by app and navigation, and switches on
 * start-up toggles. Both selectors of OrreryProjects store their choice and then call Refresh,
 * which works out the visibility of both lists anew.
 */
#include "app/OrreryHubParts.h"

#include "engine/scene/GameObject.h"
#include "engine/core/StaticState.h"

namespace Zukiworks::Orrery {

namespace {
// An index outside the list hides every object, as does pageShown = false.
void ShowOnly(std::vector<engine::Ref<engine::GameObject>>& objects, bool pageShown, int index) {
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (auto* o = objects[i].Get()) o->SetActive(pageShown && static_cast<int>(i) == index);
}

void SwitchOn(std::vector<engine::Ref<engine::Toggle>>& toggles, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= toggles.size()) return;
  if (auto* t = toggles[static_cast<std::size_t>(index)].Get()) t->SetIsOn(true);
}
}  // namespace

// An app without a colour is still selected; the background then keeps its previous colour.
void OrreryProjects::SelectApp(int index) {
  app_ = index;
  if (auto* b = background.Get(); b && index >= 0 && static_cast<std::size_t>(index) < colors.size())
    b->SetColor(colors[static_cast<std::size_t>(index)]);
  Refresh();
}

void OrreryProjects::SelectNavigation(int index) {
  navigation_ = index;
  Refresh();
}

void OrreryProjects::Refresh() {
  ShowOnly(workshops, navigation_ == 0, app_);
  ShowOnly(projects, navigation_ == 1, app_);
}

// A start-up tab counts only together with an app: app -1 with tab 2 switches nothing on, yet both
// are cleared.
void Main::Start() {
  if (startupApp >= 0) {
    SwitchOn(apps, startupApp);
    if (startupTab >= 0) SwitchOn(tabs, startupTab);
  }
  startupApp = -1;
  startupTab = -1;
}

}  // namespace Zukiworks::Orrery

namespace {
const engine::StaticState::Registrar kRegistered("app.orrery_main", [] {
  Zukiworks::Orrery::Main::startupApp = -1;
  Zukiworks::Orrery::Main::startupTab = -1;
});
}  // namespace
