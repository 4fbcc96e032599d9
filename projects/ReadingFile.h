#pragma once
// ReadingFile: while one lives, this thread reads the project file at `path`. A record's reader
// gets only the text, so its log lines name the file through Where(), and a reader that refuses
// the text leaves its reason (Refuse) for the listing's one skip line about the file.
#include <string>

namespace Zukiworks::Orrery {

class ReadingFile {
public:
  explicit ReadingFile(std::string path);
  ~ReadingFile();
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

  // Why the reader refused the file; empty when it said nothing.
  const std::string& reason() const { return reason_; }

  // " " + the path (escaped for the log) of the file being read on this thread; empty when none is.
  static std::string Where();
  // A reader read part of the text as a safe value or left it out: `what` + Where() + ": " + message.
  static void Warn(const std::string& what, const std::string& message);
  // A reader refuses the text: the reason is kept for the skip line of the file being read, or,
  // when none is (a download, a shipped file), logged as `what` + ": " + reason.
  static void Refuse(const std::string& what, const std::string& reason);

private:
  std::string path_;
  std::string reason_;
  ReadingFile* outer_;  // the one this one hides, restored when it ends
};

}  // namespace Zukiworks::Orrery
