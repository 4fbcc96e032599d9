/*
 * Keeps project records as XML files below the data folder and carries the chosen project to the
 * editor. The typed Save and Load templates of the header run on these untyped steps: Save asks
 * PathFor for a path when it has none, then goes through Write and ForgetShareCode; Load takes the
 * texts from ListFolder, parses them and sorts the records. The static `current` and `id` are
 * shared state, set before an editor opens and cleared by the registrar below.
 */
#include "projects/Project.h"

#include <system_error>
#include <utility>

#include "projects/AppSettings.h"
#include "projects/ProjectFileName.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Text.h"
#include "engine/device/Device.h"
#include "engine/storage/Storage.h"

namespace Zukiworks::Orrery {

handover::ProjectSlot Project::current;
engine::Guid Project::id;

namespace {
// Slot and id are cleared together, so no id stays behind from a project that is no longer handed
// over.
const engine::StaticState::Registrar kRegistered("projects.handover", [] {
  Project::current.Clear();
  Project::id = {};
});
}  // namespace

std::string Project::FolderOf(const ProjectFormat& format) {
  return engine::Storage::DataFile(std::string(ProjectsFolder) + format.folder);
}

// The path is free but not reserved: a second call with the same name, before a file is written
// there, gives the same path again.
std::string Project::PathFor(const ProjectFormat& format, std::string_view name) {
  const std::string folder = FolderOf(format);
  engine::Storage::MakeDirs(folder);
  const std::string stem = folder + SafeFileStem(name);
  if (!engine::Storage::Exists(stem + ".xml")) return stem + ".xml";
  // The first gap is taken: with Robot.xml and Robot1.xml on disk, n = 0 gives Robot0.xml.
  for (int n = 0;; ++n) {
    std::string candidate = stem + std::to_string(n) + ".xml";
    if (!engine::Storage::Exists(candidate)) return candidate;
  }
}

bool Project::Write(const ProjectXml& record) {
  if (engine::Storage::WriteFileAtomic(record.path, ProjectFile::Write(record))) return true;
  engine::Log::Error("Project not saved, the old file stays: " + record.path);
  return false;
}

bool Project::Rename(ProjectXml& record, const std::string& name) {
  // The new name must be in the record before Write, which serializes the record as it stands. The
  // path is left alone, so Robot.xml may hold a project with another name.
  std::string old = std::exchange(record.name, name);
  if (Write(record)) return true;
  record.name = std::move(old);
  return false;
}

bool Project::Delete(const ProjectXml& record) {
  engine::Storage::Remove(record.format().PreviewPath(record.path));  // a project without preview is fine
  return engine::Storage::Remove(record.path);
}

std::vector<Project::ListedFile> Project::ListFolder(const std::string& folder) {
  engine::Log::Info("path=" + folder);
  std::vector<ListedFile> out;
  if (!engine::Storage::IsDirectory(folder)) {
    engine::Log::Info("Load exception: no folder " + folder);
    engine::Storage::MakeDirs(folder);  // made now, so the editor's first save and the next listing find it
    return out;
  }
  // A folder is never a project, but one named like a project file is not left out unsaid.
  for (const std::string& path : engine::Storage::ListDirectories(folder))
    if (path.ends_with(".xml")) LogSkipped(path, "it is a folder");
  for (const std::string& path : engine::Storage::ListFiles(folder, ".xml")) {
    std::error_code ec;
    // The error_code overload turns a file that vanished since the listing into a skip line
    // instead of an exception that would end the whole listing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
      LogSkipped(path, "its size cannot be read (" + ec.message() + ")");
      continue;
    }
    // Tested before the text is read, so an oversized file is never loaded into memory; one of
    // exactly kMaxBytes still passes.
    if (size > ProjectFile::kMaxBytes) {
      LogSkipped(path, std::to_string(size) + " bytes, larger than " + std::to_string(ProjectFile::kMaxBytes));
      continue;
    }
    const auto date = std::filesystem::last_write_time(path, ec);
    if (ec) {
      LogSkipped(path, "its date cannot be read (" + ec.message() + ")");
      continue;
    }
    auto text = engine::Storage::ReadText(path);
    if (!text) {
      LogSkipped(path, "it cannot be read");
      continue;
    }
    out.push_back({path, date, std::move(*text)});
  }
  return out;
}

void Project::LogSkipped(const std::string& path, const std::string& why) {
  engine::Log::Warning("Project file skipped: " + engine::EscapeForLog(path) + ": " + why);
}

std::string Project::AppVersion() { return engine::Device::version(); }

// Save calls this after a successful write, so a failed save keeps the share code along with the
// old file.
void Project::ForgetShareCode(const std::string& path) { AppSettings::Instance().SetProjectCode(path, std::nullopt); }

}  // namespace Zukiworks::Orrery
