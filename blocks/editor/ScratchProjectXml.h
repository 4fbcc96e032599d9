#pragma once
// ScratchProjectXml: the block program record and its XML file ("ScratchProjectXml" root, in
// "/Projects/Scratch/"), a record of the project library (name, version and path are its). The
// reader treats every file as outside input: it refuses a document type declaration and caps
// the block count; bad values read as their type's zero with a log line, never a failed file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/MotorController.h"
#include "projects/ProjectXml.h"

struct ScratchMotorSetupXml {
  bool reverse = false;
  std::vector<MotorController::Rotation> rotations;
};

struct ScratchVariableXml {
  std::string name;
  std::string type;  // "number", "boolean", "string"; empty when the value has none of these
  std::string value;
};

struct ScratchArgumentXml {
  std::string name;
  std::string type;  // "label", "number", "boolean"
};

struct ScratchFunctionXml {
  std::string name;
  std::vector<ScratchArgumentXml> arguments;
};

// One stored part, by its record type ("ScratchNumberVariable", "ScratchPopdownElement", ...).
struct ScratchPartXml {
  std::string type;
  std::string id;  // the part's key in its block
  std::string value;  // number, bool, text or selected index, as written
  // The slot shows no value until edited. Older files leave it out on boolean slots, which then
  // keep the hide flag they were built with.
  std::optional<bool> hide;
  int next = 0;  // the plugged reporter's block id, 0 for none
  int index = -1;  // animation index
  std::vector<int> rows;  // picture rows (8 or 16)
  std::vector<std::vector<int>> frames;  // animation frames of 16 rows
};

struct ScratchBlockXml {
  std::string name;
  int id = 0;
  float x = 0, y = 0;
  std::vector<ScratchPartXml> elements;
  std::vector<int> connectors;  // attached block ids, 0 for none
};

class ScratchProjectXml : public Zukiworks::Orrery::ProjectRecord<ScratchProjectXml> {
public:
  // More blocks than this are not read (a crafted file cannot exhaust memory or time).
  static constexpr std::size_t MaxBlocks = 20000;

  static const Zukiworks::Orrery::ProjectFormat& Format();

  ScratchMotorSetupXml motorSetup;
  std::vector<ScratchVariableXml> variables;
  std::vector<ScratchFunctionXml> functions;
  std::vector<ScratchBlockXml> blocks;
  std::vector<int> watches;

  // The first block record with `id`, or null.
  const ScratchBlockXml* GetBlock(int id) const;

  std::string Write() const;
  void WriteContent(pugi::xml_node root) const override;
  bool ReadContent(const pugi::xml_node& root) override;
  // The record, or nothing (with a log line) for text that is no block program.
  static std::optional<ScratchProjectXml> Read(std::string_view text);

  // Variable values: numbers in invariant form ("0.5"), read with "." or ","; booleans "True" and
  // "False", read in any case. A value that does not parse reads as 0 or false, with a log line.
  static std::string NumberText(float value);
  static float ParseNumber(std::string_view text);
  static bool ParseBoolean(std::string_view text);
};
