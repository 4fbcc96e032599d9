// The trigger tile's light: a delayed "off" from a state that was left gives way to a newer light.
#include "statemachine/StateMachineFixture.h"
#include "statemachine/elements/Trigger.h"

using smtest::StateMachineTest;

TEST_F(StateMachineTest, TriggerHighlightDelayedOffGivesWayToANewerLight) {
  auto* tile = Catalogue::MakeTriggerTile("clicked")->GetComponent<::Trigger>();
  tile->Highlight(true, false);
  tile->DelayHighlight(1.0f);  // the state is left
  clock.Seconds(1.25);
  EXPECT_FALSE(tile->highlighted());

  tile->Highlight(true, false);
  tile->DelayHighlight(1.0f);
  clock.Seconds(0.5);
  tile->Highlight(false, false);  // the state is entered again: armed anew
  tile->Highlight(true, false);   // and fires again
  clock.Seconds(1.0);
  EXPECT_TRUE(tile->highlighted());  // the old "off" did not put out the new light
}
