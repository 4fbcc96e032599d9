/*
 * Checks how a motor setup is turned into XML and back. Saved goes from a setup to text and Parse
 * from text to a record, which ApplyTo then lays over an existing setup. Slots that the record
 * does not list, or lists with an unknown word, keep the value they had.
 */
#include "link/MotorSetupXml.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "link/Module.h"

using Rotation = MotorController::Rotation;

namespace {

// Raw format adds no indentation or line breaks, so the text can be compared exactly.
std::string Saved(const MotorSetup& setup) {
  pugi::xml_document doc;
  MotorSetupXml::FromSetup(setup).Write(doc.append_child("motorsetup"));
  std::ostringstream out;
  doc.document_element().print(out, "", pugi::format_raw);
  return out.str();
}

// The document is destroyed on return, so the record must own its values and not point into the
// nodes.
MotorSetupXml Parse(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  return MotorSetupXml::Read(doc.child("motorsetup"));
}

}  // namespace

TEST(MotorSetupXml, FreshSetupSavesDefaults) {
  EXPECT_EQ(Saved(MotorSetup{}),
            "<motorsetup reverse=\"false\"><rotations><rotation>Left</rotation><rotation>Right</rotation>"
            "<rotation>Left</rotation><rotation>Right</rotation><rotation>Left</rotation>"
            "<rotation>Right</rotation></rotations></motorsetup>");
  EXPECT_TRUE(MotorSetupXml{}.rotations.empty());
}

TEST(MotorSetupXml, RoundTrip) {
  MotorSetup setup;
  // Slot 0 starts as Left and slot 5 as Right, so both values differ from the defaults and a load
  // that did nothing would fail.
  setup.SetRotation(0, Rotation::Ignore);
  setup.SetRotation(5, Rotation::Left);
  setup.reverse = true;
  MotorSetup loaded;
  Parse(Saved(setup).c_str()).ApplyTo(loaded);
  EXPECT_EQ(loaded, setup);
}

TEST(MotorSetupXml, ShortRecordChangesOnlyTheSlotsItLists) {
  MotorSetup setup;
  Parse("<motorsetup reverse=\"true\"><rotations><rotation>Ignore</rotation><rotation>Left</rotation>"
        "</rotations></motorsetup>")
      .ApplyTo(setup);
  EXPECT_EQ(setup.GetRotation(0), Rotation::Ignore);
  EXPECT_EQ(setup.GetRotation(1), Rotation::Left);
  // Slots 2 and 5 are not in the record and keep their defaults, Left and Right.
  EXPECT_EQ(setup.GetRotation(2), Rotation::Left);
  EXPECT_EQ(setup.GetRotation(5), Rotation::Right);
  EXPECT_TRUE(setup.reverse);
}

TEST(MotorSetupXml, LongOrGarbledRecordLoadsWhatItCan) {
  engine::LogCapture log;
  MotorSetup setup;
  MotorSetupXml xml = Parse(
      "<motorsetup><rotations><rotation>Right</rotation><rotation>Sideways</rotation>"
      "<rotation>Ignore</rotation><rotation>Ignore</rotation><rotation>Ignore</rotation>"
      "<rotation>Ignore</rotation><rotation>Left</rotation><rotation>Left</rotation></rotations></motorsetup>");
  // Eight entries meet six slots: entries 0 to 5 are applied in order, apart from the unknown one,
  // and the last two are counted in the log.
  xml.ApplyTo(setup);
  EXPECT_EQ(setup.GetRotation(0), Rotation::Right);
  EXPECT_EQ(setup.GetRotation(1), Rotation::Right);  // not understood: kept
  EXPECT_EQ(setup.GetRotation(5), Rotation::Ignore);
  EXPECT_FALSE(setup.reverse);
  EXPECT_TRUE(log.Contains("Motor setup: unknown rotation \"Sideways\" for motor 1 ignored"));
  EXPECT_TRUE(log.Contains("Motor setup: 2 rotations past the last motor slot ignored"));
  // Missing element: nothing to load, nothing fails.
  MotorSetup untouched;
  // A null pugixml node is valid to read from and simply has no children or attributes.
  MotorSetupXml::Read(pugi::xml_node{}).ApplyTo(untouched);
  EXPECT_EQ(untouched, MotorSetup{});
}

TEST(MotorSetup, SlotsOutsideTheMotorsAreIgnored) {
  MotorSetup setup;
  setup.SetRotation(6, Rotation::Ignore);
  setup.SetRotation(-1, Rotation::Ignore);
  EXPECT_EQ(setup, MotorSetup{});
  // The equality above shows that nothing was stored for slot 6, so Ignore is the answer for a
  // slot out of range.
  EXPECT_EQ(setup.GetRotation(6), Rotation::Ignore);
  EXPECT_EQ(MotorSetup::kSlots, Module::NumberForType(ModuleType::Motor));
}
