#pragma once
// How the picture and animation windows drive their gallery strip: the window's handlers follow
// the strip's add, select and delete events, and once the thumbnails are in, the strip shows its
// start and may scroll only 0.2 s later, so the tap that opened the window cannot drag it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/kit/Bind.h"
#include "ui/matrix/FlowMatrixSelector.h"

namespace scratch_gallery {

template <class Window>
void Connect(Window& window, FlowMatrixSelector& strip, std::vector<engine::Subscription>& subscriptions) {
  engine::Ref<Window> self = window.template ref<Window>();
  subscriptions.push_back(strip.onScreenAdded.Subscribe([self] {
    if (auto* w = self.Get()) w->ScreenAdded();
  }));
  subscriptions.push_back(strip.onScreenSelected.Subscribe([self](int i) {
    if (auto* w = self.Get()) w->ScreenSelected(i);
  }));
  subscriptions.push_back(strip.onScreenKilled.Subscribe([self](int i) {
    if (auto* w = self.Get()) w->ScreenKilled(i);
  }));
}

inline engine::Routine EnableScrollingLater(engine::Ref<engine::ScrollRect> scroll) {
  co_await engine::WaitSeconds(0.2);
  if (auto* s = scroll.Get()) s->SetEnabled(true);
}

// Shows the strip's start; `owner` runs the routine that lets it scroll.
inline void Settle(engine::Component& owner, FlowMatrixSelector& strip) {
  if (auto* content = kit::Ref(strip.container, "FlowMatrixSelector.container")) content->SetAnchoredPosition({0, 0});
  if (auto* scroll = kit::Ref(strip.scrollRect, "FlowMatrixSelector.scrollRect")) {
    scroll->SetEnabled(false);
    owner.StartRoutine(EnableScrollingLater(strip.scrollRect));
  }
}

}  // namespace scratch_gallery
