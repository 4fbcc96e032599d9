/*
 * Joins the rows of the separate family functions into two tables, each built on first use and
 * kept unchanged until the program ends. Find searches the first table, so the pointer it returns
 * stays valid.
 */
#include "blocks/catalogue/BlockKinds.h"

const std::vector<BlockKindEntry>& BlockKinds::All() {
  static const std::vector<BlockKindEntry> all = [] {
    std::vector<BlockKindEntry> rows;
    using namespace blockkinds;
    // The order of this list is the catalogue order.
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

const std::vector<BlockFamilyEntry>& BlockKinds::Families() {
  static const std::vector<BlockFamilyEntry> all = [] {
    std::vector<BlockFamilyEntry> rows = blockkinds::VariableFamilies();
    // Appended after the variable families, so those words are tested first.
    for (const BlockFamilyEntry& row : blockkinds::FunctionFamilies()) rows.push_back(row);
    return rows;
  }();
  return all;
}
