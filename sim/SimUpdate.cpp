// SimRobot: the firmware update. Generation 1 downloads over the home Wi-Fi and installs on
// command; generations 2 and 3 open an access point with an HTTP endpoint for the image.
#include "engine/core/Log.h"
#include "sim/SimRobot.h"

namespace sim {
namespace {
// Low byte first: 1000 (0x3E8) becomes E8 03 00 00.
Bytes U32LE(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
}  // namespace

// Two bytes, start then local: [1, 0] begins an update, [1, 1] installs, [0, 1] changes nothing.
void SimRobot::FirmwareUpdate(const Bytes& body) {
  if (body.size() != 2) return;  // [3] and [4]: recorded only
  const bool start = body[0] == 1, local = body[1] == 1;
  if (!start) {
    if (!local) update_ = Update::Idle;  // [0, 0] cancels, unanswered
    return;
  }
  if (local) {
    Install();
    return;
  }
  if (config_.generation == 1) {
    if (wifiStatus_ != 3) {
      update_ = Update::WaitingForWiFi;
      Reply(0x43, {});  // asks for the home network's credentials
      return;
    }
    Download();
    return;
  }
  // Generations 2 and 3: the access point, named by the firmware's age.
  const bool old = version_ < std::string("2.2.0");
  accessPoint_ = old ? "ZUKI-OTA" : "Zuki WiFi";
  update_ = Update::AccessPoint;
  // Opens at once if the phone is already on this network; otherwise JoinAccessPoint makes the
  // same call later.
  MaybeOpenEndpoint();
}

// Queues the whole download up front. With a step of 0.5 s, state 2 goes out at 0.5 s, ten
// progress reports from 1.0 to 5.5 s and state 3 at 6.0 s. A cancel leaves these entries queued,
// so each checks for Downloading before it reports.
void SimRobot::Download() {
  if (!config_.updateAvailable) {
    update_ = Update::Idle;
    Reply(0x03, {0});
    return;
  }
  update_ = Update::Downloading;
  Reply(0x03, {1});
  const double step = config_.downloadStep;
  scheduler_.At(step, [this] {
    if (update_ == Update::Downloading) Emit(0x03, {2});
  });
  for (int i = 1; i <= 10; ++i) {
    scheduler_.At(step * (1 + i), [this, i] {
      if (update_ != Update::Downloading) return;
      Bytes body = U32LE(config_.downloadTotal);
      // Worked out in floating point, then cut to whole bytes: 1005 in total gives 100 at i = 1.
      // The body is eight bytes, total before current.
      const Bytes current = U32LE(static_cast<std::uint32_t>(config_.downloadTotal / 10.0 * i));
      body.insert(body.end(), current.begin(), current.end());
      Emit(0x09, body);
    });
  }
  scheduler_.At(step * 12, [this] {
    if (update_ != Update::Downloading) return;
    update_ = Update::Downloaded;
    Emit(0x03, {3});
  });
}

// The image is checked before power, so a robot lacking both answers 8, not 5. Charge of exactly
// 30 passes, but only in battery mode 2 or 3.
void SimRobot::Install() {
  const bool image = update_ == Update::Downloaded || usbCopied_;
  if (!image) {
    Reply(0x03, {8});
    return;
  }
  const bool powered = batteryMode_ == 2 || batteryMode_ == 3;
  if (!powered || batteryCapacity_ < 30) {
    Reply(0x03, {5});
    return;
  }
  update_ = Update::Installing;
  // One USB copy serves one install; a refused attempt keeps it.
  usbCopied_ = false;
  ++installs_;
  version_ = config_.UpdatedVersionText();
  CloseLinkLocked(true, config_.installTime);
  scheduler_.At(config_.installTime, [this] { update_ = Update::Idle; });
}

// Both the access point and the phone's joining are needed, in either order, so each path calls
// this. Repeated calls are harmless, as Start returns early while running.
void SimRobot::MaybeOpenEndpoint() {
  if (update_ != Update::AccessPoint || phoneNetwork_ != accessPoint_) return;
  // Until the phone has joined the access point the endpoint refuses connections.
  endpoint_.Start(config_.updateHost, config_.updatePort, [this](const std::string& image) { return Upload(image); });
}

// Runs on the endpoint's thread, hence the lock. The endpoint keeps listening after the state
// moves on, so the state is tested again here and late uploads get 503.
int SimRobot::Upload(const std::string& image) {
  std::lock_guard lock(mutex_);
  Sync();
  if (update_ != Update::AccessPoint || phoneNetwork_ != accessPoint_) return 503;
  if (image.empty()) return 400;
  engine::Log::Info("Simulated robot: firmware image of " + std::to_string(image.size()) + " bytes received");
  // The delay lets the 200 answer go out before the link closes.
  scheduler_.At(1.0, [this] {
    accessPoint_.clear();
    update_ = Update::Installing;
    ++installs_;
    version_ = config_.UpdatedVersionText();
    CloseLinkLocked(true, config_.installTime);
    scheduler_.At(config_.installTime, [this] { update_ = Update::Idle; });
  });
  Wake();
  return 200;
}

void SimRobot::JoinAccessPoint() {
  std::lock_guard lock(mutex_);
  if (accessPoint_.empty()) return;
  phoneNetwork_ = accessPoint_;
  MaybeOpenEndpoint();
}

std::string SimRobot::AccessPoint() const {
  std::lock_guard lock(mutex_);
  return accessPoint_;
}

int SimRobot::UpdatePort() const {
  std::lock_guard lock(mutex_);
  return endpoint_.Port();
}

int SimRobot::Installs() const {
  std::lock_guard lock(mutex_);
  return installs_;
}

}  // namespace sim
