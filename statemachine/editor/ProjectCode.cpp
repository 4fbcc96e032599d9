/*
 * Passes saving, listing and renaming to the shared project store and does the reading itself.
 * Text from a saved or built-in file goes through Read, which reports a reason and returns nothing
 * when it refuses; ReadFile adds the path and logs that reason.
 */
#include "statemachine/editor/ProjectCode.h"

#include <algorithm>
#include <cctype>

#include "projects/ProjectFile.h"
#include "projects/ProjectFileName.h"
#include "projects/ReadingFile.h"
#include "editor/ProjectStore.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace {

using Zukiworks::Orrery::Project;

// Matches in any letter case and anywhere in the text, so the words inside a comment or a value
// also refuse the file. The cast is needed because tolower is undefined for negative char values.
bool DeclaresDocumentType(std::string_view text) {
  constexpr std::string_view marker = "<!doctype";
  auto it = std::search(text.begin(), text.end(), marker.begin(), marker.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return it != text.end();
}

}  // namespace

using Store = editor::ProjectStore<ProjectCodeXml>;

std::string ProjectCode::PathForName(std::string_view name) { return Store::PathForName(name); }

std::optional<ProjectCodeXml> ProjectCode::Save(const std::string& name, std::optional<std::string> path,
                                                const ProjectCodeXml& content) {
  return Store::Save(name, std::move(path), content);
}

std::vector<ProjectCodeXml> ProjectCode::Load() { return Store::Load(&Read, "it is no state-machine program that can be read"); }

bool ProjectCode::Rename(ProjectCodeXml& xml, const std::string& name) { return Store::Rename(xml, name); }

std::optional<ProjectCodeXml> ProjectCode::Read(std::string_view text) {
  // Checked on the raw text, before the parser sees it.
  if (DeclaresDocumentType(text)) {
    Zukiworks::Orrery::ReadingFile::Refuse("Project file refused", "it declares a document type");
    return std::nullopt;
  }
  ProjectCodeXml record;
  // Problem fills the record as it checks; an empty string means success, and otherwise the record
  // is dropped, however much of it was filled.
  if (const std::string problem = Zukiworks::Orrery::ProjectFile::Problem(text, record); !problem.empty()) {
    Zukiworks::Orrery::ReadingFile::Refuse("Project file refused", problem);
    return std::nullopt;
  }
  return record;
}

std::optional<ProjectCodeXml> ProjectCode::ReadFile(const std::string& path) {
  auto text = engine::Storage::ReadText(path);
  // Both cases return without a log line here; a file of exactly kMaxBytes is still read.
  if (!text || text->size() > Zukiworks::Orrery::ProjectFile::kMaxBytes) return std::nullopt;
  // Made before Read and kept until the log line, which takes the reason for the refusal from it.
  Zukiworks::Orrery::ReadingFile reading(path);
  auto record = Read(*text);
  if (!record) engine::Log::Warning("Project file refused:" + Zukiworks::Orrery::ReadingFile::Where() + ": " + reading.reason());
  if (record) record->path = path;
  return record;
}

std::optional<ProjectCodeXml> ProjectCode::LoadBuiltIn(std::string_view name) {
  const std::string path =
      engine::Storage::ShippedFile(std::string(BuiltInFolder) + Zukiworks::Orrery::SafeFileStem(name) + ".xml");
  auto record = ReadFile(path);
  // A refused file logs twice, its reason in ReadFile and then this line; one that is missing logs
  // only this.
  if (!record) engine::Log::Warning("Built-in program not found or not readable: " + path);
  return record;
}

std::string ProjectCode::PreviewPath(const std::string& path) { return ProjectCodeXml::Format().PreviewPath(path); }
