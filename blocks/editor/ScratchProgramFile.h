#pragma once
// ScratchProgramFile: turns the blocks of a workspace into a program record and back.
//
// Reading follows the binding order: motor setup, variables, functions, every block created
// (first pass), then parts and connectors (second pass), then watches. A record that does not
// fit is skipped with a log line and the rest loads: an unknown kind, an attachment to a
// connector that does not suit it, a block attached twice or into its own subtree, a reference to
// no block. A drop preview saved by an earlier version is left out quietly (one line per file),
// what it held hanging where it hung. Every stack is built whole, however long and deep; against crafted files at most
// MaxBlocks blocks are made, which also bounds how deep a stack can reach.
#include <string_view>
#include <vector>

#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchProjectXml.h"
#include "blocks/machine/RuntimeValue.h"
#include "link/MotorSetup.h"

namespace engine {
class GameObject;
}
class ScratchVariable;

// What a program is read into and written from (the workspace's parts).
struct ScratchProgramTarget {
  engine::GameObject* content = nullptr;  // holds the top-level blocks
  MotorSetup* motorSetup = nullptr;
  ScratchMachine::VariableMap* variables = nullptr;
  ScratchFunctionTable* functions = nullptr;
};

class ScratchProgramFile {
public:
  // Far beyond any program built by hand: a long program is some hundred blocks.
  static constexpr int MaxBlocks = 10000;
  // The kind name earlier versions saved a drag's drop preview under; such records are skipped.
  static constexpr std::string_view DropPreviewName = "placeholder";

  // The record of everything under `target.content`; `watches` are the watched reporters.
  static ScratchProjectXml Capture(const ScratchProgramTarget& target, const std::vector<ScratchVariable*>& watches = {});
  // Reads `xml` into the (empty) target; returns the watched reporters, in order.
  // At most `maxBlocks` blocks are made (tests of the cap pass a smaller one).
  static std::vector<ScratchVariable*> Apply(const ScratchProjectXml& xml, const ScratchProgramTarget& target,
                                             int maxBlocks = MaxBlocks);
};
