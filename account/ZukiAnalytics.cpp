/*
 * Records usage events in a queue that survives restarts and sends them to the service one at a
 * time. Each event method ends in Add, which builds a record, appends it and marks the queue
 * dirty; LateUpdate then writes the queue to disk. Upload takes records from the front and removes
 * each one only after the service has answered, so a network failure leaves it queued. The flag
 * sending_ keeps a second upload from running beside the first.
 */
#include "account/ZukiAnalytics.h"

#include <optional>
#include <utility>

#include "account/Server.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace Zukiworks::User {

ZukiAnalytics& ZukiAnalytics::Start(Def def) {
  // When a component is already running it is returned as it is, and the def passed in is ignored.
  if (auto* running = Instance(); running && !running->IsDestroying()) return *running;
  auto* object = engine::GameObject::Create("ZukiAnalytics");
  engine::DontDestroyOnLoad(object);
  return *object->AddComponent<ZukiAnalytics>(std::move(def));
}

void ZukiAnalytics::Awake() {
  instance_ = ref<ZukiAnalytics>();
  // The stored queue has to be loaded before anything is added, or the next save would replace the
  // file without the older records. It also puts those records ahead of this run's AppStart.
  LoadCommands();
  StartUploader();
  connection_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int state) { ConnectionStateChanged(state); });
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const ZukiInterface::Bytes& c) { ZukiConfigurationChanged(c); });
  firmware_ = ZukiInterface::FirmwareVersionEvent.Subscribe([this](const std::string& v) { FirmwareVersionChanged(v); });
  AppStart();
}

void ZukiAnalytics::OnDestroy() {
  connection_.Reset();
  configuration_.Reset();
  firmware_.Reset();
  if (dirty_) SaveCommands();
}

void ZukiAnalytics::LateUpdate() {
  // Saving here gathers the changes of a frame into one write, however many events were added.
  if (dirty_) SaveCommands();
}

void ZukiAnalytics::OnApplicationFocus(bool focused) {
  if (focused) {
    Add(AnalyticsEvent::FocusGained, {});
  } else {
    Add(AnalyticsEvent::FocusLost, {});
    // Written at once instead of waiting for LateUpdate, since an app that has lost focus may not
    // get another frame soon.
    SaveCommands();
  }
}

std::string ZukiAnalytics::Path() { return engine::Storage::DataFile("/Analytics.dat"); }

void ZukiAnalytics::LoadCommands() {
  const auto bytes = engine::Storage::ReadBytes(Path());
  if (!bytes) return;
  // Load gives the number of records read, while ReadableBytes gives the length in bytes of the
  // undamaged beginning. If that is shorter than the file, the tail could not be read.
  const std::size_t read = commands_.Load(*bytes);
  // A damaged queue keeps its whole records; the rest is kept aside before the next save replaces it.
  if (const std::size_t whole = AnalyticsQueue::ReadableBytes(*bytes); whole < bytes->size()) {
    engine::Log::Error("Analytics: " + Path() + " is damaged after " + std::to_string(read) + " records (byte " +
                       std::to_string(whole) + " of " + std::to_string(bytes->size()) + "); the rest is dropped");
    engine::Storage::KeepAside(Path());
  }
}

bool ZukiAnalytics::SaveCommands() {
  dirty_ = false;
  const std::vector<std::uint8_t> bytes = commands_.Serialize();
  return engine::Storage::WriteFileSoon(Path(), std::string(bytes.begin(), bytes.end()));
}

Record ZukiAnalytics::MakeRecord(AnalyticsEvent event, std::int64_t utcMilliseconds, const engine::Guid& session,
                                 std::span<const std::uint8_t> payload) {
  Record record;
  // The fixed part is 23 bytes: 1 for the event, 6 for the time and 16 for the session id. The
  // payload follows with no length of its own.
  record.reserve(23 + payload.size());
  record.push_back(static_cast<std::uint8_t>(event));
  const auto time = static_cast<std::uint64_t>(utcMilliseconds);
  // Writes the low 48 bits of the time, highest byte first. A time of 1000 ms, 0x3E8, becomes 00
  // 00 00 00 03 E8.
  for (int shift = 40; shift >= 0; shift -= 8) record.push_back(static_cast<std::uint8_t>(time >> shift));
  record.insert(record.end(), session.bytes.begin(), session.bytes.end());
  record.insert(record.end(), payload.begin(), payload.end());
  return record;
}

