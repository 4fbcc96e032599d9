#include "engine/core/StaticState.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
struct Entry {
  std::string name;
  std::function<void()> reset;
  StaticState::Phase phase;
};
// Function-local, so registrars in any translation unit find it constructed.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void StaticState::Register(std::string name, std::function<void()> reset, Phase phase) {
  auto& all = Entries();
  [[maybe_unused]] const bool fresh =
      std::none_of(all.begin(), all.end(), [&](const Entry& e) { return e.name == name; });
  assert(fresh && "StaticState::Register: the name is taken; each static registers once, in its own .cpp");
  // Stable within a phase: registration order.
  auto at = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.phase > phase; });
  all.insert(at, Entry{std::move(name), std::move(reset), phase});
}

void StaticState::ResetAll() {
  // A copy: a reset may (through destroy hooks) touch a static whose first use registers it.
  const std::vector<Entry> all = Entries();
  for (const Entry& e : all) e.reset();
}

std::vector<std::string> StaticState::Names() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.push_back(e.name);
  return out;
}

}  // namespace engine
