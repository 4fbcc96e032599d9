// libFuzzer target: a flow program file as the flow store reads it. Any bytes are refused or
// accepted without crashing; an accepted program builds into a drawing whose every number is
// finite, survives physics steps, and writes out and reads back to the same records.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "flow/FlowProgram.h"
#include "flow/FlowProjectXml.h"
#include "projects/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  using Zukiworks::Orrery::ProjectFile;
  flow::FlowProjectXml record;
  if (!ProjectFile::Read(std::string_view(reinterpret_cast<const char*>(data), size), record)) return 0;
  flow::FlowProgram program;
  record.BuildInto(program);
  for (int i = 0; i < 3; ++i) program.Step();
  for (const auto& s : program.states()) {
    if (!std::isfinite(s->position.x) || !std::isfinite(s->position.y) || !std::isfinite(s->body.radius)) std::abort();
    if (s->ActionsCount() > flow::FlowProgram::kMaxActions || s->id < 1 || s->id > 255) std::abort();
    for (const auto& n : s->actions)
      if (!std::isfinite(n->position.x) || !std::isfinite(n->data->GetTime())) std::abort();
  }
  flow::FlowProjectXml again;
  const std::string text = ProjectFile::Write(record);
  if (!ProjectFile::Read(text, again)) std::abort();
  if (again.states.size() != record.states.size() || again.transitions.size() != record.transitions.size()) std::abort();
  for (std::size_t i = 0; i < record.states.size(); ++i) {
    if (again.states[i].actions.size() != record.states[i].actions.size()) std::abort();
    for (std::size_t a = 0; a < record.states[i].actions.size(); ++a)
      if (again.states[i].actions[a].data.kind != record.states[i].actions[a].data.kind) std::abort();
  }
  return 0;
}
