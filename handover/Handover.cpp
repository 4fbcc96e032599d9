/*
 * Defines the one copy of each value that screens pass on, and registers a reset that restores the
 * start values.
 */
#include "handover/Handover.h"

#include "engine/core/StaticState.h"

namespace handover {

int hubPage = kConnectionPage;
int codeSection = kStateMachineSection;
std::optional<std::string> workshop;
std::optional<std::string> tutorial;
int challenge = kNoChallenge;
int challengeToShow = kNoChallenge;
std::optional<std::string> tutorialToGreet;
ProjectSlot codeProject;
ProjectSlot scratchProject;
ProjectSlot liveProject;
ProjectSlot flowProject;

namespace {
// The start values are repeated by hand, so a new variable needs a line here too or it keeps its
// value across a reset.
const engine::StaticState::Registrar kRegistered("handover", [] {
  hubPage = kConnectionPage;
  codeSection = kStateMachineSection;
  workshop.reset();
  tutorial.reset();
  challenge = kNoChallenge;
  challengeToShow = kNoChallenge;
  tutorialToGreet.reset();
  for (ProjectSlot* slot : {&codeProject, &scratchProject, &liveProject, &flowProject}) slot->Clear();
});
}  // namespace

}  // namespace handover
