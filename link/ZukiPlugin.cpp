#include "link/ZukiPlugin.h"

#include "link/Extensions.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "engine/core/StaticState.h"


namespace {

// What the main thread was last told of one advertising device, and how often it was heard.
struct Heard {
  std::string name;
  int signal = 0;          // the level of its strength
  bool told = false;       // raised since the scan began (or since a list let its row go)
  std::uint64_t times = 0;  // adverts heard, raised or not
};

struct PluginState {
  std::mutex mutex;  // guards names, heard and lastDevice: discovery writes them on the plug-in's thread
  std::map<std::string, std::string> names;
  std::map<std::string, Heard> heard;
  int (*signalLevel)(int rssi) = nullptr;
  std::optional<std::string> lastDevice;
  engine::PluginBackend* backend = nullptr;  // set on the main thread before any callback
  ZukiPlugin::PluginCallback proxy;
};

PluginState& State() {
  static PluginState state;
  return state;
}

engine::PluginBackend* Backend() { return State().backend; }

// Queues a step that raises `event` with the handlers of the moment it runs.
template <class Event, class... Args>
void QueueRaise(Event& event, Args... args) {
  if (!event.HasSubscribers()) return;
  MainThreadRunner::AddCommand([&event, args...] { Extensions::SafeInvoke(event, args...); });
}

constexpr std::string_view kRobotPrefix = "ZW_";

}  // namespace

std::string ZukiPlugin::LastDevice() {
  std::lock_guard lock(State().mutex);
  return State().lastDevice.value_or("");
}

std::string ZukiPlugin::LastName() {
  PluginState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.lastDevice) return "Zuki";
  auto it = s.names.find(*s.lastDevice);
  return it == s.names.end() ? "Zuki" : it->second;
}

void ZukiPlugin::SetLastName(const std::string& name) {
  PluginState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.lastDevice) s.names[*s.lastDevice] = name;
}

void ZukiPlugin::Install(engine::PluginBackend* backend) {
  PluginState& s = State();
  s.backend = backend;
  if (backend) backend->setCallback(&s.proxy);
}

void ZukiPlugin::Shutdown() {
  PluginState& s = State();
  if (s.backend) {
    s.backend->Shutdown();
    s.backend->setCallback(nullptr);
  }
  s.backend = nullptr;
  MainThreadRunner::Clear();
}

void ZukiPlugin::Reset() {
  Shutdown();
  PluginState& s = State();
  std::lock_guard lock(s.mutex);
  s.names.clear();
  s.heard.clear();
  s.signalLevel = nullptr;
  s.lastDevice.reset();
  connectionState = StateDisconnected;
  linkReady = false;
}

namespace {
// A new scan tells the main thread of every device again: whoever started it listens afresh.
void TellAgain() {
  PluginState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& [id, heard] : s.heard) heard.told = false;
}
}  // namespace

void ZukiPlugin::StartScan() {
  TellAgain();
  if (auto* b = Backend()) b->startScan();
}

void ZukiPlugin::StopScan() {
  TellAgain();
  if (auto* b = Backend()) b->stopScan();
}

void ZukiPlugin::SetSignalLevels(int (*level)(int rssi)) {
  std::lock_guard lock(State().mutex);
  State().signalLevel = level;
}

std::uint64_t ZukiPlugin::TimesHeard(const std::string& identifier) {
  PluginState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.heard.find(identifier);
  return it == s.heard.end() ? 0 : it->second.times;
}

void ZukiPlugin::TellNextAdvert(const std::string& identifier) {
  PluginState& s = State();
  std::lock_guard lock(s.mutex);
  if (auto it = s.heard.find(identifier); it != s.heard.end()) it->second.told = false;
}

void ZukiPlugin::ConnectDevice(const std::string& identifier) {
  {
    std::lock_guard lock(State().mutex);
    State().lastDevice = identifier;
  }
  if (auto* b = Backend()) b->connectDevice(identifier);
}

void ZukiPlugin::DisconnectDevice(bool notify) {
  if (auto* b = Backend()) b->disconnectDevice();
  connectionState = StateDisconnected;
  linkReady = false;
  ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
  if (notify) Extensions::SafeInvoke(ConnectionStateChangedEvent, StateDisconnected);
}

