#pragma once
// AppBanners: where the app shell posts its banners (a lost link, the robot's low battery). The
// screen's banner manager takes them once it is wired in main; every banner is also logged, so a
// banner posted where no manager listens is still on record.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

struct Banner {
  std::string message;      // bold is the only markup kept
  float lifetimeSeconds = 0;
  bool close = false;       // with a close cross
  engine::Template left{};  // optional icon before the text
  engine::Template right{}; // optional icon after the text
};

class AppBanners {
public:
  using Sink = std::function<void(const Banner&)>;
  // Replaces the sink (empty: none); returns the one it replaced.
  static Sink SetSink(Sink sink);
  static void Post(const Banner& banner);
};
