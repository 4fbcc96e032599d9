#pragma once
// Zukiworks::User::ZukiAnalytics : engine::Component. Records usage events as small binary records,
// keeps them in a queue that survives restarts ("Analytics.dat" in the data folder) and uploads them
// one at a time to "/api/event" of the account service.
//
// A record: [event number][the low 48 bits of UTC milliseconds, big-endian][Server::SessionID's 16
// bytes in text order][payload]. Every caller first checks Instance() and does nothing without it.
// The queue file is rewritten whole (atomically) at the end of every frame that changed the queue,
// on focus loss and when the recorder goes (at quit).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "account/AnalyticsQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Zukiworks::User {

enum class AnalyticsEvent : std::uint8_t {
  SystemVersion = 1,
  Build = 2,
  ProjectCreate = 3,
  ProjectExit = 4,
  ProjectPlay = 5,
  ProjectStop = 6,
  ProjectDelete = 7,
  ProjectUpload = 8,
  ModulesInProject = 9,
  FocusLost = 10,
  FocusGained = 11,
  AppStart = 12,
  ProjectEnter = 13,
  CubeConnect = 14,
  FirmwareUpdateBegin = 15,
  FirmwareUpdateCompleted = 16,
  FirmwareUpdateFailed = 17,
  HelpEnter = 18,
  HelpExit = 19,
};

struct ZukiAnalyticsDef {
  std::string productName = "RoboKit";  // the app build's name, for the app type of AppStart
};

class ZukiAnalytics : public engine::Component {
public:
  enum class HelpType : std::uint8_t { MainMenu = 1, Charging = 2, FirmwareUpdate = 3, Project = 4 };

  using Def = ZukiAnalyticsDef;
  explicit ZukiAnalytics(Def def = {}) : def_(std::move(def)) {}

  // The running recorder, or null before Start (and after it was destroyed).
  static ZukiAnalytics* Instance() { return instance_.Get(); }
  // Makes the recorder on a persistent object named "ZukiAnalytics" when there is none: loads the
  // queue file, starts the uploader, listens to the robot link and records AppStart.
  static ZukiAnalytics& Start(Def def = {});

  // The event methods; each records one event and starts the uploader unless the event is
  // FocusLost or AppStart.
  void FirmwareVersionChanged(const std::string& version);
  void ZukiConfigurationChanged(const std::vector<std::uint8_t>& config);
  void ProjectCreate(const engine::Guid& id);
  void ProjectExit(const engine::Guid& id);
  void ProjectPlay(const engine::Guid& id);
  void ProjectStop(const engine::Guid& id);
  void ProjectDelete(const engine::Guid& id);
  void ProjectUpload(const engine::Guid& id);
  void ProjectEnter(const engine::Guid& id);
  // The modules the program uses, as configuration bytes; also logged.
  void ModulesInProject(const engine::Guid& id, const std::vector<std::uint8_t>& config);
  void AppStart();
  // Records CubeConnect for state 2 (connected) only.
  void ConnectionStateChanged(int state);
  void SystemCubeConnect();
  void SystemFirmwareUpdateBegin();
  void SystemFirmwareUpdateCompleted();
  void SystemFirmwareUpdateFailed();
  void HelpEnter(HelpType type, const engine::Guid& id);
  void HelpExit(HelpType type, const engine::Guid& id);
  // Accepted from the screens ("workspace", "connection", ...); records nothing.
  void ScreenChanged(const std::string& name) { (void)name; }

  // The whole record of one event at `utcMilliseconds` in `session`.
  static Record MakeRecord(AnalyticsEvent event, std::int64_t utcMilliseconds, const engine::Guid& session,
                           std::span<const std::uint8_t> payload);
  // Configuration bytes padded with zeros to 16 (longer ones whole).
  static std::vector<std::uint8_t> Padded(const std::vector<std::uint8_t>& config);
  static std::uint8_t AppType(const std::string& productName);
  static bool StartsUploader(AnalyticsEvent event);
  // "0A-FF-..." (upper-case pairs joined by "-").
  static std::string Hex(std::span<const std::uint8_t> bytes);
  // What the log says of an uploaded record: its event number and size, never its bytes (the
  // upload's body stays out of the log).
  static std::string Describe(std::span<const std::uint8_t> record);

  // The queue file: data folder + "/Analytics.dat".
  static std::string Path();
  void LoadCommands();
  // Writes the queue file (a deferred write when the app defers them: Storage::WriteFileSoon); false
  // when it could not be written (logged by the storage).
  bool SaveCommands();

  const AnalyticsQueue& commands() const { return commands_; }
  bool sending() const { return sending_; }

protected:
  // Awake: as Start says; OnDestroy: the queue file is written, the link's events are left.
  void Awake() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

private:
  void Add(AnalyticsEvent event, std::span<const std::uint8_t> payload);
  void AddWithId(AnalyticsEvent event, const engine::Guid& id, std::span<const std::uint8_t> before = {});
  void StartUploader();
  engine::Routine Upload();

  Def def_;
  AnalyticsQueue commands_;
  bool sending_ = false;
  bool dirty_ = false;
  engine::Subscription connection_, configuration_, firmware_;
  static inline engine::Ref<ZukiAnalytics> instance_;
};

}  // namespace Zukiworks::User
