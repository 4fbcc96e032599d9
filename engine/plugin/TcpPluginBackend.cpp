/*
 * Runs the robot link on one thread that owns the sockets, while the public calls only leave
 * requests and flags under mutex_ and signal wakeFd_. Each turn of Run takes over those requests,
 * handles what it can, then sleeps in one poll until a wake-up, socket activity or a deadline. At
 * most one of three sockets drives a turn: a connection being made, the established link, or,
 * while scanning without either, a short trial connection that shows whether the robot can be
 * reached. Callbacks are made from that thread with the lock released.
 */
#include "engine/plugin/TcpPluginBackend.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/plugin/AudioCompression.h"

namespace engine {
namespace {

// The rename command. The link has no way to ask the robot its name, so the backend advertises
// the name the app last sent through it, as the robot would advertise it after the rename.
constexpr std::uint8_t kRenameCommand = 0x06;
constexpr std::size_t kMaxNameLength = 16;

// Accepts 1 to 16 printable ASCII characters. Bytes from 0x80 up are refused whether char is
// signed or not: as negative values they fail the first comparison, as positive ones the second.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (char c : name)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Milliseconds for poll, rounded up so that a wait never ends just before its deadline; -1 (until
// woken) for none.
int PollMilliseconds(std::optional<double> seconds) {
  if (!seconds) return -1;
  // A deadline already past gives 0, a poll that does not wait. 0.0101 s becomes 11 ms, and a wait
  // cut at a minute just takes another turn of the loop.
  return static_cast<int>(std::clamp(std::ceil(*seconds * 1000), 0.0, 60'000.0));
}

}  // namespace

std::optional<TcpPluginBackend::Settings> TcpPluginBackend::FromOption(const std::string& option) {
  if (!option.starts_with("tcp:")) return std::nullopt;
  Settings settings;
  std::string address = option.substr(4);
  // The name is cut off before the port is looked for, so a colon in it cannot be taken for the
  // port's: "tcp:robot:9000,name=Bob" gives robot, 9000 and Bob.
  if (const auto comma = address.find(','); comma != std::string::npos) {
    const std::string extra = address.substr(comma + 1);
    address.resize(comma);
    if (!extra.starts_with("name=")) return std::nullopt;
    settings.name = extra.substr(5);
    if (!ValidName(settings.name)) return std::nullopt;
  }
  // The last colon, because an IPv6 host has colons of its own; the brackets around such a host
  // are removed below.
  const auto colon = address.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  settings.host = address.substr(0, colon);
  if (settings.host.size() > 2 && settings.host.front() == '[' && settings.host.back() == ']')
    settings.host = settings.host.substr(1, settings.host.size() - 2);
  bool ok = false;
  settings.port = static_cast<int>(ParseInt(address.substr(colon + 1), 0, &ok));
  if (!ok || settings.port <= 0 || settings.port > 65535 || settings.host.empty()) return std::nullopt;
  return settings;
}

TcpPluginBackend::TcpPluginBackend(Settings settings)
    : settings_(std::move(settings)), wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), advertisedName_(settings_.name) {
  if (wakeFd_ < 0) Log::Error(std::string("Robot link over TCP: no wake-up descriptor: ") + std::strerror(errno));
  // Started last, since Run uses wakeFd_ and the settings at once.
  thread_ = std::thread([this] { Run(); });
}

TcpPluginBackend::~TcpPluginBackend() {
  Shutdown();
  if (wakeFd_ >= 0) ::close(wakeFd_);  // only here: calls after Shutdown still signal it
}

std::string TcpPluginBackend::Identifier() const {
  return "tcp:" + settings_.host + ":" + std::to_string(settings_.port);
}

void TcpPluginBackend::Wake() const {
  const std::uint64_t one = 1;
  // An eventfd adds up its writes, so a signal sent before the thread reaches poll is not lost,
  // and several merge into one wake-up.
  if (wakeFd_ >= 0) [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof(one));
}

void TcpPluginBackend::Queue(Request request) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  Wake();
}

void TcpPluginBackend::setCallback(PluginCallback* callback) {
  std::lock_guard lock(mutex_);
  callback_ = callback;
}

void TcpPluginBackend::startScan() {
  {
    std::lock_guard lock(mutex_);
    scanning_ = true;
  }
  Wake();
}

void TcpPluginBackend::stopScan() {
  std::lock_guard lock(mutex_);
  // Needs no wake-up: a trial that succeeds later checks this flag again before reporting.
  scanning_ = false;
}

void TcpPluginBackend::connectDevice(const std::string& identifier) { Queue({Op::Connect, identifier, {}, 0}); }

void TcpPluginBackend::disconnectDevice() { Queue({Op::Disconnect, {}, {}, 0}); }

int TcpPluginBackend::transmitData(const std::int8_t* data, int length) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  int counter;
  {
    std::lock_guard lock(mutex_);
    // Numbered and queued under one lock, so counters follow the queue's order. The bytes are
    // copied, so the caller's buffer is free on return; a negative length queues an empty frame.
    counter = counter_++;
    requests_.push_back({Op::Transmit, {}, std::vector<std::uint8_t>(bytes, bytes + std::max(length, 0)), counter});
  }
  Wake();
  return counter;
}

