#pragma once
// ScratchProject: the store of the saved block programs in "/Projects/Scratch/" of the data
// folder, on the project library: file names come from the name through its sanitizer, every
// write replaces its file atomically, a failed write leaves the old file and the workspace as
// they were. Main thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/editor/ScratchProgramFile.h"
#include "blocks/editor/ScratchProjectXml.h"
#include "handover/Handover.h"

class ScratchProject {
public:
  static constexpr std::string_view Folder = "/Projects/Scratch/";


  // A free path for a new program called `name` (Car.xml, Car0.xml, ...); creates the folder.
  static std::string PathForName(std::string_view name);
  // Writes the program of `workspace` (with `watches`) as program `name` at `path`, or at a free
  // path when none is given, and forgets its share code. The record written, or nothing when the
  // write failed; the workspace is only read, so the editor keeps its program either way.
  static std::optional<ScratchProjectXml> Save(const std::string& name, std::optional<std::string> path,
                                               const ScratchProgramTarget& workspace,
                                               const std::vector<ScratchVariable*>& watches = {});
  // Every readable program of the folder, newest first; other files are skipped, never deleted.
  static std::vector<ScratchProjectXml> Load();
  // Renames the program and writes it again at its path; false (name unchanged) on failure.
  static bool Rename(ScratchProjectXml& xml, const std::string& name);
  // A program file's record with `path` set; nothing when it cannot be read or is no program.
  static std::optional<ScratchProjectXml> ReadFile(const std::string& path);

  // The data folder + Folder.
  static std::string FolderPath();
  // A program from downloaded or shipped bytes: at most 1 MB, no document type, a block program.
  static std::optional<ScratchProjectXml> Parse(std::string_view bytes);
  // The shipped workshop program "Scratch/<name>.xml"; nothing, logged, when missing or unreadable.
  static std::optional<ScratchProjectXml> LoadShipped(std::string_view name);
};
