/*
 * Defines the solved flag and registers a function that sets it false.
 */
#include "statemachine/editor/Selectors.h"

#include "engine/core/StaticState.h"

bool ChallengeSelector::solved = false;

namespace {
const engine::StaticState::Registrar kRegistered("code.selectors", [] { ChallengeSelector::solved = false; });
}  // namespace
