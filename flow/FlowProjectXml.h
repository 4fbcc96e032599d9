#pragma once
// FlowProjectXml: a saved flow program, root "FlowProjectXml" with its name and the app's version
// (no id), one "state" per state with its "action" records, one "transition" per arrow with its
// "trigger" records; the preview "<file>.xml.jpg" beside it.
//
// Reading is outside input: numbers that do not parse or are not finite fall back to 0, unknown
// kinds and arrows to missing states are skipped with a log line and reading goes on.
#include <string>
#include <vector>

#include "flow/FlowActionData.h"
#include "flow/FlowTriggerData.h"
#include "projects/ProjectXml.h"

namespace flow {

class FlowProgram;

struct FlowActionXml {
  FlowActionData data;
  engine::Vector2 position{};  // local to its state
};

struct FlowStateXml {
  int id = 0;
  engine::Vector2 position{};
  bool start = false;
  std::vector<FlowActionXml> actions;
};

struct FlowTransitionXml {
  int from = 0, to = 0;
  bool orOperator = false;
  std::vector<FlowTriggerData> triggers;
};

struct FlowProjectXml : Zukiworks::Orrery::ProjectRecord<FlowProjectXml> {
  static constexpr int kMaxStates = 255;  // runtime ids are single bytes
  static constexpr int kMaxRecords = 64;  // actions per state, triggers per arrow
  std::vector<FlowStateXml> states;
  std::vector<FlowTransitionXml> transitions;

  static const Zukiworks::Orrery::ProjectFormat& Format();
  void WriteContent(pugi::xml_node root) const override;
  bool ReadContent(const pugi::xml_node& root) override;

  // The records of a drawing (file ids are the states' runtime ids).
  static FlowProjectXml From(const FlowProgram& program);
  // Builds the drawing into an empty program; returns the number of records skipped.
  int BuildInto(FlowProgram& program) const;
};

}  // namespace flow
