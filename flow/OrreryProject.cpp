/*
 * Binds the shared project store to flow programs, turning a live program into its XML record
 * before each save.
 */
#include "flow/OrreryProject.h"

#include "engine/core/Log.h"
#include "flow/FlowProgram.h"
#include "editor/ProjectStore.h"

namespace flow {

using Store = editor::ProjectStore<FlowProjectXml>;

std::string OrreryProject::Folder() { return Store::Folder(); }

std::optional<FlowProjectXml> OrreryProject::Save(const FlowProgram& program, const std::string& name,
                                                  std::optional<std::string> path) {
  auto saved = Store::Save(name, std::move(path), FlowProjectXml::From(program));
  // The path comes from the returned record, since `path` may have been empty and was given away
  // above.
  if (saved) engine::Log::Info("Flow program saved: " + saved->path);
  return saved;
}

std::vector<FlowProjectXml> OrreryProject::Load() { return Store::Load(); }

}  // namespace flow
