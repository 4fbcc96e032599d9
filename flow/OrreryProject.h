#pragma once
// OrreryProject: the store of flow programs ("/Projects/Flow/" of the data folder) over the project
// library: free file names (Project.xml, Project0.xml, ...), atomic saves, rename and listing.
#include <optional>
#include <string>
#include <vector>

#include "flow/FlowProjectXml.h"
#include "handover/Handover.h"

namespace flow {

class FlowProgram;

struct OrreryProject {

  static std::string Folder();
  // Writes `program` as `name` at `path`, or at a free path when none is given. The written
  // record, or nothing (logged, an old file kept whole) when writing failed.
  static std::optional<FlowProjectXml> Save(const FlowProgram& program, const std::string& name,
                                            std::optional<std::string> path = {});
  // Every program, newest first; files that are not flow programs are skipped.
  static std::vector<FlowProjectXml> Load();
};

}  // namespace flow
