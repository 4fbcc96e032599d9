#pragma once
// ProjectFile: a record as the text of its file, and back.
#include <cstddef>
#include <string>
#include <string_view>

#include "projects/ProjectXml.h"

namespace Zukiworks::Orrery {

class ProjectFile {
public:
  // Project files larger than this are not read (a broken or foreign file, never a real project).
  static constexpr std::size_t kMaxBytes = 16u << 20;

  // The indented XML document: the format's root with the attributes it carries, then the content.
  static std::string Write(const ProjectXml& record);
  // Fills `record` from a document; false when the text is not XML, the root is not the format's,
  // or the record's content reader refuses it. Never throws.
  static bool Read(std::string_view text, ProjectXml& record);
  // As Read; why the text is no project of the record's kind (for the log line), empty when it is.
  static std::string Problem(std::string_view text, ProjectXml& record);
};

}  // namespace Zukiworks::Orrery
