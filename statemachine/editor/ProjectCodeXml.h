#pragma once
// ProjectCodeXml: the saved record of one state program, the root element "project":
//
//   <project name="Car" start="1" id="<guid>" xmlns:xsi="...">
//     <states>...</states> <transitions>...</transitions> <motorsetup>...</motorsetup>
//   </project>
//
// Reading checks every entry and leaves out what the editor could not show, with one log line
// each: a state or arrow with a malformed value, an action or trigger whose kind key is unknown,
// whose record class is not its kind's or whose index is out of range, a state whose id is out of
// range or taken, the states past the 255th, a nested or empty loop, an arrow to or from an id the
// file does not contain, a start id that names no state. So a record read from a file can always
// be built into tiles.
#include <string>
#include <vector>

#include "projects/ProjectXml.h"
#include "link/MotorSetupXml.h"
#include "statemachine/editor/StateXml.h"

class ProjectCodeXml : public Zukiworks::Orrery::ProjectRecord<ProjectCodeXml> {
public:
  // States a program holds at most, members of loops included (state ids are the bytes 1 to 255).
  static constexpr int kMaxStates = 255;

  // Folder "Code/", root "project" with "name" and "id" (no version), preview "<file>.xml.png".
  static const Zukiworks::Orrery::ProjectFormat& Format();

  int startId = 0;  // the entry id of the state with the start marker; 0 without one
  std::vector<StateXml> states;
  std::vector<TransitionXml> transitions;
  MotorSetupXml motorSetup;

  // Every state id in the record, loop members included (a loop's own id is its first member's).
  std::vector<int> StateIds() const;

  void WriteContent(pugi::xml_node root) const override;
  bool ReadContent(const pugi::xml_node& root) override;
};
