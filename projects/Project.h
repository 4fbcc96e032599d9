#pragma once
// Zukiworks::Orrery::Project: the store of the saved projects of one editor (one folder under
// "/Projects/" of the data folder), over any record type T : ProjectRecord<T>.
//
// File names come from the project's name through SafeFileStem, with a number added when the
// name is taken (Robot.xml, Robot0.xml, Robot1.xml). Every write replaces the file atomically; a
// failed write leaves the old file and is logged. Listing skips files that are not projects of
// T's kind and never deletes them. Main thread.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "projects/ProjectFile.h"
#include "projects/ProjectXml.h"
#include "projects/ReadingFile.h"
#include "engine/core/Guid.h"
#include "handover/Handover.h"

namespace Zukiworks::Orrery {

class Project {
public:
  static constexpr std::string_view ProjectsFolder = "/Projects/";
  static constexpr std::string_view LiveFolder = "Live/";
  static constexpr std::string_view CodeFolder = "Code/";
  static constexpr std::string_view FlowFolder = "Flow/";
  static constexpr std::string_view ScratchFolder = "Scratch/";

  // The project handed to the editor screen about to open (a copy of its record); empty for a new
  // project, a workshop or a tutorial. Grids whose editor reads its own slot write that one instead.
  static handover::ProjectSlot current;
  // The id of the project being edited: written into the record by Save, reported when opened.
  static engine::Guid id;

  // The data folder + "/Projects/" + the format's folder (ends in "/"); not created here.
  static std::string FolderOf(const ProjectFormat& format);
  // A free path in the format's folder for a project called `name`; creates the folder.
  static std::string PathFor(const ProjectFormat& format, std::string_view name);
  // Writes the record at its path (atomically); false, with the old file intact, on failure.
  static bool Write(const ProjectXml& record);
  // Sets the name and writes the record again at its path; on failure the record keeps its old name.
  static bool Rename(ProjectXml& record, const std::string& name);
  // Removes the project's file and its preview; true when the project file is gone.
  static bool Delete(const ProjectXml& record);

  template <class T>
  static std::string Folder() {
    return FolderOf(T::Format());
  }
  template <class T>
  static std::string Path(std::string_view name) {
    return PathFor(T::Format(), name);
  }

  // Writes `record` (the editor's content; its Save hook runs first) as project `name` at `path`,
  // or at a free path when none is given, with the app's version and `id`; clears the project's
  // share code. The written record, or nothing when writing failed.
  template <class T>
  static std::optional<T> Save(const std::string& name, std::optional<std::string> path = {}, T record = T{}) {
    record.path = path ? *path : Path<T>(name);
    record.name = name;
    record.version = AppVersion();
    record.id = id.ToString();
    record.Save();
    if (!Write(record)) return std::nullopt;
    ForgetShareCode(record.path);
    return record;
  }

  // Every project of T's kind directly in `folder`, newest first. A missing folder is logged
  // ("Load exception: ..."), created, and gives none; every other "*.xml" file is skipped with one
  // log line naming it and why, and never deleted or overwritten.
  template <class T>
  static std::vector<T> Load(const std::string& folder) {
    std::vector<T> out;
    for (ListedFile& file : ListFolder(folder)) {
      T record;
      ReadingFile reading(file.path);
      if (const std::string problem = ProjectFile::Problem(file.text, record); !problem.empty()) {
        LogSkipped(file.path, problem);
        continue;
      }
      record.path = std::move(file.path);
      record.date = file.date;
      out.push_back(std::move(record));
    }
    SortNewestFirst(out);
    return out;
  }

  struct ListedFile {
    std::string path;
    std::filesystem::file_time_type date;
    std::string text;
  };
  // The readable "*.xml" files directly in `folder`, with their dates and text; every other "*.xml"
  // entry (a folder, a file too large or unreadable) gets its skip line.
  static std::vector<ListedFile> ListFolder(const std::string& folder);

  // One log line for a file of a project folder that is not listed; the file stays as it is.
  static void LogSkipped(const std::string& path, const std::string& why);

private:
  static std::string AppVersion();
  static void ForgetShareCode(const std::string& path);
  template <class T>
  static void SortNewestFirst(std::vector<T>& records) {
    std::stable_sort(records.begin(), records.end(), [](const T& a, const T& b) { return a.date > b.date; });
  }
};

}  // namespace Zukiworks::Orrery
