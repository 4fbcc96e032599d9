#pragma once
// The catalogue of block kinds: one row per fixed kind name, with its palette place, shape,
// colour, module requirement, visible parts and runtime component. The factory turns a row into a
// block; nothing else switches over kinds.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/catalogue/ScratchBuilder.h"
#include "blocks/machine/ControlBlocks.h"
#include "blocks/machine/OperatorValues.h"
#include "blocks/machine/SensorValues.h"
#include "link/ModuleType.h"

class ScratchElement;
class ScratchFactory;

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

// What a kind does when the program runs, given to the block by the factory as one of the generic
// runtimes over its parts (by part name). At most one is set; none for kinds whose own binding adds
// their runtime, and for the few without one ("button hold").
struct KindRuntime {
  // A command: what it does once its inputs are ready; the block completes as the routine arranges.
  ScratchMachine::SimpleBlockImp::Routine run = nullptr;
  // A sensor reporter: how it reads the robot (its drop-downs "index" and "action").
  const ScratchMachine::SensorSource* sensor = nullptr;
  // A loop: how it repeats the chain on its inner connector.
  const ScratchMachine::LoopRule* loop = nullptr;
  // An operator reporter: its result from its operands.
  ScratchMachine::OperatorValue::Evaluate evaluate = nullptr;
};

struct BlockKindEntry {
  std::string_view name;  // the kind name: the block's object name and its saved name
  BlockCategory category;
  BlockShape shape;
  BlockColour colour;
  BlockRequirement requirement;
  // Adds the visible parts, left to right, to the block the builder has begun.
  void (*parts)(ScratchBuilder& builder);
  KindRuntime runtime;
  // Adds what the block needs besides its generic runtime (a field's links, a preview), or the
  // runtime component of a kind without a generic one; null: nothing more.
  void (*bind)(ScratchElement& block) = nullptr;
};

// A family of kinds whose name carries a name the child chose after the family's word ("variable
// speed", "function call hop"): its block is built from the workspace's tables the factory holds.
struct BlockFamilyEntry {
  std::string_view word;
  // The block of the carried `name`, or null (with a log line) when the tables lack it.
  ScratchElement* (*build)(ScratchFactory& factory, const std::string& name);
};

class BlockKinds {
public:
  // The 55 fixed kinds in catalogue order.
  static const std::vector<BlockKindEntry>& All();
  // Exact, case-sensitive; null for a name that is not a fixed kind.
  static const BlockKindEntry* Find(std::string_view name);
  // The five prefixed families, in the order a kind name is tested against their words.
  static const std::vector<BlockFamilyEntry>& Families();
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
std::vector<BlockFamilyEntry> VariableFamilies();
std::vector<BlockFamilyEntry> FunctionFamilies();

// The word of a global variable's reporter: "variable " followed by the variable's name.
inline constexpr std::string_view VariableWord = "variable";
}  // namespace blockkinds
