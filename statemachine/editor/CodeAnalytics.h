#pragma once
// CodeAnalytics: where the code editor reports a program's runs (play, stop, the modules it uses).
// The analytics recorder installs an adapter; until then none is installed and nothing is sent.
#include <cstdint>
#include <vector>

#include "engine/core/Guid.h"

class CodeAnalytics {
public:
  virtual ~CodeAnalytics() = default;
  virtual void ModulesInProject(const engine::Guid& id, const std::vector<std::uint8_t>& config) = 0;
  virtual void ProjectPlay(const engine::Guid& id) = 0;
  virtual void ProjectStop(const engine::Guid& id) = 0;
  // The editor is left (whether or not the program was saved).
  virtual void ProjectExit(const engine::Guid& id) = 0;

  // The sink in use, or null (reports are then skipped).
  static CodeAnalytics* Instance();
  // Installs a sink (not owned; it must outlive its use) or, with null, removes it.
  static void SetInstance(CodeAnalytics* sink);
};
