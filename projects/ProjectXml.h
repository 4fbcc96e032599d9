#pragma once
// ProjectXml: the saved record of one project of any editor, and ProjectFormat, what differs
// between the editors' project files (folder, root element, which root attributes, preview name).
//
// A record type T derives from ProjectRecord<T> and gives `static const ProjectFormat& Format()`;
// its own content goes in and out through WriteContent and ReadContent, so each editor keeps its
// file format exactly while the store, the cards and the grid are shared.
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace Zukiworks::Orrery {

// The preview picture beside a project file.
struct PreviewName {
  bool afterExtension = true;  // true: "Robot.xml" + suffix; false: "Robot" + suffix
  std::string suffix = ".jpg";
};

struct ProjectFormat {
  std::string folder;      // under "/Projects/" ("Code/"); empty: the "/Projects/" folder itself
  std::string root;        // the root element's name ("project", "ScratchProjectXml")
  bool hasName = true;     // the root carries "name"
  bool hasVersion = true;  // ... "version" (the app's version text)
  bool hasId = true;       // ... "id" (the project's GUID)
  PreviewName preview{};

  // The preview picture's path for a project file's path.
  std::string PreviewPath(const std::string& projectPath) const;
};

class ProjectXml {
public:
  virtual ~ProjectXml() = default;

  std::string path;                       // full path of the file; not written (set by Load and Save)
  std::filesystem::file_time_type date{};  // last write time; not written (set by Load)
  std::string name;                       // as the user typed it; the file name is its sanitized form
  std::string version;
  std::string id;  // the GUID in its 36-character form

  virtual const ProjectFormat& format() const = 0;
  virtual std::unique_ptr<ProjectXml> Clone() const = 0;
  // Called by the store just before the record is written: the editor fills in its content.
  virtual void Save() {}
  // The record's own content under the root element (its attributes besides name, version, id too).
  virtual void WriteContent(pugi::xml_node /*root*/) const {}
  // Reads the content back; false when the file is not a project of this kind (it is then skipped).
  virtual bool ReadContent(const pugi::xml_node& /*root*/) { return true; }
};

// The base of a concrete record type: T : ProjectRecord<T>, with `static const ProjectFormat& Format()`.
template <class T>
class ProjectRecord : public ProjectXml {
public:
  const ProjectFormat& format() const override { return T::Format(); }
  std::unique_ptr<ProjectXml> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace Zukiworks::Orrery
