/*
 * Moves block programs between the workspace, the saved files and the shipped files, with
 * `ScratchProjectXml` as the record in between. Naming, listing, saving and renaming go to the
 * shared project store; saving first captures the workspace into a record. Reading a single file
 * or a shipped program runs here, and each turns its text into a record through
 * `ScratchProjectXml::Read`.
 */
#include "blocks/editor/ScratchProject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "projects/Project.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectFileName.h"
#include "editor/ProjectStore.h"

using Zukiworks::Orrery::Project;

namespace {
// 1,048,576 bytes. `Parse` compares with `>`, so a program of exactly this size still passes.
constexpr std::size_t kMaxProgramBytes = 1u << 20;  // a download or shipped program; a hand-built one is far smaller
}

using Store = editor::ProjectStore<ScratchProjectXml>;

std::string ScratchProject::PathForName(std::string_view name) { return Store::PathForName(name); }

std::optional<ScratchProjectXml> ScratchProject::Save(const std::string& name, std::optional<std::string> path,
                                                      const ScratchProgramTarget& workspace,
                                                      const std::vector<ScratchVariable*>& watches) {
  return Store::Save(name, std::move(path), ScratchProgramFile::Capture(workspace, watches));
}

std::vector<ScratchProjectXml> ScratchProject::Load() { return Store::Load(&ScratchProjectXml::Read, "it is no block program that can be read"); }

bool ScratchProject::Rename(ScratchProjectXml& xml, const std::string& name) { return Store::Rename(xml, name); }

std::optional<ScratchProjectXml> ScratchProject::ReadFile(const std::string& path) {
  auto text = engine::Storage::ReadText(path);
  // Size is checked before parsing, so an oversized file never reaches the XML parser. This path
  // uses the project library's limit, not `kMaxProgramBytes`.
  if (!text || text->size() > Zukiworks::Orrery::ProjectFile::kMaxBytes) return std::nullopt;
  auto record = ScratchProjectXml::Read(*text);
  if (record) record->path = path;
  return record;
}

std::string ScratchProject::FolderPath() { return Store::Folder(); }

std::optional<ScratchProjectXml> ScratchProject::Parse(std::string_view bytes) {
  if (bytes.size() > kMaxProgramBytes) {
    engine::Log::Warning("Block program refused: " + std::to_string(bytes.size()) + " bytes is over the 1 MB limit");
    return std::nullopt;
  }
  return ScratchProjectXml::Read(bytes);  // refuses a document type and text that is no program
}

std::optional<ScratchProjectXml> ScratchProject::LoadShipped(std::string_view name) {
  // The name passes through `SafeFileStem` before it becomes part of a path.
  const std::string path = engine::Storage::ShippedFile("Scratch/" + Zukiworks::Orrery::SafeFileStem(name) + ".xml");
  auto text = engine::Storage::ReadText(path);
  // A missing file and one that `Parse` refuses both end as an empty result, so the single error
  // below covers both.
  std::optional<ScratchProjectXml> program = text ? Parse(*text) : std::nullopt;
  if (!program) engine::Log::Error("Exception: the workshop program " + path + " is missing or not a block program");
  return program;
}
