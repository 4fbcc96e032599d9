#pragma once
// Challenge : engine::Component, one per challenge on the editor's screen (inactive until its
// challenge is current). It loads the hidden reference program, captures and hides it, loads the
// child's solution of the previous challenge as the starting program, runs the reference as the
// preview, and compares the child's program with it.
//
// Files (both code project files): the reference "Challenges/Challenge<N>.xml" of the shipped
// files, the solution "/Solutions/Solution<N>.xml" of the data folder, whose existence records
// that challenge N is solved.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "statemachine/editor/ProjectCodeXml.h"

class State;
class StateContainer;
class Transition;
class WorkspaceCode;

namespace challenges {

struct ChallengeDef {
  int challengeIndex = 0;          // N
  int availableCategories = 31;    // bit i: palette category button i usable
  int availableSounds = 255;       // bit i: the sound tile with element index i (mod 32) offered
  int rewards = 1;                 // stars this challenge awards
};

class Challenge : public engine::Component {
public:
  explicit Challenge(ChallengeDef def = {}) : def_(def) {}

  const ChallengeDef& def() const { return def_; }

  // The data folder's "/Solutions/Solution<N>.xml"; makes the folder when it is missing.
  static std::string PathForSolution(int index);
  // The shipped reference of challenge N.
  static std::string PathForChallenge(int index);
  static bool Solved(int index);

  // The start: the reference is loaded into `workspace`, captured and hidden, and the previous
  // challenge's solution (from challenge 1 on) becomes the child's program. False when the
  // reference is missing or holds no program: nothing is captured, the preview does nothing and
  // the comparison is false (logged).
  bool Begin(StateContainer& workspace, WorkspaceCode* code);
  // Takes everything that shows as the reference, `start` its start (the marker moves onto it),
  // and hides it; the states shown afterwards get a marker of their own.
  void Capture(State* start);
  bool referenceLoaded() const { return start_.Get() != nullptr; }

  // Reads the program file at `path` and adds it to `workspace`; then `action` with what was
  // built (the start, or null when the file was not a program). A missing or unreadable file ends
  // here: nothing is built and `action` is not called.
  static void Load(const std::string& path, StateContainer& workspace, const std::function<void(State* start)>& action);

  // The preview: the reference is shown, compiled and started in `code`, then hidden again while
  // it runs; the child's program is shown throughout the rest. Nothing without a reference.
  void Run(WorkspaceCode& code);
  // Stops the preview: run command 0, the program stops.
  void Stop(WorkspaceCode& code);

  // Whether the child's program (the visible states, from the visible start marker) does what
  // the reference does. Arrows are matched greedily: each reference arrow takes the first of the
  // child's arrows that fits and is never paired again with another, even where a later one
  // would have led to a match.
  bool CompareSolution();

  // The state that holds the visible start marker; null when none shows.
  State* VisibleStart() const;

private:
  bool CompareSolutionDFS(State* sstate, State* ustate);
  void ShowReference(bool shown);

  ChallengeDef def_;
  std::vector<engine::Ref<State>> solution_;
  std::vector<engine::Ref<Transition>> transitions_;
  engine::Ref<State> start_;
  std::map<const State*, int> translation_;
  std::set<const State*> mark_;
};

}  // namespace challenges