std::vector<std::uint8_t> TcpPluginBackend::compressAudio(const std::vector<float>& samples) {
  return CompressRecordedAudio(samples);
}

void TcpPluginBackend::connectToWiFi(const std::string& ssid) { settings_.wifiSsid = ssid; }

void TcpPluginBackend::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  // The join is what guarantees that no callback follows. It must not be reached from a callback,
  // which runs on the very thread waited for; a second call finds nothing to join.
  if (thread_.joinable()) thread_.join();
}

// ---- The backend's thread ----------------------------------------------------------------------

void TcpPluginBackend::Connected(PluginCallback* cb) {
  if (!cb) return;
  cb->onConnectionStateChanged(2);
  cb->onServicesDiscovered();
  cb->onCharacteristicsDiscovered();
}

void TcpPluginBackend::FailConnect(PluginCallback* cb) {
  connecting_.Close();
  Log::Warning("Robot link over TCP: cannot connect to " + Identifier());
  if (cb) cb->onConnectionStateChanged(0);
}

void TcpPluginBackend::Lost(PluginCallback* cb) {
  socket_.CloseGracefully();
  if (cb) cb->onConnectionStateChanged(0);
}

void TcpPluginBackend::Handle(Request& request, PluginCallback* cb) {
  switch (request.op) {
    case Op::Connect:
      probe_.Close();
      socket_.CloseGracefully();
      if (cb) cb->onConnectionStateChanged(1);
      // Run hands over a request only when no connection is under way, so connecting_ is still
      // invalid for a foreign identifier, which then fails with states 1 and 0.
      if (request.identifier == Identifier()) connecting_ = TcpSocket::ConnectStart(settings_.host, settings_.port);
      if (!connecting_.Valid()) return FailConnect(cb);
      connectDeadline_ = RealTime::SinceStartup() + settings_.connectTimeoutSeconds;
      return;
    case Op::Disconnect:
      // Without a link nothing is reported; for a connection cut short, Run has already reported
      // 0.
      if (socket_.Valid()) Lost(cb);
      return;
    case Op::Transmit: {
      // Like the Bluetooth plug-in, a frame without a link is dropped but still reported.
      const auto& bytes = request.bytes;
      if (socket_.Valid()) {
        if (!socket_.SendAll(bytes.data(), bytes.size())) {
          Lost(cb);
        } else if (bytes.size() > 2 && bytes[0] == kRenameCommand && bytes[1] == bytes.size() - 2) {
          // 06 03 'B' 'o' 'b' has 5 bytes and a length byte of 3, so "Bob" is taken over. The size
          // test above keeps the subtraction from wrapping and the name from being empty.
          advertisedName_.assign(bytes.begin() + 2, bytes.end());
        }
      }
      if (cb) cb->onDataTransmitted(request.counter);
      return;
    }
  }
}

void TcpPluginBackend::Receive(PluginCallback* cb) {
  auto bytes = socket_.Receive(0);
  // No value means the link has ended, while an empty result leaves it up.
  if (!bytes) Lost(cb);
  else if (!bytes->empty() && cb) cb->onDataReceived(bytes->data(), static_cast<int>(bytes->size()));
}

