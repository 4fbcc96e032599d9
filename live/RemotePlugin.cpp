#include "live/RemotePlugin.h"

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "live/LiveSession.h"

void RemotePlugin::Update() {
  RemoteService* outputs = LiveSession::OutputsOf(this);
  if (!outputs) return;
  double now = engine::Time::FrameTime();
  if (now < nextSend) {
    // A window at rest wakes for the flush only when a control changed a value.
    if (outputs->HasChanges()) engine::FrameDemand::ByFrameTime(nextSend);
    return;
  }
  outputs->Send();
  // A rate of 0 or less would stop every later flush; the default rate stands in for it.
  float perSecond = rate > 0 ? rate : 20.0f;
  nextSend = engine::Time::FrameTime() + 1.0 / perSecond;
}
