/*
 * Binds the generic project store to live layouts: most functions forward to Store, while
 * NameForSave picks the next save's name from the layout held in the handover.
 */
#include "live/ProjectLive.h"

#include "editor/ProjectStore.h"

using Store = editor::ProjectStore<ProjectLiveXml>;

std::string ProjectLive::Folder() { return Store::Folder(); }

std::string ProjectLive::PathForName(const std::string& name) { return Store::PathForName(name); }

std::optional<ProjectLiveXml> ProjectLive::Save(const std::string& name, std::optional<std::string> path,
                                                std::vector<ControlXml> controls) {
  // Only the controls are set here; the name and the optional path are passed to the store beside
  // the record.
  ProjectLiveXml record;
  record.controls = std::move(controls);
  return Store::Save(name, std::move(path), std::move(record));
}

bool ProjectLive::Rename(ProjectLiveXml& xml, const std::string& name) { return Store::Rename(xml, name); }

std::vector<ProjectLiveXml> ProjectLive::Load() { return Store::Load(); }

std::string ProjectLive::NameForSave() {
  // A layout renamed on its card keeps that name; always writing "Project" would undo the rename.
  if (const ProjectLiveXml* open = handover::liveProject.Get<ProjectLiveXml>(); open && !open->name.empty()) return open->name;
  return "Project";
}
