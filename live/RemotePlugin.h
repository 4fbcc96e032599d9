#pragma once
// RemotePlugin : engine::Component. The live screen's sender: flushes its session's output cache
// at most `rate` times a second and at most once a frame; the first frame always flushes.
#include "engine/scene/Component.h"

class RemotePlugin : public engine::Component {
public:
  float rate = 20;       // flushes per second at most
  double nextSend = 0;   // frame time (seconds) at which the next flush is due

protected:
  void Update() override;
};
