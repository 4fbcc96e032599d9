#pragma once
// ScratchFactory: the one place that turns a block kind name into a finished block: its shape and
// colour, its parts (through the builder), its runtime component bound to the parts, and the
// module requirement that dims it while the robot lacks the module.
//
// A kind name is one of the fixed names of BlockKinds, or a prefix followed by a name the child
// chose: "variable ", "function definition ", "function call ", "local number ", "local boolean ".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blocks/catalogue/BlockKinds.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/core/Vector.h"

namespace engine {
class Component;
class GameObject;
}
class ScratchElement;

// One element of a function's argument list: type "number", "boolean" or "label", and its text
// (the argument's name, or the words of a label). The first element carries the title.
struct ScratchFunctionArgument {
  std::string type;
  std::string text;
};
using ScratchFunctionTable = std::vector<std::pair<std::string, std::vector<ScratchFunctionArgument>>>;

class ScratchFactory {
public:
  // The factory of the block editor screen `o` lies on, kept with the screen's session and gone
  // with the screen; off a screen, the one of the root of `o`'s tree. Made on first use.
  static ScratchFactory& Of(const engine::GameObject& o);
  static ScratchFactory& Of(const engine::Component& c);

  // Colour of each group; from the kit's kind colours until the screen sets its own.
  std::array<engine::Color, static_cast<std::size_t>(BlockColour::Count)> colours;
  // True while the palette builds its own copies.
  bool dock = false;
  // The workspace's tables; null reads as empty.
  const ScratchMachine::VariableMap* globalVariables = nullptr;
  const ScratchFunctionTable* functions = nullptr;
  // Where new blocks are made (the caller places them afterwards); null makes roots.
  engine::GameObject* parent = nullptr;
  // False while a program is read: its blocks come back unlaid, and the reader lays each out once
  // it is whole.
  bool layOut = true;

  // The finished block, or null (with a log line) for an unknown kind name or a variable or
  // function missing from the workspace's tables.
  ScratchElement* Create(std::string_view name);

  engine::Color Colour(BlockColour colour) const { return colours[static_cast<std::size_t>(colour)]; }

  // The name carried after prefix `word` ("variable"), cut with its trailing blank; none when the
  // kind name does not begin with the word.
  static std::optional<std::string> Carried(std::string_view name, std::string_view word);

  // Gives `block` the runtime of its row: the generic command or sensor runtime, then what the
  // row's own binding adds. The generic runtimes find their parts by name when the program is built.
  static void BindRuntime(ScratchElement& block, const BlockKindEntry& entry);

  // The requirement test of a kind for a palette copy, or for the workspace copy `block`.
  static bool PaletteTest(const BlockRequirement& requirement);
  static bool WorkspaceTest(const BlockRequirement& requirement, const ScratchElement& block);

  ScratchFactory();

private:
  ScratchElement* CreateFixed(const BlockKindEntry& entry);
  void WireRequirement(ScratchElement& block, const BlockRequirement& requirement);
};
