/*
 * Turns a record into XML text and back, steered by the record's ProjectFormat, which names the
 * root element and says which attributes it carries. The common attributes are handled here, while
 * the content below the root is left to the record's own WriteContent and ReadContent. Read is
 * Problem with the reason dropped.
 */
#include "projects/ProjectFile.h"

#include <sstream>

namespace Zukiworks::Orrery {


std::string ProjectFormat::PreviewPath(const std::string& projectPath) const {
  if (preview.afterExtension) return projectPath + preview.suffix;
  const auto dot = projectPath.rfind('.');
  const auto slash = projectPath.find_last_of('/');
  // A dot counts as an extension only after the last slash: with the suffix ".png", "a/Robot.xml"
  // gives "a/Robot.png", but "my.data/Robot" gives "my.data/Robot.png".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? projectPath.substr(0, dot) : projectPath) + preview.suffix;
}

std::string ProjectFile::Write(const ProjectXml& record) {
  const ProjectFormat& format = record.format();
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child(format.root.c_str());
  // Problem reads these attributes under the same flags, so a change here needs its match there.
  if (format.hasName) root.append_attribute("name") = record.name.c_str();
  if (format.hasVersion) root.append_attribute("version") = record.version.c_str();
  if (format.hasId) root.append_attribute("id") = record.id.c_str();
  record.WriteContent(root);
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

bool ProjectFile::Read(std::string_view text, ProjectXml& record) { return Problem(text, record).empty(); }

std::string ProjectFile::Problem(std::string_view text, ProjectXml& record) {
  if (text.size() > kMaxBytes) return "larger than " + std::to_string(kMaxBytes) + " bytes";
  pugi::xml_document doc;
  if (auto parsed = doc.load_buffer(text.data(), text.size()); !parsed)
    return std::string("not XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
  const ProjectFormat& format = record.format();
  auto root = doc.document_element();
  // The root is tested before the record is touched. A failure further down leaves the record
  // partly filled, so callers must drop it then, as Project::Load does.
  if (format.root != root.name()) return "its root element is not <" + format.root + ">";
  // A missing attribute reads as an empty string and is not a problem.
  if (format.hasName) record.name = root.attribute("name").as_string();
  if (format.hasVersion) record.version = root.attribute("version").as_string();
  if (format.hasId) record.id = root.attribute("id").as_string();
  try {
    if (!record.ReadContent(root)) return "its content cannot be read";
  } catch (const std::exception& e) {
    // A content reader that throws on bad content: the file is skipped like any broken one.
    return std::string("its content cannot be read (") + e.what() + ")";
  }
  return {};
}

}  // namespace Zukiworks::Orrery
