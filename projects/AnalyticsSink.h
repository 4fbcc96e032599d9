#pragma once
// AnalyticsSink: where the project library reports usage (a project created, opened, deleted).
// The analytics recorder fills it in; until then no sink is installed and nothing is recorded.
#include <string>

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

  // The sink in use, or null when none is installed (reports are then skipped).
  static AnalyticsSink* Instance();
  // Installs a sink (not owned; it must outlive its use) or, with null, removes it.
  static void SetInstance(AnalyticsSink* sink);
};

}  // namespace Zukiworks::Orrery
