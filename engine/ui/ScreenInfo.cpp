/*
 * Holds the one set of screen metrics that the static accessors read, and fills in a full-screen
 * safe area when none is given.
 */
#include "engine/ui/ScreenInfo.h"
#include "engine/core/StaticState.h"


namespace engine {

namespace {
// Built on first use, so static initialisers in other files can already call it.
ScreenMetrics& Metrics() {
  static ScreenMetrics m;
  return m;
}
}  // namespace

const ScreenMetrics& ScreenInfo::Current() { return Metrics(); }

void ScreenInfo::Set(const ScreenMetrics& metrics) {
  Metrics() = metrics;
  if (metrics.safeArea.width <= 0 || metrics.safeArea.height <= 0)
    Metrics().safeArea = {0, 0, static_cast<float>(metrics.width), static_cast<float>(metrics.height)};
}

void ScreenInfo::SetSize(int width, int height) {
  // Starts from a copy so that dpi survives the resize.
  ScreenMetrics m = Current();
  m.width = width;
  m.height = height;
  m.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  Set(m);
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("ui.screen", [] { engine::ScreenInfo::Set({}); });
}  // namespace
