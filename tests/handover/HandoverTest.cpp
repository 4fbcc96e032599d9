/*
 * Checks the values that one screen leaves for the next: shared variables that a static-state
 * reset puts back to their start, and a slot that holds one project record of whatever type the
 * caller stores. A record is read back by naming its type. Asking for the wrong type gives null
 * when NDEBUG is defined and stops the program otherwise, so that rule is tested in two
 * build-dependent halves.
 */
#include "handover/Handover.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/StaticState.h"

namespace {

struct CodeRecord {
  std::string path;
};
struct FlowRecord {
  int number = 0;
};

TEST(Handover, OwnersNamesReachTheOneValueAndAResetRestoresTheStart) {
  handover::workshop = "rover";
  EXPECT_EQ(handover::workshop, "rover");
  // `workshop` is set by now, so `has_value()` passes true and the result is the workshop page
  // instead of the flow projects page given as first argument.
  handover::hubPage = handover::PageAfterEditor(handover::kFlowProjectsPage, handover::workshop.has_value());
  handover::tutorial = "Tutorial 1";
  handover::challenge = 4;
  handover::codeProject.Set(CodeRecord{"/Projects/Code/a.xml"});
  EXPECT_EQ(handover::hubPage, handover::kWorkshopPage);

  engine::StaticState::ResetAll();
  EXPECT_EQ(handover::hubPage, handover::kConnectionPage);
  EXPECT_FALSE(handover::workshop.has_value());
  EXPECT_FALSE(handover::tutorial.has_value());
  EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  EXPECT_FALSE(handover::codeProject);
}

TEST(Handover, ProjectSlotHoldsTheEditorsOwnRecord) {
  handover::ProjectSlot slot;
  EXPECT_EQ(slot.Get<CodeRecord>(), nullptr);
  slot.Set(CodeRecord{"/Projects/Code/b.xml"});
  ASSERT_NE(slot.Get<CodeRecord>(), nullptr);
  EXPECT_EQ(slot.Get<CodeRecord>()->path, "/Projects/Code/b.xml");
  slot.Set(CodeRecord{"/Projects/Code/c.xml"});  // a later hand-over replaces the earlier one
  EXPECT_EQ(slot.Get<CodeRecord>()->path, "/Projects/Code/c.xml");
  slot.Clear();
  EXPECT_FALSE(slot.has_value());
#ifdef NDEBUG
  slot.Set(FlowRecord{2});
  EXPECT_EQ(slot.Get<CodeRecord>(), nullptr);  // another editor's record reads as none
#endif
}

TEST(HandoverDeathTest, ReadingAnotherEditorsRecordIsAProgrammingMistake) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts only in debug builds";
#else
  handover::ProjectSlot slot;
  slot.Set(FlowRecord{2});
  // The statement runs in a child process and the text is matched against its error output, so
  // rewording the assert message breaks this test.
  EXPECT_DEATH(slot.Get<CodeRecord>(), "another editor's record type");
#endif
}

}  // namespace
