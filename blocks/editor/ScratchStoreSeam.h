#pragma once
// The editor's one door to stored block programs: a program as a project of the project library
// (folder "Scratch/", root "ScratchProjectXml", preview "<file>.xml.jpg"), so the hub's grid, its
// cards and sharing serve block programs as they serve the other editors' projects. The screen
// saves and lists through these few calls only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/editor/ScratchProjectXml.h"
#include "handover/Handover.h"
#include "projects/ProjectXml.h"

struct ScratchProjectRecord : Zukiworks::Orrery::ProjectRecord<ScratchProjectRecord> {
  ScratchProjectXml program;  // its name and version follow the record's

  static const Zukiworks::Orrery::ProjectFormat& Format();
  void WriteContent(pugi::xml_node root) const override;
  // False for a root that does not hold a block program.
  bool ReadContent(const pugi::xml_node& root) override;
};

namespace scratchstore {

// ScratchProject::current: the program the editor opens; empty for a new program or a workshop.
inline handover::ProjectSlot& current = handover::scratchProject;

// The data folder + "/Projects/Scratch/".
std::string Folder();
// A free path for a program called `name` (Project.xml, Project0.xml, ...); makes the folder.
std::string PathForName(std::string_view name);
// Writes `program` as program `name` at `path`, or at a free path when none is given, and drops
// the path's share code. The record written, or nothing (logged, any old file intact) on failure.
std::optional<ScratchProjectRecord> Save(const std::string& name, std::optional<std::string> path, ScratchProjectXml program);
// Every stored program, newest first; files that are not block programs are left out.
std::vector<ScratchProjectRecord> Load();
// A program from downloaded or shipped bytes: at most 1 MB, no document type, a block program.
std::optional<ScratchProjectXml> Parse(std::string_view bytes);
// The shipped workshop program "Scratch/<name>.xml"; nothing, logged, when missing or unreadable.
std::optional<ScratchProjectXml> LoadShipped(std::string_view name);

}  // namespace scratchstore