std::vector<std::uint8_t> ZukiAnalytics::Padded(const std::vector<std::uint8_t>& config) {
  std::vector<std::uint8_t> out = config;
  // Only short lists change: 3 bytes grow to 16 with zeros at the end, while 20 bytes stay 20.
  if (out.size() < 16) out.resize(16, 0);
  return out;
}

std::uint8_t ZukiAnalytics::AppType(const std::string& productName) {
  // The name must match exactly, including case; any other product is reported as 0.
  if (productName == "Zuki Pilot") return 1;
  if (productName == "Zuki Logic") return 2;
  if (productName == "Zuki Stacks") return 3;
  return 0;
}

bool ZukiAnalytics::StartsUploader(AnalyticsEvent event) {
  // These two events only join the queue. They are sent when an upload is already running or when
  // a later event starts one.
  return event != AnalyticsEvent::FocusLost && event != AnalyticsEvent::AppStart;
}

std::string ZukiAnalytics::Hex(std::span<const std::uint8_t> bytes) { return engine::HexJoin(bytes); }
std::string ZukiAnalytics::Describe(std::span<const std::uint8_t> record) {
  const std::string event = record.empty() ? "?" : std::to_string(record[0]);
  return "of event " + event + " (" + std::to_string(record.size()) + " bytes)";
}

void ZukiAnalytics::Add(AnalyticsEvent event, std::span<const std::uint8_t> payload) {
  // A record the queue refuses is dropped before dirty_ is set, so it causes neither a save nor an
  // upload.
  if (!commands_.Append(MakeRecord(event, engine::WallClock::Now().utcMilliseconds, Server::SessionID(), payload))) {
    engine::Log::Warning("Analytics record of event " + std::to_string(static_cast<int>(event)) + " is too long; dropped");
    return;
  }
  dirty_ = true;
  if (StartsUploader(event)) StartUploader();
}

void ZukiAnalytics::AddWithId(AnalyticsEvent event, const engine::Guid& id, std::span<const std::uint8_t> before) {
  std::vector<std::uint8_t> payload(before.begin(), before.end());
  // The id goes after the leading bytes, so a help event carries its type in byte 0 and the id
  // from byte 1.
  payload.insert(payload.end(), id.bytes.begin(), id.bytes.end());
  Add(event, payload);
}

void ZukiAnalytics::FirmwareVersionChanged(const std::string& version) {
  Add(AnalyticsEvent::SystemVersion, std::span(reinterpret_cast<const std::uint8_t*>(version.data()), version.size()));
}
void ZukiAnalytics::ZukiConfigurationChanged(const std::vector<std::uint8_t>& config) { Add(AnalyticsEvent::Build, Padded(config)); }
void ZukiAnalytics::ProjectCreate(const engine::Guid& id) { AddWithId(AnalyticsEvent::ProjectCreate, id); }
void ZukiAnalytics::ProjectExit(const engine::Guid& id) { AddWithId(AnalyticsEvent::ProjectExit, id); }
void ZukiAnalytics::ProjectPlay(const engine::Guid& id) { AddWithId(AnalyticsEvent::ProjectPlay, id); }
void ZukiAnalytics::ProjectStop(const engine::Guid& id) { AddWithId(AnalyticsEvent::ProjectStop, id); }
void ZukiAnalytics::ProjectDelete(const engine::Guid& id) { AddWithId(AnalyticsEvent::ProjectDelete, id); }
void ZukiAnalytics::ProjectUpload(const engine::Guid& id) { AddWithId(AnalyticsEvent::ProjectUpload, id); }
void ZukiAnalytics::ProjectEnter(const engine::Guid& id) { AddWithId(AnalyticsEvent::ProjectEnter, id); }

