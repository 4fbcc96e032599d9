/*
 * Describes the layout file's format to the project library and converts the list of controls to
 * and from XML.
 */
#include "live/ProjectLiveXml.h"

const Zukiworks::Orrery::ProjectFormat& ProjectLiveXml::Format() {
  static const Zukiworks::Orrery::ProjectFormat format{.folder = "Live/",
                                                      .root = "project",
                                                      .hasVersion = false,
                                                      .hasId = false,
                                                      .preview = {.afterExtension = true, .suffix = ".png"}};
  return format;
}

void ProjectLiveXml::WriteContent(pugi::xml_node root) const {
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  pugi::xml_node list = root.append_child("controls");
  for (const ControlXml& control : controls) control.Write(list);
}

// Clearing first keeps a second read from adding to the first. A root without "controls" gives an
// empty layout and true, while one bad control returns false with the earlier ones still in the
// list, so the record must not be used then.
bool ProjectLiveXml::ReadContent(const pugi::xml_node& root) {
  controls.clear();
  for (pugi::xml_node node : root.child("controls").children("control")) {
    auto control = ControlXml::Read(node);
    if (!control) return false;
    controls.push_back(std::move(*control));
  }
  return true;
}
