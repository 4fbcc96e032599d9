#include "blocks/catalogue/BlockKinds.h"

const std::vector<BlockKindEntry>& BlockKinds::All() {
  static const std::vector<BlockKindEntry> all = [] {
    std::vector<BlockKindEntry> rows;
    using namespace blockkinds;
    for (auto family : {FlowKinds, MotionKinds, VisualKinds, SoundKinds, VariableStatementKinds, OperatorKinds,
                        SensingKinds})
      for (const BlockKindEntry& row : family()) rows.push_back(row);
    return rows;
  }();
  return all;
}

const BlockKindEntry* BlockKinds::Find(std::string_view name) {
  for (const BlockKindEntry& row : All())
    if (row.name == name) return &row;
  return nullptr;
}
