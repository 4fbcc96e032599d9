/*
 * Connects input, canvas scaling and layout to their frame phases and joins the cached items of
 * each canvas unit into one draw list.
 */
#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/OnScreen.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiInput.h"

namespace engine {

void UiSystem::Install() {
  static std::vector<Subscription> hooks;
  // The static vector keeps the subscriptions for the life of the program and also serves as the
  // installed flag.
  if (!hooks.empty()) return;
  hooks.push_back(FrameLoop::AddHook(FramePhase::Input, [] { EventSystem::current().Process(); }));
  hooks.push_back(FrameLoop::AddHook(FramePhase::Scalers, [] { CanvasScaler::UpdateAll(); }));
  hooks.push_back(FrameLoop::AddHook(FramePhase::Layout, [] { LayoutRebuilder::RunPendingPass(); }));
}

void UiSystem::BuildDrawList(DrawList& out) {
  // Refresh must come first, since the loop reads the cached lists it brings up to date.
  drawcache::Refresh();
  out.Clear();
  for (Canvas* unit : drawcache::Units()) AppendOnScreen(unit->drawCache().list.items, ScreenInfo::width(), ScreenInfo::height(), out);
  if (drawcache::Checking()) drawcache::CheckAgainstFresh(out);
}

std::uint64_t UiSystem::DrawListRevision() { return drawcache::Refresh(); }

void UiSystem::Reset() {
  EventSystem::current().Reset();
  UiInput::Reset();
  LayoutRebuilder::Reset();
}

}  // namespace engine
