/*
 * Holds the one program-wide pointer that callers report through; a static-state reset clears it
 * to null without deleting the sink.
 */
#include "projects/AnalyticsSink.h"

#include "engine/core/StaticState.h"

namespace Zukiworks::Orrery {
namespace {
AnalyticsSink* installed = nullptr;
const engine::StaticState::Registrar kRegistered("projects.analytics", [] { installed = nullptr; });
}  // namespace

AnalyticsSink* AnalyticsSink::Instance() { return installed; }
void AnalyticsSink::SetInstance(AnalyticsSink* sink) { installed = sink; }

}  // namespace Zukiworks::Orrery
