#pragma once
// Screen tests whose requests go to a loopback service: it answers on its own thread in real time,
// so each stepped frame gives it a moment while a request is out, and stepped seconds are not over
// before a transfer is.
#include "engine/net/Http.h"
#include "support/FrameClock.h"

namespace testsupport {

inline void WaitForRequestsEachFrame(FrameClock& clock) {
  clock.BeforeEachFrame([](double) {
    if (engine::Http::ActiveCount() > 0) engine::Http::WaitForActivity(2);
  });
}

}  // namespace testsupport
