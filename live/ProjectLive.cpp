#include "live/ProjectLive.h"

#include "projects/Project.h"

using Zukiworks::Orrery::Project;

std::string ProjectLive::Folder() { return Project::Folder<ProjectLiveXml>(); }

std::string ProjectLive::PathForName(const std::string& name) { return Project::Path<ProjectLiveXml>(name); }

std::optional<ProjectLiveXml> ProjectLive::Save(const std::string& name, std::optional<std::string> path,
                                                std::vector<ControlXml> controls) {
  ProjectLiveXml record;
  record.controls = std::move(controls);
  return Project::Save<ProjectLiveXml>(name, std::move(path), std::move(record));
}

bool ProjectLive::Rename(ProjectLiveXml& xml, const std::string& name) { return Project::Rename(xml, name); }

std::vector<ProjectLiveXml> ProjectLive::Load() { return Project::Load<ProjectLiveXml>(Folder()); }

std::string ProjectLive::NameForSave() {
  // A layout renamed on its card keeps that name; always writing "Project" would undo the rename.
  if (const ProjectLiveXml* open = current.Get<ProjectLiveXml>(); open && !open->name.empty()) return open->name;
  return "Project";
}
