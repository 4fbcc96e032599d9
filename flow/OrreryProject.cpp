#include "flow/OrreryProject.h"

#include "engine/core/Log.h"
#include "flow/FlowProgram.h"
#include "projects/Project.h"

namespace flow {

using Zukiworks::Orrery::Project;

std::string OrreryProject::Folder() { return Project::Folder<FlowProjectXml>(); }

std::optional<FlowProjectXml> OrreryProject::Save(const FlowProgram& program, const std::string& name,
                                                  std::optional<std::string> path) {
  auto saved = Project::Save<FlowProjectXml>(name, std::move(path), FlowProjectXml::From(program));
  if (saved) engine::Log::Info("Flow program saved: " + saved->path);
  return saved;
}

std::vector<FlowProjectXml> OrreryProject::Load() { return Project::Load<FlowProjectXml>(Folder()); }

}  // namespace flow
