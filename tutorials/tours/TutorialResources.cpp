/*
 * Keeps a registry of builders by name and resolves shipped files under one folder. Both lookups
 * pass the name through Refused first, so one that isn't plain is logged and not searched for.
 */
#include "tutorials/tours/TutorialResources.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/storage/Storage.h"

namespace tutorials {
namespace {

std::map<std::string, TutorialTemplate, std::less<>>& Templates() {
  // Created on first use, so registration during static initialisation finds it built; std::less<>
  // lets find take a string_view directly.
  static std::map<std::string, TutorialTemplate, std::less<>> templates;
  return templates;
}
const engine::StaticState::Registrar kRegistered("tutorials.templates", [] { Templates().clear(); });

bool Refused(std::string_view name, std::string_view what) {
  if (IsResourceName(name)) return false;
  engine::Log::Warning("Tutorials: \"" + std::string(name) + "\" is not a plain name; no " + std::string(what) + " is looked up");
  return true;
}

}  // namespace

bool IsResourceName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  if (name.front() == '~') return false;
  // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as control characters
  // where char is signed.
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::optional<std::string> ShippedFile(std::string_view name) {
  if (Refused(name, "file")) return std::nullopt;
  return engine::Storage::ShippedFile("Tutorials/" + std::string(name));
}

void RegisterTemplate(std::string name, TutorialTemplate build) { Templates()[std::move(name)] = std::move(build); }

const TutorialTemplate* FindTemplate(std::string_view name) {
  if (Refused(name, "template")) return nullptr;
  auto it = Templates().find(name);
  if (it == Templates().end()) {
    engine::Log::Warning("Tutorials: no tutorial \"" + std::string(name) + "\"; the editor opens without one");
    return nullptr;
  }
  // Points into the map: registering other names leaves it valid, clearing the registry does not.
  return &it->second;
}

}  // namespace tutorials