void TcpPluginBackend::Advertise(PluginCallback* cb) {
  {
    std::lock_guard lock(mutex_);
    if (!scanning_) return;  // stopped while the trial was under way
  }
  // The lock is released by now, so the callback may call stopScan, which takes it.
  if (cb) cb->onDeviceDiscovered(Identifier(), "ZW_" + advertisedName_, -50);
}

void TcpPluginBackend::StartProbe() {
  // Counted from the start of the trial, so this time also serves as the trial's own time limit.
  nextProbe_ = RealTime::SinceStartup() + settings_.advertisingPeriodSeconds;
  probe_ = TcpSocket::ConnectStart(settings_.host, settings_.port);
}

void TcpPluginBackend::FinishProbe(PluginCallback* cb) {
  const bool accepted = probe_.ConnectError() == 0;
  probe_.CloseGracefully();  // nothing was sent: the robot's program sees a connection that ends
  if (accepted) Advertise(cb);
}

void TcpPluginBackend::Run() {
  for (;;) {
    bool scanning;
    PluginCallback* cb;
    {
      std::lock_guard lock(mutex_);
      // Checked before the requests are taken over, so those still queued at shutdown are dropped.
      if (stop_) break;
      // Added behind requests that an earlier turn held back, which keeps the order of the calls.
      for (auto& r : requests_) work_.push_back(std::move(r));
      requests_.clear();
      scanning = scanning_;
      cb = callback_;
    }
    // A connection under way holds back the later requests, so frames keep their order behind it;
    // only a disconnect among them ends it at once.
    while (!work_.empty()) {
      if (connecting_.Valid()) {
        if (std::none_of(work_.begin(), work_.end(), [](const Request& r) { return r.op == Op::Disconnect; })) break;
        // With connect, frame and disconnect queued together, the connect reports 1, this reports
        // 0, the frame is dropped but reported, and the disconnect finds no link.
        connecting_.Close();
        if (cb) cb->onConnectionStateChanged(0);
      }
      Request request = std::move(work_.front());
      work_.pop_front();
      Handle(request, cb);
    }

    double now = RealTime::SinceStartup();
    const bool idle = !socket_.Valid() && !connecting_.Valid();
    if (!scanning || !idle) probe_.Close();
    else if (!probe_.Valid() && now >= nextProbe_) StartProbe();

    // One wait for whatever comes first: a queued call, the robot's bytes, a connection settled,
    // or the time of the next trial.
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {-1, 0, 0}};
    std::optional<double> wait;  // none: until woken
    if (connecting_.Valid()) {
      fds[1] = {connecting_.Descriptor(), POLLOUT, 0};
      wait = connectDeadline_ - now;
    } else if (socket_.Valid()) {
      fds[1] = {socket_.Descriptor(), POLLIN, 0};
    } else if (scanning) {
      if (probe_.Valid()) fds[1] = {probe_.Descriptor(), POLLOUT, 0};
      wait = nextProbe_ - now;
    }
    if (wakeFd_ < 0) wait = std::min(wait.value_or(0.01), 0.01);  // nothing wakes the poll: look again soon
    if (::poll(fds, 2, PollMilliseconds(wait)) < 0 && errno != EINTR)
      Log::Warning(std::string("Robot link over TCP: poll failed: ") + std::strerror(errno));
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      // Reading sets the eventfd back to zero; otherwise every later poll would return at once.
      [[maybe_unused]] auto n = ::read(wakeFd_, &count, sizeof(count));
    }

    // Taken again because the poll may have slept up to the deadline compared here.
    now = RealTime::SinceStartup();
    // Errors and hang-ups count too; for a connection, ConnectError then tells success from
    // failure.
    const bool settled = fds[1].revents != 0;
    if (connecting_.Valid()) {
      if (settled && connecting_.ConnectError() == 0) {
        socket_ = std::move(connecting_);
        Connected(cb);
      } else if (settled || now >= connectDeadline_) {
        FailConnect(cb);
      }
    } else if (socket_.Valid()) {
      if (settled) Receive(cb);
    } else if (probe_.Valid()) {
      if (settled) FinishProbe(cb);
      else if (now >= nextProbe_) probe_.Close();  // not settled within a period: try afresh
    }
  }
  // The thread closes its own sockets on the way out, without a state report.
  socket_.CloseGracefully();
  connecting_.Close();
  probe_.Close();
}

}  // namespace engine
