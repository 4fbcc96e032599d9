#include "engine/plugin/TcpPluginBackend.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/plugin/AudioCompression.h"

namespace engine {

TcpPluginBackend::TcpPluginBackend(Settings settings) : settings_(std::move(settings)) {
  thread_ = std::thread([this] { Run(); });
}

TcpPluginBackend::~TcpPluginBackend() { Shutdown(); }

std::string TcpPluginBackend::Identifier() const {
  return "tcp:" + settings_.host + ":" + std::to_string(settings_.port);
}

void TcpPluginBackend::setCallback(PluginCallback* callback) {
  std::lock_guard lock(mutex_);
  callback_ = callback;
}

void TcpPluginBackend::startScan() {
  std::lock_guard lock(mutex_);
  scanning_ = true;
  wake_.notify_all();
}

void TcpPluginBackend::stopScan() {
  std::lock_guard lock(mutex_);
  scanning_ = false;
}

void TcpPluginBackend::connectDevice(const std::string& identifier) {
  std::lock_guard lock(mutex_);
  requests_.push_back({Op::Connect, identifier, {}, 0});
  wake_.notify_all();
}

void TcpPluginBackend::disconnectDevice() {
  std::lock_guard lock(mutex_);
  requests_.push_back({Op::Disconnect, {}, {}, 0});
  wake_.notify_all();
}

int TcpPluginBackend::transmitData(const std::int8_t* data, int length) {
  std::lock_guard lock(mutex_);
  const int counter = counter_++;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  requests_.push_back({Op::Transmit, {}, std::vector<std::uint8_t>(bytes, bytes + length), counter});
  wake_.notify_all();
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
    wake_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

void TcpPluginBackend::Lost(PluginCallback* cb) {
  socket_.Close();
  if (cb) cb->onConnectionStateChanged(0);
}

void TcpPluginBackend::Handle(Request& request, PluginCallback* cb) {
  switch (request.op) {
    case Op::Connect: {
      if (cb) cb->onConnectionStateChanged(1);
      if (request.identifier == Identifier()) socket_ = TcpSocket::Connect(settings_.host, settings_.port);
      if (!socket_.Valid()) {
        Log::Warning("Robot link over TCP: cannot connect to " + Identifier());
        if (cb) cb->onConnectionStateChanged(0);
        return;
      }
      if (cb) {
        cb->onConnectionStateChanged(2);
        cb->onServicesDiscovered();
        cb->onCharacteristicsDiscovered();
      }
      return;
    }
    case Op::Disconnect:
      if (socket_.Valid()) Lost(cb);
      return;
    case Op::Transmit:
      // Like the Bluetooth plug-in, a frame without a link is dropped but still reported.
      if (socket_.Valid() && !socket_.SendAll(request.bytes.data(), request.bytes.size())) Lost(cb);
      if (cb) cb->onDataTransmitted(request.counter);
      return;
  }
}

void TcpPluginBackend::Run() {
  double nextAdvert = 0;
  for (;;) {
    std::deque<Request> requests;
    bool scanning;
    PluginCallback* cb;
    {
      std::unique_lock lock(mutex_);
      if (requests_.empty() && !stop_ && !socket_.Valid()) {
        const double wait = scanning_ ? std::max(0.0, nextAdvert - RealTime::SinceStartup()) : 0.1;
        wake_.wait_for(lock, std::chrono::duration<double>(wait));
      }
      if (stop_) break;
      requests.swap(requests_);
      scanning = scanning_;
      cb = callback_;
    }
    for (auto& r : requests) Handle(r, cb);
    const double now = RealTime::SinceStartup();
    if (scanning && !socket_.Valid() && now >= nextAdvert) {
      if (cb) cb->onDeviceDiscovered(Identifier(), "ZW_" + settings_.name, -50);
      nextAdvert = now + settings_.advertisingPeriodSeconds;
    }
    if (socket_.Valid()) {
      auto bytes = socket_.Receive(0.002);
      if (!bytes) Lost(cb);
      else if (!bytes->empty() && cb) cb->onDataReceived(bytes->data(), static_cast<int>(bytes->size()));
    }
  }
  socket_.Close();
}

}  // namespace engine
