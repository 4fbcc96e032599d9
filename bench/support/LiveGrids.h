#pragma once
// The live benchmarks' layout: the live screen opened on a tablet with every cell of its grid taken.
#include "bench/support/ScreenFrames.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "live/ControlKinds.h"
#include "live/ControlTemplates.h"
#include "live/Grid.h"
#include "live/LiveScreen.h"
#include "live/ZukiComponent.h"

namespace benchsupport {

// The live screen with every cell taken by controls of every kind, not yet playing.
inline void FullGrid() {
  benchsupport::OpenTabletScreen(live::kScreenName, live::RegisterLiveScreen);
  Grid* grid = engine::Scene::FindObjectOfType<Grid>();
  bool placed = true;
  for (int round = 0; placed; ++round)
    for (const ControlKind& kind : ControlKinds::All()) {
      ZukiComponent* c = BuildControl(kind, round % kind.indices, grid->gameObject());
      if (!(placed = grid->PlaceComponent(*c, false))) {
        engine::Destroy(c->gameObject());
        break;
      }
    }
  // The cells left over take one-cell controls, so no cell stays free.
  for (int i = 0;; ++i) {
    ZukiComponent* c = BuildControl(*ControlKinds::Find("playSound"), i % 10, grid->gameObject());
    if (!grid->PlaceComponent(*c, false)) {
      engine::Destroy(c->gameObject());
      break;
    }
  }
  engine::FrameLoop::Step(kFrame);
}

}  // namespace benchsupport
