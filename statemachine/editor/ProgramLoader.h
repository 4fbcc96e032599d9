#pragma once
// ProgramLoader: builds the tiles of a program record in the workspace's state container. The
// record has been checked when it was read (ProjectCodeXml), so what is left to refuse is what only
// the screen knows: a state past the 255th (the loader stops adding, with one log line), an arrow
// between a loop and its own members, an action past a state's five tiles. Ids are given afresh in
// the order the tiles are made; the map from the file's ids lives for one load.
#include "engine/scene/Ref.h"
#include "statemachine/editor/ProjectCodeXml.h"
#include "statemachine/editor/State.h"

class MotorSetup;
class StateContainer;

struct LoadedProgram {
  engine::Ref<State> start;  // the tile that gets the start marker (a loop member when the file says so)
  int states = 0;            // state tiles made, members included
};

class ProgramLoader {
public:
  // Makes the record's tiles under `workspace`; applies its motor setup to `setup` when given.
  static LoadedProgram Load(const ProjectCodeXml& record, StateContainer& workspace, MotorSetup* setup);
};
