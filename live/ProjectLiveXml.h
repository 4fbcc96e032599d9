#pragma once
// ProjectLiveXml: one saved layout of the live panel, root "project" with its name (no version,
// no id), the controls under "controls", the preview "<stem>.png" beside the file.
#include <vector>

#include "projects/ProjectXml.h"
#include "live/ControlXml.h"

struct ProjectLiveXml : Zukiworks::Orrery::ProjectRecord<ProjectLiveXml> {
  std::vector<ControlXml> controls;

  static const Zukiworks::Orrery::ProjectFormat& Format();
  void WriteContent(pugi::xml_node root) const override;
  // False (the file is unreadable) when any control has a bad number or enumeration text.
  bool ReadContent(const pugi::xml_node& root) override;
};