void ZukiAnalytics::ModulesInProject(const engine::Guid& id, const std::vector<std::uint8_t>& config) {
  engine::Log::Info("ModulesInProject " + Hex(config));
  // Here the id comes first and the padded configuration after it, the reverse of what AddWithId
  // does with its extra bytes, so that helper cannot be used.
  std::vector<std::uint8_t> payload(id.bytes.begin(), id.bytes.end());
  const auto padded = Padded(config);
  payload.insert(payload.end(), padded.begin(), padded.end());
  Add(AnalyticsEvent::ModulesInProject, payload);
}

void ZukiAnalytics::AppStart() {
  const std::uint8_t payload[] = {AppType(def_.productName), 1};
  Add(AnalyticsEvent::AppStart, payload);
}

void ZukiAnalytics::ConnectionStateChanged(int state) {
  // Only state 2 is recorded; other connection states leave no trace in the queue.
  if (state == 2) SystemCubeConnect();
}
void ZukiAnalytics::SystemCubeConnect() { Add(AnalyticsEvent::CubeConnect, {}); }
void ZukiAnalytics::SystemFirmwareUpdateBegin() { Add(AnalyticsEvent::FirmwareUpdateBegin, {}); }
void ZukiAnalytics::SystemFirmwareUpdateCompleted() { Add(AnalyticsEvent::FirmwareUpdateCompleted, {}); }
void ZukiAnalytics::SystemFirmwareUpdateFailed() { Add(AnalyticsEvent::FirmwareUpdateFailed, {}); }

void ZukiAnalytics::HelpEnter(HelpType type, const engine::Guid& id) {
  const std::uint8_t before[] = {static_cast<std::uint8_t>(type)};
  AddWithId(AnalyticsEvent::HelpEnter, id, before);
}
void ZukiAnalytics::HelpExit(HelpType type, const engine::Guid& id) {
  const std::uint8_t before[] = {static_cast<std::uint8_t>(type)};
  AddWithId(AnalyticsEvent::HelpExit, id, before);
}

void ZukiAnalytics::StartUploader() {
  // A running upload checks the queue again after each record, so one added meanwhile is picked up
  // without a second routine.
  if (sending_) return;
  StartRoutine(Upload());
}

engine::Routine ZukiAnalytics::Upload() {
  sending_ = true;
  while (!commands_.empty()) {
    // A copy, because events can be appended to the queue while the request is awaited.
    const AnalyticsQueue::Entry entry = commands_.front();  // it stays queued until its outcome
    enum class Outcome { Network, Http, Done };
    // Network is the starting value, so the first callback only has to store its error text. The
    // outcome changes only when the service has answered.
    Outcome outcome = Outcome::Network;
    std::string error, text;
    std::int64_t status = 0;
    co_await Server::SendCommand(
        "/api/event", "application/octet-stream", std::nullopt, std::string(entry.bytes.begin(), entry.bytes.end()),
        [&](const std::string& e) { error = e; },
        [&](const std::string& e, std::int64_t code, const std::string& response) {
          outcome = Outcome::Http;
          error = e;
          status = code;
          text = response;
        },
        [&](const std::string&) { outcome = Outcome::Done; });
    // Leaves the record at the front and ends the loop instead of retrying at once. The next event
    // that starts the uploader tries the same record again.
    if (outcome == Outcome::Network) {
      engine::Log::Warning("Analytics network error: " + error);
      break;
    }
    if (outcome == Outcome::Done) {
      engine::Log::Info("Analytics command " + Describe(entry.bytes) + " is done!");
    } else {
      // Dropped, not retried: the service refused this record.
      engine::Log::Warning("Analytics error: " + error + " code: " + std::to_string(status));
      // At most 200 characters of the answer are logged, so a long error page does not flood the
      // log.
      engine::Log::Warning("text: " + text.substr(0, 200));
      engine::Log::Warning("command: " + Describe(entry.bytes));
    }
    // Done and refused records both leave the queue here. Removal goes by the entry's id, and the
    // queue is marked for saving only if something was removed.
    if (commands_.RemoveFront(entry.id)) dirty_ = true;
  }
  sending_ = false;
}

}  // namespace Zukiworks::User
