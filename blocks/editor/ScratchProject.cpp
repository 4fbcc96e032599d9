#include "blocks/editor/ScratchProject.h"

#include <algorithm>

#include "engine/storage/Storage.h"
#include "projects/Project.h"
#include "projects/ProjectFile.h"

using Zukiworks::Orrery::Project;

std::string ScratchProject::PathForName(std::string_view name) { return Project::Path<ScratchProjectXml>(name); }

std::optional<ScratchProjectXml> ScratchProject::Save(const std::string& name, std::optional<std::string> path,
                                                      const ScratchProgramTarget& workspace,
                                                      const std::vector<ScratchVariable*>& watches) {
  return Project::Save<ScratchProjectXml>(name, std::move(path), ScratchProgramFile::Capture(workspace, watches));
}

std::vector<ScratchProjectXml> ScratchProject::Load() {
  std::vector<ScratchProjectXml> out;
  for (Project::ListedFile& file : Project::ListFolder(Project::Folder<ScratchProjectXml>())) {
    auto record = ScratchProjectXml::Read(file.text);
    if (!record) continue;
    record->path = std::move(file.path);
    record->date = file.date;
    out.push_back(std::move(*record));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.date > b.date; });
  return out;
}

bool ScratchProject::Rename(ScratchProjectXml& xml, const std::string& name) { return Project::Rename(xml, name); }

std::optional<ScratchProjectXml> ScratchProject::ReadFile(const std::string& path) {
  auto text = engine::Storage::ReadText(path);
  if (!text || text->size() > Zukiworks::Orrery::ProjectFile::kMaxBytes) return std::nullopt;
  auto record = ScratchProjectXml::Read(*text);
  if (record) record->path = path;
  return record;
}