int ZukiPlugin::TransmitData(const std::vector<std::uint8_t>& data) {
  auto* b = Backend();
  if (!b) return -1;
  // The plug-in takes signed bytes of the same bits.
  return b->transmitData(reinterpret_cast<const std::int8_t*>(data.data()), static_cast<int>(data.size()));
}

void ZukiPlugin::EnableLongMessage() {
  if (auto* b = Backend()) b->enableLongMessage();
}

std::string ZukiPlugin::GetWiFiSSID() {
  auto* b = Backend();
  return b ? b->getWiFiSSID() : std::string();
}

void ZukiPlugin::OpenWiFiSettings() {
  if (auto* b = Backend()) b->openWiFiSettings();
}

std::vector<std::uint8_t> ZukiPlugin::CompressAudio(const std::vector<float>& input) {
  auto* b = Backend();
  return b ? b->compressAudio(input) : std::vector<std::uint8_t>();
}

float ZukiPlugin::GetScreenScale() {
  auto* b = Backend();
  return b ? b->getScreenScale() : 1.0f;
}

void ZukiPlugin::ConnectToWiFi(const std::string& ssid) {
  if (auto* b = Backend()) b->connectToWiFi(ssid);
}

engine::Routine ZukiPlugin::ImitateConnection() {
  onConnectionStateChanged(StateConnected);
  onServicesDiscovered();
  co_await engine::NextFrame();
}

// ---- Handlers (plug-in thread) -----------------------------------------------------------------

void ZukiPlugin::onDeviceDiscovered(const std::string& identifier, const std::optional<std::string>& name,
                                    int rssi) {
  // A device without a name is kept as an empty name.
  const std::string advertised = name.value_or("");
  {
    PluginState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.names.contains(identifier)) {
      std::string shown = advertised;
      if (shown.starts_with(kRobotPrefix)) shown.erase(0, kRobotPrefix.size());
      s.names.emplace(identifier, std::move(shown));
    }
    // A robot advertises a few times a second: an advert that says what the main thread was last
    // told is only counted, so the window sleeps on while nothing it shows would change.
    Heard& heard = s.heard[identifier];
    ++heard.times;
    if (s.signalLevel) {
      const int signal = s.signalLevel(rssi);
      if (heard.told && heard.name == advertised && heard.signal == signal) return;
      if (!DeviceDiscoveredEvent.HasSubscribers()) return;
      heard = {.name = advertised, .signal = signal, .told = true, .times = heard.times};
    }
  }
  QueueRaise(DeviceDiscoveredEvent, identifier, advertised, rssi);
}

void ZukiPlugin::onServicesDiscovered() { QueueRaise(ServicesDiscoveredEvent); }
void ZukiPlugin::onCharacteristicsDiscovered() {
  linkReady = connectionState.load() == StateConnected;
  QueueRaise(CharacteristicsDiscoveredEvent);
}

void ZukiPlugin::onConnectionStateChanged(int state) {
  const int previous = connectionState.exchange(state);
  // Ready again only once the new link's characteristics are found.
  if (state != StateConnected || previous != StateConnected) linkReady = false;
  // A new connection or a lost one: a half frame of the old link must not corrupt the next.
  if (state != StateConnected || previous != StateConnected)
    ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
  QueueRaise(ConnectionStateChangedEvent, state);
}

void ZukiPlugin::onDataReceived(const std::uint8_t* data, int size) {
  if (data == nullptr || size <= 0) return;
  ZukiInterface::ReceiveData(data, size, ZukiInterface::Source::Bluetooth);
  if (DataReceivedEvent.HasSubscribers()) QueueRaise(DataReceivedEvent, std::vector<std::uint8_t>(data, data + size), size);
}

void ZukiPlugin::onDataTransmitted(int counter) { QueueRaise(DataTransmittedEvent, counter); }

namespace {
const engine::StaticState::Registrar kRegistered("link.plugin", [] { ZukiPlugin::Reset(); });
}  // namespace
