#pragma once
// Storage: the private data folder, the read-only shipped-files folder, and whole-file helpers.
//
// Data folder: set on the command line ("--data DIR") or by tests with SetDataPath; otherwise
// $XDG_DATA_HOME/robokit, or ~/.local/share/robokit. The app's paths append "/Projects/...",
// "/Settings.xml" and the like to it, so it never ends in a slash.
// Shipped files: the "assets" folder, from SetShippedPath (a setting), else $ROBOKIT_ASSETS, else
// beside the executable (or up to three folders above it, for build trees), else ./assets.
// Writes replace files atomically: the bytes go to a temporary file in the same folder, which is
// flushed and renamed over the old one; on any failure the old file stays as it was.
// Failures are logged with the path and the reason, and reported by the return value.
// Deferred writes (WriteFileSoon, once DeferWrites is on) are made the same way on a writer thread
// of their own, one path after another; a newer write of a path replaces one not yet begun. Until
// it is done, reading, writing, replacing or removing that path through Storage waits for it, and
// the process does not end before every deferred write is done.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why the last failed write of this thread failed, in the terms a child is told.
enum class WriteFailure {
  None,        // no write failed since the last ClearWriteFailure
  NoRoom,      // the disk or the user's quota is full
  NotAllowed,  // the folder or file may not be written (permissions, a read-only disk)
  Other,       // anything else (a broken disk, a path that is a folder, ...)
};

class Storage {
public:
  static std::string DataPath();
  static void SetDataPath(std::string path);
  static std::string ShippedPath();
  static void SetShippedPath(std::string path);
  // DataPath() + "/" + relative (a leading slash in `relative` is fine).
  static std::string DataFile(std::string_view relative);
  static std::string ShippedFile(std::string_view relative);

  // The whole file, or nothing when it is missing or unreadable (logged unless missing).
  static std::optional<std::string> ReadText(const std::string& path);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
  // Replaces the file atomically, creating its folder; false (and the old file intact) on failure.
  static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
  static bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
  // As WriteFileAtomic, on the writer thread when writes are deferred (true then: a failure is
  // logged there), else at once (its result).
  static bool WriteFileSoon(const std::string& path, std::string bytes);
  // Deferred writes on (the app: a save costs its caller no disk wait) or off (the default).
  // Turning them off waits for those asked for.
  static void DeferWrites(bool on);
  // Waits until every deferred write asked for so far is done.
  static void FinishWrites();
  // The cause of the last failed write (WriteFileAtomic, MakeDirs) on this thread since the last
  // ClearWriteFailure; a later success does not clear it, so a save of several files reports the
  // first file that failed.
  static WriteFailure LastWriteFailure();
  static void ClearWriteFailure();
  // Copies the file to `path` + ".bad" (replacing an older copy), so that a file the app cannot
  // read is kept for a person to look at before it is replaced; logs it. False when it cannot.
  static bool KeepAside(const std::string& path);

  // Regular files directly in `dir` whose name ends in `extension` ("" for all), full paths, sorted
  // by name. A missing folder gives an empty list.
  static std::vector<std::string> ListFiles(const std::string& dir, std::string_view extension = {});
  // Sub-folders directly in `dir`, full paths, sorted.
  static std::vector<std::string> ListDirectories(const std::string& dir);
  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // Removes a file or an empty folder; true when nothing is there afterwards.
  static bool Remove(const std::string& path);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool MakeDirs(const std::string& path);
  // Renames (moves) within one file system, replacing `to`.
  static bool Rename(const std::string& from, const std::string& to);
  // The last path component ("a/b/c.xml" -> "c.xml") and the name without its extension ("c").
  static std::string FileName(std::string_view path);
  static std::string FileNameWithoutExtension(std::string_view path);
};

}  // namespace engine
