#pragma once
// ProjectLive: the store of the live panel's layouts ("/Projects/Live/" of the data folder),
// over the project library: naming (Project.xml, Project0.xml, ...), atomic saves, rename, list.
#include <optional>
#include <string>
#include <vector>

#include "handover/Handover.h"
#include "live/ProjectLiveXml.h"

struct ProjectLive {

  // The data folder + "/Projects/Live/".
  static std::string Folder();
  // A free path for a new layout called `name`; makes the folder.
  static std::string PathForName(const std::string& name);
  // Writes `controls` as layout `name` at `path`, or at a free path when none is given. The
  // written record, or nothing (logged, the old file kept) when writing failed.
  static std::optional<ProjectLiveXml> Save(const std::string& name, std::optional<std::string> path,
                                            std::vector<ControlXml> controls);
  // Writes the record again under its new name, controls unchanged; false when writing failed.
  static bool Rename(ProjectLiveXml& xml, const std::string& name);
  // Every layout, newest first; unreadable files are skipped.
  static std::vector<ProjectLiveXml> Load();
  // The name the next save of the open layout carries: its own once it has one, "Project" for a
  // new layout or a workshop.
  static std::string NameForSave();
};
