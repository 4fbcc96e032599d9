#pragma once
// ProjectStore<T>: one editor's saved projects of record type T, in the format's folder of the
// data folder, over the project library: free names (Project.xml, Project0.xml, ...), whole-file
// saves, rename, and the listing, newest first. Every editor's store (ProjectCode, ScratchProject,
// ProjectLive, OrreryProject) is this one with what only it adds (its own file reader, its
// content's capture).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "projects/Project.h"
#include "projects/ReadingFile.h"

namespace editor {

template <class T>
struct ProjectStore {
  // Reads one file's text; nothing for a file that is not a project of T's kind.
  using Reader = std::optional<T> (*)(std::string_view text);

  // The data folder + "/Projects/" + the format's folder (ends in "/").
  static std::string Folder() { return Zukiworks::Orrery::Project::Folder<T>(); }
  // A free path for a new project called `name`; makes the folder.
  static std::string PathForName(std::string_view name) { return Zukiworks::Orrery::Project::Path<T>(name); }
  // Writes `record` as project `name` at `path`, or at a free path when none is given. The
  // written record, or nothing (logged, the old file kept whole) when writing failed.
  static std::optional<T> Save(const std::string& name, std::optional<std::string> path, T record) {
    return Zukiworks::Orrery::Project::Save<T>(name, std::move(path), std::move(record));
  }
  // Writes the record again under its new name; false (the old name kept) when writing failed.
  static bool Rename(T& record, const std::string& name) { return Zukiworks::Orrery::Project::Rename(record, name); }

  // Every project in the folder, newest first, read by `read` (null: the library's file reader);
  // files it cannot read are skipped (logged with the reason the reader gave, else `why`), never
  // deleted.
  static std::vector<T> Load(Reader read = nullptr, const std::string& why = {}) {
    if (!read) return Zukiworks::Orrery::Project::Load<T>(Folder());
    std::vector<T> out;
    for (Zukiworks::Orrery::Project::ListedFile& file : Zukiworks::Orrery::Project::ListFolder(Folder())) {
      Zukiworks::Orrery::ReadingFile reading(file.path);
      std::optional<T> record = read(file.text);
      if (!record) {
        Zukiworks::Orrery::Project::LogSkipped(file.path, reading.reason().empty() ? why : reading.reason());
        continue;
      }
      record->path = std::move(file.path);
      record->date = file.date;
      out.push_back(std::move(*record));
    }
    std::stable_sort(out.begin(), out.end(), [](const T& a, const T& b) { return a.date > b.date; });
    return out;
  }
};

}  // namespace editor
