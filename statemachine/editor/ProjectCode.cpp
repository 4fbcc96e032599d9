#include "statemachine/editor/ProjectCode.h"

#include <algorithm>
#include <cctype>

#include "projects/ProjectFile.h"
#include "projects/ProjectFileName.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace {

using Zukiworks::Orrery::Project;

bool DeclaresDocumentType(std::string_view text) {
  constexpr std::string_view marker = "<!doctype";
  auto it = std::search(text.begin(), text.end(), marker.begin(), marker.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return it != text.end();
}

}  // namespace

std::string ProjectCode::PathForName(std::string_view name) { return Project::Path<ProjectCodeXml>(name); }

std::optional<ProjectCodeXml> ProjectCode::Save(const std::string& name, std::optional<std::string> path,
                                                const ProjectCodeXml& content) {
  return Project::Save<ProjectCodeXml>(name, std::move(path), content);
}

std::vector<ProjectCodeXml> ProjectCode::Load() {
  std::vector<ProjectCodeXml> out;
  for (Project::ListedFile& file : Project::ListFolder(Project::Folder<ProjectCodeXml>())) {
    auto record = Read(file.text);
    if (!record) {
      Project::LogSkipped(file.path, "it is no state-machine program that can be read");
      continue;
    }
    record->path = std::move(file.path);
    record->date = file.date;
    out.push_back(std::move(*record));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.date > b.date; });
  return out;
}

bool ProjectCode::Rename(ProjectCodeXml& xml, const std::string& name) { return Project::Rename(xml, name); }

std::optional<ProjectCodeXml> ProjectCode::Read(std::string_view text) {
  if (DeclaresDocumentType(text)) {
    engine::Log::Warning("Project file refused: it declares a document type");
    return std::nullopt;
  }
  ProjectCodeXml record;
  if (!Zukiworks::Orrery::ProjectFile::Read(text, record)) return std::nullopt;
  return record;
}

std::optional<ProjectCodeXml> ProjectCode::ReadFile(const std::string& path) {
  auto text = engine::Storage::ReadText(path);
  if (!text || text->size() > Zukiworks::Orrery::ProjectFile::kMaxBytes) return std::nullopt;
  auto record = Read(*text);
  if (record) record->path = path;
  return record;
}

std::optional<ProjectCodeXml> ProjectCode::LoadBuiltIn(std::string_view name) {
  const std::string path =
      engine::Storage::ShippedFile(std::string(BuiltInFolder) + Zukiworks::Orrery::SafeFileStem(name) + ".xml");
  auto record = ReadFile(path);
  if (!record) engine::Log::Warning("Built-in program not found or not readable: " + path);
  return record;
}

std::string ProjectCode::PreviewPath(const std::string& path) { return ProjectCodeXml::Format().PreviewPath(path); }
