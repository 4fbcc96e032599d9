#pragma once
// AnalyticsSink: where the project library reports usage (a project created, opened, deleted) and
// the state-machine editor a program's runs (play, stop, the modules it uses) and its exit.
// The analytics recorder fills it in; until then no sink is installed and nothing is recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Guid.h"

namespace Zukiworks::Orrery {

class AnalyticsSink {
public:
  virtual ~AnalyticsSink() = default;
  virtual void ProjectCreate(const engine::Guid& id) = 0;
  virtual void ProjectEnter(const engine::Guid& id) = 0;
  virtual void ProjectDelete(const engine::Guid& id) = 0;
  // A screen opened ("workspace": the block editor); the recorder notes nothing of it yet.
  virtual void ScreenChanged(const std::string& name) { (void)name; }
  // A run of the project's program: the modules it uses (the module mask's eight bytes, low first),
  // its start and its stop; and the editor left, saved or not. Only the state-machine editor
  // reports them.
  virtual void ModulesInProject(const engine::Guid& id, const std::vector<std::uint8_t>& config) { (void)id, (void)config; }
  virtual void ProjectPlay(const engine::Guid& id) { (void)id; }
  virtual void ProjectStop(const engine::Guid& id) { (void)id; }
  virtual void ProjectExit(const engine::Guid& id) { (void)id; }

  // The sink in use, or null when none is installed (reports are then skipped).
  static AnalyticsSink* Instance();
  // Installs a sink (not owned; it must outlive its use) or, with null, removes it.
  static void SetInstance(AnalyticsSink* sink);
};

}  // namespace Zukiworks::Orrery
