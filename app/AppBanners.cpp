/*
 * Writes each posted banner's message to the log, then hands the banner to the one installed sink,
 * if there is one.
 */
#include "app/AppBanners.h"

#include <utility>

#include "engine/core/Log.h"

namespace {
AppBanners::Sink& CurrentSink() {
  static AppBanners::Sink sink;
  return sink;
}
}  // namespace

AppBanners::Sink AppBanners::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void AppBanners::Post(const Banner& banner) {
  engine::Log::Info("Banner: " + banner.message);
  if (auto& sink = CurrentSink()) sink(banner);
}
