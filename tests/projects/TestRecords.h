#pragma once
// Record types for the project library's tests: two kinds that differ in every parameter an
// editor's kind can set (folder, root, root attributes, preview name), with a little content.
#include <filesystem>
#include <string>

#include "projects/ProjectXml.h"

namespace apptest {

// Like a block program: its own root element, every root attribute, a ".jpg" beside the file.
struct NoteProjectXml : Zukiworks::Orrery::ProjectRecord<NoteProjectXml> {
  std::string note;  // element "note"

  static const Zukiworks::Orrery::ProjectFormat& Format() {
    static const Zukiworks::Orrery::ProjectFormat format{.folder = "Notes/", .root = "NoteProjectXml"};
    return format;
  }
  void WriteContent(pugi::xml_node root) const override { root.append_child("note").text() = note.c_str(); }
  bool ReadContent(const pugi::xml_node& root) override {
    if (!root.child("note")) return false;
    note = root.child("note").text().as_string();
    return true;
  }
};

// Like a live layout: root "project" with a name only, its picture "<stem>.png".
struct PanelProjectXml : Zukiworks::Orrery::ProjectRecord<PanelProjectXml> {
  int controls = 0;  // attribute "controls"

  static const Zukiworks::Orrery::ProjectFormat& Format() {
    static const Zukiworks::Orrery::ProjectFormat format{.folder = "Panels/", .root = "project", .hasVersion = false, .hasId = false,
                                                        .preview = {.afterExtension = false, .suffix = ".png"}};
    return format;
  }
  void WriteContent(pugi::xml_node root) const override { root.append_attribute("controls") = controls; }
  bool ReadContent(const pugi::xml_node& root) override {
    controls = root.attribute("controls").as_int();
    return true;
  }
};

// Sets a file's write time `seconds` after a fixed moment, so "newest" does not hang on the clock.
inline void SetWriteTime(const std::string& path, int seconds) {
  static const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(path, base + std::chrono::seconds(seconds));
}

}  // namespace apptest
