#pragma once
// What the flow file tests and the round-trip tests share: the names they use, the file a
// program saves, and reading a file back into a fresh program that must save the same file.
#include <gtest/gtest.h>

#include <string>

#include "flow/FlowProgram.h"
#include "flow/FlowProjectXml.h"
#include "projects/ProjectFile.h"

namespace flowtest {

using engine::Vector2;
using flow::ActionKind;
using flow::FlowActionData;
using flow::FlowProgram;
using flow::FlowProjectXml;
using flow::FlowTriggerData;
using flow::TriggerKind;
using Zukiworks::Orrery::ProjectFile;

// The file `p` saves under `name`.
inline std::string Saved(const FlowProgram& p, const std::string& name) {
  FlowProjectXml record = FlowProjectXml::From(p);
  record.name = name;
  return ProjectFile::Write(record);
}

// Reads `text` (saved under `name`) into the fresh program `into`, every record built; read
// back, the program saves the very same file, so every saved field came back.
inline void ExpectReadsBackWhole(const std::string& text, const std::string& name, FlowProgram& into) {
  FlowProjectXml read;
  ASSERT_TRUE(ProjectFile::Read(text, read));
  EXPECT_EQ(read.name, name);
  ASSERT_EQ(read.BuildInto(into), 0);
  ASSERT_EQ(Saved(into, read.name), text);
}

}  // namespace flowtest
