/*
 * Loads the settings XML into an in-memory record once, then answers lookups from that record and
 * rewrites the whole file from it. The constructor merges the file's entries with a built-in
 * workshop list, so a missing or unparsable file still yields a full list. Storing a code or
 * unlocking a workshop changes the record and then saves it; a code lookup saves only when it
 * drops an expired entry. Workshop order matters, because unlocking works by position.
 */
#include "projects/AppSettings.h"

#include <pugixml.hpp>

#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"

namespace {

constexpr std::int64_t kCodeLifetimeSeconds = 86400;

struct DefaultWorkshop {
  const char* name;
  bool unlocked;
};
constexpr DefaultWorkshop kDefaultWorkshops[] = {
    {"Flashlight", true},      {"Distance Meter", false},   {"Distance Alarm", false},
    {"Driver", false},         {"Obstacle Avoider", false},
};

// Anything but these two spellings counts as false, including the empty string pugixml gives for a
// missing attribute.
bool ParseBool(const char* text) { return std::string(text) == "true" || std::string(text) == "True"; }

}  // namespace

namespace {
// Made on first use with the data folder of that moment; a reset (tests) forgets it, so the next
// use reads the settings file of the data folder then in force.
std::unique_ptr<AppSettings> instance;
const engine::StaticState::Registrar kRegistered("app.settings", [] { instance.reset(); });
}  // namespace

AppSettings& AppSettings::Instance() {
  if (!instance) instance = std::make_unique<AppSettings>(Path());
  return *instance;
}

std::string AppSettings::Path() { return engine::Storage::DataFile("/Settings.xml"); }

std::int64_t AppSettings::Time() { return engine::WallClock::Now().utcMilliseconds / 1000; }

AppSettings::AppSettings(std::string path) : path_(std::move(path)) {
  if (auto text = engine::Storage::ReadText(path_)) {
    pugi::xml_document doc;
    pugi::xml_node root;
    if (doc.load_string(text->c_str())) root = doc.child("Xml");
    // Both a parse failure and a document without an "Xml" root element leave this node null.
    if (!root) {
      // The file holds share codes and unlocks; the next change replaces it, so a copy is kept first.
      engine::Log::Warning("Settings file unreadable, starting empty: " + path_);
      engine::Storage::KeepAside(path_);
    } else {
      for (auto node : root.children("project")) {
        bool ok = false;
        // An expiry that does not parse is stored as 0, a time long past, so the first lookup of
        // that project drops its code.
        std::int64_t expires = engine::ParseInt(node.attribute("expires").as_string(), 0, &ok);
        xml_.projects.push_back({node.attribute("path").as_string(), node.attribute("code").as_string(),
                                 ok ? expires : 0});
      }
      for (auto node : root.children("workshop"))
        xml_.workshops.push_back({node.attribute("name").as_string(), ParseBool(node.attribute("unlocked").as_string())});
    }
  }
  // Runs after the file's entries are in, so a stored workshop keeps its flag and position and
  // only absent names are appended. A file listing just "Driver" gives Driver, Flashlight,
  // Distance Meter, Distance Alarm, Obstacle Avoider.
  for (const auto& w : kDefaultWorkshops) AddWorkshop(w.name, w.unlocked);
}

void AppSettings::AddWorkshop(const std::string& name, bool unlocked) {
  for (const auto& w : xml_.workshops)
    if (w.name == name) return;
  xml_.workshops.push_back({name, unlocked});
}

bool AppSettings::SetProjectCode(const std::string& path, const std::optional<std::string>& code) {
  // Removing the old entry first keeps one code per path, and is all that clearing needs. A code
  // stored at second 1,000,000 expires at 1,086,400: it is still returned in that second and
  // dropped in the next.
  std::erase_if(xml_.projects, [&](const Project& p) { return p.path == path; });
  if (code) xml_.projects.push_back({path, *code, Time() + kCodeLifetimeSeconds});
  return Save();
}

std::optional<std::string> AppSettings::GetProjectCode(const std::string& path) {
  for (auto it = xml_.projects.begin(); it != xml_.projects.end(); ++it) {
    if (it->path != path) continue;
    if (it->expires >= Time()) return it->code;
    // Erasing invalidates the iterator, so the loop must be left here.
    xml_.projects.erase(it);
    Save();
    return std::nullopt;
  }
  return std::nullopt;
}

bool AppSettings::UnlockNextWorkshop(const std::string& name) {
  for (std::size_t i = 0; i < xml_.workshops.size(); ++i) {
    if (xml_.workshops[i].name != name) continue;
    // "Flashlight" at index 0 unlocks index 1; the last workshop or an unknown name unlocks
    // nothing.
    if (i + 1 < xml_.workshops.size()) xml_.workshops[i + 1].unlocked = true;
    break;
  }
  return Save();
}

bool AppSettings::IsWorkshopUnlocked(const std::string&) const { return true; }

bool AppSettings::Save() {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child("Xml");
  for (const auto& p : xml_.projects) {
    auto node = root.append_child("project");
    node.append_attribute("path") = p.path.c_str();
    node.append_attribute("code") = p.code.c_str();
    node.append_attribute("expires") = std::to_string(p.expires).c_str();
  }
  for (const auto& w : xml_.workshops) {
    auto node = root.append_child("workshop");
    node.append_attribute("name") = w.name.c_str();
    node.append_attribute("unlocked") = w.unlocked ? "true" : "false";
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return engine::Storage::WriteFileAtomic(path_, out.str());
}
