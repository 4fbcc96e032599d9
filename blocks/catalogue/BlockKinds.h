#pragma once
// The catalogue of block kinds: one row per fixed kind name, with its palette place, shape,
// colour, module requirement, visible parts and runtime component. The factory turns a row into a
// block; nothing else switches over kinds.
#include <climits>
#include <string_view>
#include <vector>

#include "blocks/catalogue/ScratchBuilder.h"
#include "blocks/machine/ControlBlocks.h"
#include "blocks/machine/SensorValues.h"
#include "link/ModuleType.h"

class ScratchElement;

// Palette categories in palette order; None for kinds only the factory knows.
enum class BlockCategory { None = -1, Start, Motion, Visuals, Sounds, Functions, Variables, Flow, Operators, Sensing };

// The factory's colour groups.
enum class BlockColour { Event, Motion, Servo, Visuals, Sounds, Functions, Variables, Flow, Operators, Sensing, Count };

// The module a kind needs. Palette copies need `count` modules of `module`; workspace copies the
// module selected in the drop-down "index" (or `count` of them when the kind has no drop-down).
// Both also need `motors` motors and a firmware major version inside (majorAbove, majorBelow).
struct BlockRequirement {
  ModuleType module = ModuleType::None;  // None: no requirement
  int count = 1;
  bool selected = true;  // the workspace copy tests the selected module
  int motors = 0;
  int majorAbove = INT_MIN;
  int majorBelow = INT_MAX;
};

struct BlockKindEntry {
  std::string_view name;  // the kind name: the block's object name and its saved name
  BlockCategory category;
  BlockShape shape;
  BlockColour colour;
  BlockRequirement requirement;
  // Adds the visible parts, left to right, to the block the builder has begun.
  void (*parts)(ScratchBuilder& builder);
  // Adds the runtime component and binds it to the parts, or adds what the generic runtime below
  // needs besides its parts (null: nothing more; with neither, no runtime, as "button hold").
  void (*bind)(ScratchElement& block);
  // A command: what it does once its inputs (the value parts, by part name) are ready; the block
  // completes as the routine arranges. The factory gives the block the generic command runtime.
  ScratchMachine::SimpleBlockImp::Routine run = nullptr;
  // A sensor reporter: how it reads the robot. The factory gives the block the generic sensor
  // runtime over the drop-downs "index" and "action".
  const ScratchMachine::SensorSource* sensor = nullptr;
};

class BlockKinds {
public:
  // The 55 fixed kinds in catalogue order.
  static const std::vector<BlockKindEntry>& All();
  // Exact, case-sensitive; null for a name that is not a fixed kind.
  static const BlockKindEntry* Find(std::string_view name);
};

// The rows of each family, in catalogue order (one file each).
namespace blockkinds {
std::vector<BlockKindEntry> MotionKinds();
std::vector<BlockKindEntry> VisualKinds();
std::vector<BlockKindEntry> SoundKinds();
std::vector<BlockKindEntry> FlowKinds();
std::vector<BlockKindEntry> VariableStatementKinds();
std::vector<BlockKindEntry> OperatorKinds();
std::vector<BlockKindEntry> SensingKinds();
}  // namespace blockkinds
