#include "ui/kit/Bind.h"

#include <cassert>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"

namespace kit {
namespace {
#ifdef NDEBUG
bool fatal = false;
#else
bool fatal = true;
#endif
}  // namespace

void detail::SetMissingHandlesFatal(bool value) { fatal = value; }

std::vector<std::string> MissingHandles(const IRequiredHandles& component) {
  std::vector<HandleStatus> all;
  component.ListRequiredHandles(all);
  std::vector<std::string> missing;
  for (const auto& h : all)
    if (!h.resolved) missing.push_back(h.name);
  return missing;
}

void CheckRequired(const IRequiredHandles& component) {
  static std::set<std::string> logged;
  for (const auto& name : MissingHandles(component)) {
    if (fatal) {
      std::fprintf(stderr, "kit: required handle %s is missing: its builder did not set it\n", name.c_str());
      assert(false && "a required view handle is missing (named on the line above)");
    }
    if (logged.insert(name).second) engine::Log::Error("kit: required handle " + name + " is missing");
  }
}

}  // namespace kit
