/*
 * Gates a guided tour on the robot's modules. Start finds the tour, shows the needed icons and
 * subscribes; from then on each configuration report tests the requirement again, and a failed
 * test opens the panel and disables the tour. A passed test only enables the button: Continue is
 * what resumes the tour and hides the panel. Icon positions are recomputed on every update.
 */
#include "link/ModulesCheck.h"

#include <cmath>

#include "link/Module.h"

namespace {
// Icons past bit 63 stand for no module.
bool Bit(std::uint64_t mask, int i) { return i >= 0 && i < 64 && ((mask >> i) & 1u); }
}  // namespace

bool ModulesCheck::RequirementMet() const { return (Module::Config() & requirement) == requirement; }

engine::Vector2 ModulesCheck::IconPosition(int k, int n, float spacing) {
  if (n <= 4) return {(k - (n - 1) / 2.0f) * spacing, 0};
  const int upper = (n + 1) / 2;
  // With n = 5, upper is 3: icons 0 to 2 stand at -1, 0 and 1 spacings, icons 3 and 4 below them
  // at -0.5 and 0.5.
  if (k < upper) return {(k - (upper - 1) / 2.0f) * spacing, spacing / 2};
  return {(k - upper - (n / 2 - 1) / 2.0f) * spacing, -spacing / 2};
}

void ModulesCheck::Start() {
  if (engine::GameObject* layer = tourLayer.Get(); layer && !scenario.Get())
    scenario = engine::Ref<IGuidedTour>(layer->GetComponentInChildren<IGuidedTour>(true));
  if (engine::GameObject* panel = content.Get()) panel->SetActive(false);
  for (int i = 0; i < static_cast<int>(modules.size()); ++i)
    if (engine::Image* icon = modules[static_cast<std::size_t>(i)].Get())
      icon->gameObject()->SetActive(Bit(requirement, i));
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [this](const ZukiInterface::Bytes& config) { ConfigurationChanged(config); });
  // The handler reads Module::Config() rather than its argument, so an empty one applies the
  // current state. The tour has to be found by now, or a missing module would not pause it.
  ConfigurationChanged({});
  PlaceIcons();
}

void ModulesCheck::ConfigurationChanged(const ZukiInterface::Bytes&) {
  const bool met = RequirementMet();
  if (!met) {
    if (engine::GameObject* panel = content.Get()) panel->SetActive(true);
    SetTourEnabled(false);
  }
  const std::uint64_t config = Module::Config();
  for (int i = 0; i < static_cast<int>(modules.size()); ++i)
    if (engine::Image* icon = modules[static_cast<std::size_t>(i)].Get())
      icon->SetSprite(Bit(config, i) ? moduleOn : moduleOff);
  if (engine::Selectable* b = button.Get()) b->SetInteractable(met);
}

void ModulesCheck::Continue() {
  SetTourEnabled(true);
  if (engine::GameObject* panel = content.Get()) panel->SetActive(false);
}

void ModulesCheck::SetTourEnabled(bool on) {
  if (IGuidedTour* tour = scenario.Get()) tour->TourComponent().SetEnabled(on);
}

void ModulesCheck::Update() { PlaceIcons(); }

void ModulesCheck::PlaceIcons() {
  engine::GameObject* row = container.Get();
  if (!row) return;
  // Hidden icons are left out, so the visible ones close up and stay centred.
  std::vector<engine::GameObject*> shown;
  for (int i = 0; i < row->childCount(); ++i)
    if (row->child(i)->activeSelf()) shown.push_back(row->child(i));
  const int n = static_cast<int>(shown.size());
  for (int k = 0; k < n; ++k) {
    engine::Transform& t = shown[static_cast<std::size_t>(k)]->transform();
    engine::Vector2 p = IconPosition(k, n, spacing);
    t.SetLocalPosition({p.x, p.y, t.localPosition().z});
  }
}

void ModulesCheck::OnDestroy() { configuration_.Reset(); }
