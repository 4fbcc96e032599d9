#pragma once
// The shape of a compiled state-machine runtime as lines of text, with state ids renamed, so two
// runtimes compiled from the same program (one built by hand, one loaded from its file, whose
// states got other ids) compare equal: per state its actions and triggers by type, its default
// arrow, its trigger arrows in order with their operator, and the loop it belongs to.
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "statemachine/runtime/Loop.h"
#include "statemachine/runtime/StateMachine.h"

namespace testsupport {

// `rename` maps a runtime state id to a name that stays the same across a save and a load (the
// state's place in the program, say); ids it does not know are written as they are.
inline std::vector<std::string> RuntimeShape(const StateMachine::StateMachine& machine,
                                             const std::function<std::string(int)>& rename) {
  auto arrow = [&](const StateMachine::Transition* t) {
    if (!t) return std::string("none");
    std::string out = (t->op() == StateMachine::Transition::Operator::Or ? "or[" : "and[");
    for (const auto& trigger : t->triggers()) out += std::string(typeid(*trigger).name()) + " ";
    return out + "] -> " + (t->Id() == 0 ? std::string("end") : rename(t->Id()));
  };
  std::map<std::string, std::string> lines;  // by renamed id, so the order is the same for both
  for (const auto& [id, state] : machine.states()) {
    std::string line = "actions:";
    for (const auto& a : state->actions()) line += std::string(" ") + typeid(*a).name();
    line += " default: " + arrow(state->DefaultTransition());
    for (const auto& t : state->transitions()) line += " | " + arrow(t.get());
    if (const StateMachine::Loop* loop = machine.GetLoop(id)) {
      line += " loop " + std::to_string(loop->count()) + " of";
      for (int m : loop->members()) line += " " + rename(m);
      line += " default: " + arrow(loop->DefaultTransition());
      for (const StateMachine::Transition* t : loop->SharedTransitions()) line += " | " + arrow(t);
    }
    lines[rename(id)] = line;
  }
  std::vector<std::string> out;
  for (const auto& [name, line] : lines) out.push_back(name + ": " + line);
  return out;
}

}  // namespace testsupport
