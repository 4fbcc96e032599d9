#pragma once
// StateXml and TransitionXml: one state tile and one arrow of a saved state program.
//
//   <state x="120" y="-40" loop="false" id="3"><actions>...</actions><states /></state>
//   <transition from="3" to="4" operator="or"><triggers>...</triggers></transition>
//
// A loop is a state with loop="true", no actions, its members in "states" and its repeat count in
// "count" (absent in older files: 1). Its "id" is its first member's, the id arrows enter it by.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "statemachine/editor/ElementRecord.h"

struct StateXml {
  std::vector<ActionRecord> actions;  // in container order
  std::vector<StateXml> states;       // a loop's members, left to right; empty for a plain state
  float x = 0, y = 0;                 // local position in the workspace content (a member: in its loop)
  bool loop = false;
  int id = 0;                     // the entry plugin's byte id
  std::optional<int> count;       // a loop's repeat count (0 or less: without end); written for loops

  // Writes the attributes and the two lists into `node` (a "state" element).
  void Write(pugi::xml_node node) const;
  // The attributes only; throws RecordError on a malformed value. The lists are read by the
  // project reader, which checks each entry.
  void ReadAttributes(const pugi::xml_node& node);
};

struct TransitionXml {
  static constexpr const char* kOr = "or";
  static constexpr const char* kAnd = "and";

  int from = 0;  // the source tile's exit plugin id
  int to = 0;    // the target tile's entry plugin id
  std::string op = kAnd;
  std::vector<TriggerRecord> triggers;  // in the arrow's order

  bool orOperator() const { return op == kOr; }
  void Write(pugi::xml_node node) const;
  // Attributes only, as for StateXml; an operator other than "or" and "and" throws RecordError.
  void ReadAttributes(const pugi::xml_node& node);
};
