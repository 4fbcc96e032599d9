/*
 * Converts a flow program between three forms: the live drawing, plain records and XML nodes.
 * Saving copies the drawing into records with From, which WriteContent turns into nodes. Loading
 * goes through ReadContent and then BuildInto, which makes the states before the arrows so that an
 * arrow can find its ends by id. In both loading steps a record that cannot be used is dropped and
 * the rest carries on.
 */
#include "flow/FlowProjectXml.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "flow/FlowProgram.h"
#include "flow/FlowXmlValues.h"
#include "projects/ReadingFile.h"

namespace flow {

using engine::Vector2;

namespace {

// Positions: finite, and within a range the physics handles.
float Coordinate(const pugi::xml_node& n, const char* name) { return std::clamp(xml::Float(n, name, 0), -1e6f, 1e6f); }

void Warn(const std::string& what) { Zukiworks::Orrery::ReadingFile::Warn("Flow program", what); }

}  // namespace

const Zukiworks::Orrery::ProjectFormat& FlowProjectXml::Format() {
  static const Zukiworks::Orrery::ProjectFormat format{
      .folder = "Flow/", .root = "FlowProjectXml", .hasId = false, .preview = {.afterExtension = true, .suffix = ".jpg"}};
  return format;
}

void FlowProjectXml::WriteContent(pugi::xml_node root) const {
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  for (const FlowStateXml& s : states) {
    pugi::xml_node n = root.append_child("state");
    n.append_attribute("id") = s.id;
    xml::Put(n, "x", s.position.x);
    xml::Put(n, "y", s.position.y);
    // Written only when set; the reader takes a missing "start" as false.
    if (s.start) n.append_child("start").text() = "true";
    for (const FlowActionXml& a : s.actions) a.data.Write(n.append_child("action"), a.position);
  }
  for (const FlowTransitionXml& t : transitions) {
    pugi::xml_node n = root.append_child("transition");
    n.append_attribute("from") = t.from;
    n.append_attribute("to") = t.to;
    n.append_attribute("op") = t.orOperator ? "or" : "and";
    for (const FlowTriggerData& d : t.triggers) d.Write(n.append_child("trigger"));
  }
}

bool FlowProjectXml::ReadContent(const pugi::xml_node& root) {
  // Clearing first lets the same object be read into again without piling up records.
  states.clear();
  transitions.clear();
  std::string why;
  for (pugi::xml_node n : root.children("state")) {
    // Counts the states kept so far, so one dropped for its id does not use up a place.
    if (static_cast<int>(states.size()) >= kMaxStates) {
      Warn("more than 255 states; the rest are left out");
      break;
    }
    FlowStateXml s;
    bool ok = false;
    // The flag decides, not the number: 0 is both the fallback and an id that may be saved.
    s.id = xml::Int(n, "id", 0, &ok);
    if (!ok) {
      Warn("a state without a usable id is left out");
      continue;
    }
    s.position = {Coordinate(n, "x"), Coordinate(n, "y")};
    s.start = std::string_view(n.child("start").text().get()) == "true";
    for (pugi::xml_node a : n.children("action")) {
      // Only records that were read count towards the limit of 64.
      if (static_cast<int>(s.actions.size()) >= kMaxRecords) break;
      FlowActionXml record;
      if (FlowActionData::Read(a, record.data, record.position, why)) s.actions.push_back(std::move(record));
      else Warn("an action is left out: " + why);
    }
    states.push_back(std::move(s));
  }
  for (pugi::xml_node n : root.children("transition")) {
    FlowTransitionXml t;
    bool okFrom = false, okTo = false;
    t.from = xml::Int(n, "from", 0, &okFrom);
    t.to = xml::Int(n, "to", 0, &okTo);
    if (!okFrom || !okTo) {
      Warn("an arrow without usable ends is left out");
      continue;
    }
    // Anything but "or", a missing attribute included, reads as "and".
    t.orOperator = std::string_view(n.attribute("op").value()) == "or";
    for (pugi::xml_node d : n.children("trigger")) {
      if (static_cast<int>(t.triggers.size()) >= kMaxRecords) break;
      FlowTriggerData data;
      if (FlowTriggerData::Read(d, data, why)) t.triggers.push_back(data);
      else Warn("a trigger is left out: " + why);
    }
    // The ends are not checked against the states here; BuildInto does that when it looks up the
    // ids.
    transitions.push_back(std::move(t));
  }
  // Unusable content costs single records and never the whole file.
  return true;
}

FlowProjectXml FlowProjectXml::From(const FlowProgram& program) {
  FlowProjectXml out;
  for (const auto& s : program.states()) {
    FlowStateXml r{.id = s->id, .position = s->position, .start = s->start, .actions = {}};
    // The position is stored relative to the state and BuildInto adds the state's position back: a
    // node saved at (10, 0) in a state at (100, 50) is put at (110, 50).
    for (const auto& n : s->actions) r.actions.push_back({*n->data, n->Local()});
    out.states.push_back(std::move(r));
  }
  for (const auto& a : program.arrows()) {
    FlowTransitionXml t{.from = a->from->id, .to = a->to->id, .orOperator = a->orOperator, .triggers = {}};
    for (const FlowTrigger& d : a->triggers) t.triggers.push_back(*d.data);
    out.transitions.push_back(std::move(t));
  }
  return out;
}

int FlowProjectXml::BuildInto(FlowProgram& program) const {
  int skipped = 0;
  std::map<int, FlowState*> byId;
  // A start state already in the program counts too, so a loaded one never becomes a second.
  bool haveStart = program.StartState() != nullptr;
  for (const FlowStateXml& s : states) {
    // One start state: a second start flag in a crafted file makes a plain state.
    const bool start = s.start && !haveStart;
    haveStart = haveStart || start;
    FlowState* state = program.AddState(s.position, start);
    // When two records share an id both states are built, but arrows go to the later one.
    byId[s.id] = state;
    for (const FlowActionXml& a : s.actions) {
      // Each node gets its own data object, so editing the drawing leaves these records as they
      // were.
      auto data = std::make_shared<FlowActionData>(a.data);
      if (!program.AddAction(state, data, s.position + a.position)) {
        Warn("an action its state cannot hold is left out");
        ++skipped;
      }
    }
  }
  for (const FlowTransitionXml& t : transitions) {
    const auto from = byId.find(t.from), to = byId.find(t.to);
    // Null either because an end is unknown or because the program refused the arrow; both are
    // handled the same way.
    FlowTransition* arrow = from != byId.end() && to != byId.end() ? program.AddArrow(from->second, to->second) : nullptr;
    if (!arrow) {
      Warn("the arrow " + std::to_string(t.from) + " -> " + std::to_string(t.to) +
                           " has no such states or ends where it starts; it is left out");
      ++skipped;
      continue;
    }
    arrow->orOperator = t.orOperator;
    for (const FlowTriggerData& d : t.triggers) program.PushTrigger(arrow, std::make_shared<FlowTriggerData>(d));
  }
  // Counts the actions and arrows refused here, not the records ReadContent had already left out.
  return skipped;
}

}  // namespace flow
