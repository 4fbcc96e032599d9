/*
 * Converts a state program to and from XML, dropping bad entries instead of refusing the whole
 * file. ReadContent reads the states first, because StateReader gathers the accepted ids that the
 * transitions and the start id are then checked against. ReadElements applies one set of checks to
 * the actions of a state and the triggers of a transition. Drops are logged through Skip, and
 * ReadContent returns true even when entries were lost.
 */
#include "statemachine/editor/ProjectCodeXml.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

#include "engine/core/Log.h"
#include "link/Module.h"
#include "projects/ReadingFile.h"
#include "statemachine/elements/Catalogue.h"

namespace {

void Skip(const std::string& what) { Zukiworks::Orrery::ReadingFile::Warn("Project file", what); }

// The largest slot count of any module kind: an element number at or past it fits no module.
int MaxElementNumber() {
  int most = 0;
  // Only kinds numbered below Count are asked. If the largest count were 8, indices 0 to 7 would
  // pass in ReadElements and 8 would be refused.
  for (int t = 0; t < static_cast<int>(ModuleType::Count); ++t)
    most = std::max(most, Module::NumberForType(static_cast<ModuleType>(t)));
  return most;
}

// The class name the catalogue gives for a kind whose holder writes the base record.
template <class Base>
constexpr std::string_view BaseClassName() {
  return std::is_same_v<Base, ActionXml> ? "ActionXml" : "TriggerXml";
}

// The checks every action and trigger entry passes; `find` gives its kind from the catalogue.
template <class Base>
void ReadElements(const pugi::xml_node& list, const char* tag, const KindEntry* (*find)(std::string_view),
                  std::vector<ElementRecord<Base>>& out) {
  for (const pugi::xml_node node : list.children(tag)) {
    std::unique_ptr<Base> record;
    try {
      record = Base::FromXml(node);
    } catch (const RecordError& e) {
      Skip(std::string(tag) + " left out: " + e.what());
      continue;
    }
    const KindEntry* kind = find(record->type);
    if (!kind) {
      Skip(std::string(tag) + " left out: unknown kind \"" + record->type + "\"");
      continue;
    }
    // An empty RecordType stands for the plain base record, which is compared under its class
    // name.
    const std::string_view recordClass = record->RecordType().empty() ? BaseClassName<Base>() : record->RecordType();
    if (recordClass != kind->recordClass) {
      Skip(std::string(tag) + " \"" + record->type + "\" left out: its record is " + std::string(recordClass) + ", not " +
           std::string(kind->recordClass));
      continue;
    }
    if (record->index < 0 || record->index >= MaxElementNumber()) {
      Skip(std::string(tag) + " \"" + record->type + "\" left out: bad index " + std::to_string(record->index));
      continue;
    }
    out.emplace_back(std::move(record));
  }
}

// Reads one load's states; the id set lives as long as the reader, so each load starts empty.
class StateReader {
public:
  // Ids of the plain states accepted so far, loop members included; ReadContent uses the set again
  // for transitions and the start.
  std::set<int> ids;

  void ReadList(const pugi::xml_node& list, std::vector<StateXml>& out, bool members) {
    for (const pugi::xml_node node : list.children("state")) {
      // Also ends the outer list when the limit was reached inside a loop; the members read by
      // then stay.
      if (full_) return;
      if (auto state = ReadState(node, members)) out.push_back(std::move(*state));
    }
  }

private:
  std::optional<StateXml> ReadState(const pugi::xml_node& node, bool member) {
    StateXml state;
    try {
      state.ReadAttributes(node);
    } catch (const RecordError& e) {
      Skip(std::string("state left out: ") + e.what());
      return std::nullopt;
    }
    if (!std::isfinite(state.x) || !std::isfinite(state.y)) {
      Skip("state left out: bad position");
      return std::nullopt;
    }
    if (state.loop) {
      if (member) {
        Skip("loop inside a loop left out");
        return std::nullopt;
      }
      if (!state.count) state.count = 1;
      ReadList(node.child("states"), state.states, true);
      // Tested after reading, so a loop whose members were all refused goes too.
      if (state.states.empty()) {
        Skip("loop without states left out");
        return std::nullopt;
      }
      // Members 4 and 5 give the loop id 4. It is not added to `ids`, where the member already
      // stands.
      state.id = state.states.front().id;  // arrows enter a loop by its first member
      return state;
    }
    state.count.reset();
    if (state.id < 1 || state.id > 255) {
      Skip("state left out: bad id " + std::to_string(state.id));
      return std::nullopt;
    }
    // With 255 ids stored, every id from 1 to 255 is taken. Testing the size before the insertion
    // therefore logs the limit once and stops the reading, where the test below would log each
    // further state as a duplicate.
    if (static_cast<int>(ids.size()) == ProjectCodeXml::kMaxStates) {
      full_ = true;
      Skip("no more than " + std::to_string(ProjectCodeXml::kMaxStates) + " states are read; the rest is left out");
      return std::nullopt;
    }
    // The first state with an id wins. Insertion follows the other checks, so a refused state
    // leaves its id free for a later one.
    if (!ids.insert(state.id).second) {
      Skip("state left out: id " + std::to_string(state.id) + " is taken");
      return std::nullopt;
    }
    ReadElements(node.child("actions"), "action", &Catalogue::FindAction, state.actions);
    return state;
  }

