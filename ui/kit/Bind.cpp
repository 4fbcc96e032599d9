/*
 * Finds the required handles of a view that do not resolve and reports them by name. CheckRequired
 * passes each missing one to MissingHandle, which either stops the program or logs it. The mode
 * and the set of logged names are shared by the whole process, and a static-state reset restores
 * both.
 */
#include "ui/kit/Bind.h"

#include <cassert>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace kit {
namespace {
#ifdef NDEBUG
constexpr bool kFatal = false;
#else
constexpr bool kFatal = true;
#endif
bool fatal = kFatal;
// The fields logged so far: each once per process, and once more after the stop is switched.
std::set<std::string> logged;
const engine::StaticState::Registrar kRegistered("kit.required", [] {
  fatal = kFatal;
  logged.clear();
});
}  // namespace

void detail::SetMissingHandlesFatal(bool value) {
  fatal = value;
  logged.clear();
}

std::vector<std::string> MissingHandles(const IRequiredHandles& component) {
  std::vector<HandleStatus> all;
  component.ListRequiredHandles(all);
  std::vector<std::string> missing;
  for (const auto& h : all)
    if (!h.resolved) missing.push_back(h.name);
  return missing;
}

void detail::MissingHandle(std::string_view field) {
  const std::string name(field);
  if (fatal) {
    // Printed before the assert, whose own message is fixed and cannot name the field.
    std::fprintf(stderr, "kit: required handle %s is missing: its builder did not set it\n", name.c_str());
    assert(false && "a required view handle is missing (named on the line above)");
  }
  // insert reports false for a name already in the set, so repeats stay silent.
  if (logged.insert(name).second) engine::Log::Error("kit: required handle " + name + " is missing");
}

void CheckRequired(const IRequiredHandles& component) {
  for (const auto& name : MissingHandles(component)) detail::MissingHandle(name);
}

}  // namespace kit
