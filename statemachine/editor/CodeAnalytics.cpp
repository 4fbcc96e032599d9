/*
 * Holds the single unowned analytics sink, with a registered reset that sets it back to null.
 */
#include "statemachine/editor/CodeAnalytics.h"

#include "engine/core/StaticState.h"

namespace {
CodeAnalytics* sink = nullptr;
const engine::StaticState::Registrar kRegistered("code.analytics", [] { sink = nullptr; });
}  // namespace

CodeAnalytics* CodeAnalytics::Instance() { return sink; }
void CodeAnalytics::SetInstance(CodeAnalytics* s) { sink = s; }