  bool full_ = false;
};

// Walks depth first in list order: state 1, a loop of 4 and 5, then state 2 give 1, 4, 5, 2. The
// loop's own id is passed over, as it would repeat 4.
void CollectIds(const std::vector<StateXml>& states, std::vector<int>& out) {
  for (const StateXml& s : states) {
    if (!s.loop) out.push_back(s.id);
    CollectIds(s.states, out);
  }
}

}  // namespace

const Zukiworks::Orrery::ProjectFormat& ProjectCodeXml::Format() {
  static const Zukiworks::Orrery::ProjectFormat format{
      .folder = "Code/", .root = "project", .hasVersion = false, .preview = {.afterExtension = true, .suffix = ".png"}};
  return format;
}

std::vector<int> ProjectCodeXml::StateIds() const {
  std::vector<int> out;
  CollectIds(states, out);
  return out;
}

void ProjectCodeXml::WriteContent(pugi::xml_node root) const {
  // "start" sits between "name" and "id", as the files have always had it.
  pugi::xml_attribute start = root.attribute("id") ? root.insert_attribute_before("start", root.attribute("id"))
                                                   : root.append_attribute("start");
  start = std::to_string(startId).c_str();
  root.append_attribute("xmlns:xsi") = XsiNamespace;
  pugi::xml_node stateList = root.append_child("states");
  for (const StateXml& s : states) s.Write(stateList.append_child("state"));
  pugi::xml_node transitionList = root.append_child("transitions");
  for (const TransitionXml& t : transitions) t.Write(transitionList.append_child("transition"));
  motorSetup.Write(root.append_child("motorsetup"));
}

bool ProjectCodeXml::ReadContent(const pugi::xml_node& root) {
  // Emptied first, so a record read a second time keeps nothing of its earlier content.
  states.clear();
  transitions.clear();
  startId = 0;
  try {
    ReadFields(root, [this](XmlFieldVisitor& v) { v.Field("start", startId); });
  } catch (const RecordError& e) {
    Skip(std::string("start left out: ") + e.what());
    startId = 0;
  }

  StateReader reader;
  reader.ReadList(root.child("states"), states, false);

  for (const pugi::xml_node node : root.child("transitions").children("transition")) {
    TransitionXml arrow;
    try {
      arrow.ReadAttributes(node);
    } catch (const RecordError& e) {
      Skip(std::string("transition left out: ") + e.what());
      continue;
    }
    if (!reader.ids.count(arrow.from) || !reader.ids.count(arrow.to)) {
      Skip("transition from " + std::to_string(arrow.from) + " to " + std::to_string(arrow.to) +
           " left out: it names a state the file does not hold");
      continue;
    }
    ReadElements(node.child("triggers"), "trigger", &Catalogue::FindTrigger, arrow.triggers);
    transitions.push_back(std::move(arrow));
  }

  if (startId != 0 && !reader.ids.count(startId)) {
    Skip("start " + std::to_string(startId) + " names no state: the program has no start");
    startId = 0;
  }
  // A file without this element gets default motor settings, not those of an earlier read.
  motorSetup = root.child("motorsetup") ? MotorSetupXml::Read(root.child("motorsetup")) : MotorSetupXml{};
  return true;
}
