#pragma once
// ScratchProgram: the block program of a workspace as it is captured when it is started: the
// chain of every start block and the body of every function, each a recipe holding what the
// fields show at that moment, and the blocks by object id (runtime blocks name their source by it,
// the run marker finds its block so). The runtime builds from it and never reads the editor.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "blocks/machine/Recipe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

struct ScratchProgram {
  // One chain per start block, in the order of the blocks under the content.
  std::vector<ScratchMachine::BlockRecipe> starts;
  // Function bodies by function name (each a definition's chain).
  std::map<std::string, ScratchMachine::BlockRecipe> functions;
  // Every block under the content, by object id.
  std::unordered_map<std::uint64_t, engine::Ref<engine::GameObject>> blocks;

  // Captures the program of the blocks under `content`.
  static ScratchProgram Capture(const engine::GameObject& content);
  // The outermost block around `block` (itself when it stands alone): the run marker's x.
  static engine::GameObject* Outermost(engine::GameObject* block);
};
