#pragma once
// SimRobot: a simulated main block behind the robot plug-in interface. It advertises, connects,
// takes the app's frames, checks each against the protocol (findings a test can assert on) and
// answers as a main block would: reports, echoes, action responses after a plausible duration,
// triggers that fire when its simulated sensors meet their condition.
//
// Clocks: RealTime runs its own thread and calls back from it, like the device's plug-in.
// Stepped advances only in Step(seconds), calling back on the stepping thread (any one thread).
// Either way callbacks come one at a time, in order, never inside a call from the app.
//
// Sections of the implementation: SimRobot.cpp (link, timeline, deliveries, faults),
// SimCommands.cpp (answers per command), SimActions.cpp (actions and triggers).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/plugin/PluginBackend.h"
#include "sim/SimConfig.h"
#include "sim/SimProtocol.h"
#include "sim/SimScheduler.h"
#include "sim/SimUpdateEndpoint.h"

namespace sim {

using Bytes = std::vector<std::uint8_t>;

// One check that a received frame failed.
struct Finding {
  double time = 0;
  std::uint8_t command = 0;
  Bytes body;
  std::string rule;
  bool error = true;  // false: a warning
};

// A frame the robot received (the bodies of 0x41 and 0x46 are kept as their length only).
struct ReceivedFrame {
  double time = 0;
  std::uint8_t command = 0;
  Bytes body;
};

class SimRobot : public engine::PluginBackend {
public:
  enum class Clock { RealTime, Stepped };

  explicit SimRobot(SimConfig config = {}, Clock clock = Clock::RealTime);
  ~SimRobot() override;
  SimRobot(const SimRobot&) = delete;
  SimRobot& operator=(const SimRobot&) = delete;

  // ---- The plug-in interface -----------------------------------------------------------------
  void setCallback(engine::PluginCallback* callback) override;
  void startScan() override;
  void stopScan() override;
  void connectDevice(const std::string& identifier) override;
  void disconnectDevice() override;
  int transmitData(const std::int8_t* data, int length) override;
  void enableLongMessage() override;
  std::string getWiFiSSID() override;
  std::vector<std::uint8_t> compressAudio(const std::vector<float>& samples) override;
  void connectToWiFi(const std::string& ssid) override;
  void openWiFiSettings() override;
  float getScreenScale() override;
  void Shutdown() override;

  // ---- Clock ---------------------------------------------------------------------------------
  // Stepped mode: advances the robot's clock, running and delivering everything due.
  void Step(double seconds);
  double Now() const;
  // The robot's time of its next scheduled work (infinity when none): a stepped robot at rest
  // has nothing to do before it.
  double NextDue() const;

  // ---- A transport that carries the link itself (the loopback TCP server) --------------------
  // The link is open and ready without connect steps; CloseLink is a link loss. Both take effect
  // after the transmit delay, in order with the frames given before them.
  void OpenLink();
  void CloseLink();

  // Its set-up as made (what the robot changes since is read through the calls below).
  const SimConfig& config() const { return config_; }

  // ---- What the robot saw --------------------------------------------------------------------
  std::vector<Finding> Findings() const;
  int ErrorCount() const;
  std::vector<ReceivedFrame> Received() const;
  bool Connected() const;
  bool Ready() const;
  // False while the robot cannot be reached: after a link loss until it advertises again (for an
  // install, its whole time), or for good after DropLink(-1).
  bool Advertising() const;
  int LongMessageCalls() const;
  std::size_t OutstandingActions() const;
  std::size_t ArmedTriggers() const;
  std::map<std::string, Bytes> StoredFiles() const;
  std::uint8_t UserSounds() const;
  std::string Name() const;
  std::pair<int, int> Battery() const;  // capacity 0-100, mode 1 battery, 2 charging, 3 external
  std::optional<std::pair<std::int64_t, int>> LastTime() const;  // seconds, offset half hours
  int WiFiStatus() const;
  // The firmware update: the robot's access point name while it is open (empty otherwise), the
  // endpoint's port, and how many images were installed.
  std::string AccessPoint() const;
  int UpdatePort() const;
  int Installs() const;

  // ---- Test actions: the world around the robot ----------------------------------------------
  void SetDistance(int index, int cm);
  void SetLight(int index, int raw);
  void SetSoundLevel(int index, int db);
  void SetMotion(int index, bool moving);
  void SetLine(int index, bool left, bool center, bool right);
  void PressButton(int index);
  void ReleaseButton(int index);
  // 0 put down, 1 picked up, 2 movement.
  void Accelerometer(int index, int event);
  // Plugs or unplugs modules: the robot reports the new configuration when connected.
  void SetModules(std::uint64_t mask);
  void SetVersion(const std::string& version);  // reported from the next 0x07 on (and at once)
  void PressStop();                             // "stop pressed on the robot": 0x30 [0]
  void SendCurrentState(std::uint8_t state);
  void SetBattery(int capacity, int mode);      // reports 0x10; 0x11 once when falling to 20 or below
  // Plugs the charger or external power in, or runs on battery (mode 1, 2 or 3; others are
  // ignored), keeping the capacity; reports 0x10 like SetBattery.
  void SetPowerSource(int mode);
  int BatteryCapacity() const;
  int BatteryMode() const;

  // ---- Faults ----------------------------------------------------------------------------------
  void SetDelivery(Delivery delivery);
  // Bytes sent to the app as they are, in one delivery (short, long or unknown frames, bursts).
  void SendRaw(const Bytes& bytes);
  void SendEmptyDelivery();  // a null delivery, then an empty one
  void FailConnects(int count);
  void NeverReady(bool never);
  // The link drops: state 0; advertising again after `readvertiseAfter` seconds (negative: never).
  void DropLink(double readvertiseAfter = 1.0);
  // The robot stops answering `command` (a request or an action).
  void Silence(std::uint8_t command);
  // The phone joins the robot's open access point at once.
  void JoinAccessPoint();
  // Transmit reports: delayed by `extraSeconds`, or every `dropEvery`-th dropped, or each reported twice.
  void SetTransmitReports(double extraSeconds, int dropEvery = 0, bool duplicate = false);

private:
  struct Action {
    std::uint8_t command = 0;
    int display = -1;  // display index for 0x54, 0x58, 0x59
    std::optional<SimScheduler::Id> answer;  // none: endless
  };
  struct Trigger {
    std::uint8_t command = 0;
    int index = 0;
    int condition = 0;
    int value = 0;
    int clicks = 0;
  };
  struct Sensors {
    int light = 785, sound = 30, distance = 100, motion = 0;
    bool pressed = false;
    double pressedAt = 0;
    bool line[3] = {false, false, false};
    bool putDown = false, pickedUp = false, moving = false;
  };
  struct Segments {  // a text sent in 0x45 or 0x46 pieces
    Bytes bytes;
    bool complete = false;
    void Clear() { bytes.clear(); complete = false; }
  };
  struct OpenFile {
    std::string name;
    std::uint32_t length = 0;
    Bytes bytes;
  };

  using Delivered = std::function<void(engine::PluginCallback&)>;

  // Timeline and deliveries (mutex_ held unless noted).
  double ClockNow() const;
  void Sync();
  void Wake();
  void Pump(double time);  // mutex_ not held: runs due work, then delivers in order
  void ThreadMain();
  void Callback(Delivered delivered);
  void Emit(std::uint8_t command, const Bytes& body);
  void Reply(std::uint8_t command, const Bytes& body, double delay = -1);
  void FlushFrames();
  void Advertise();
  void ScheduleAdvertising(double delay);
  void CloseLinkLocked(bool reportState, double readvertiseAfter);
  void BecomeReady();

  // Frames from the app (SimCommands.cpp).
  void ArriveFromApp(const Bytes& bytes);
  void HandleFrame(std::uint8_t command, const Bytes& body);
  void Act(std::uint8_t command, const Bytes& body);
  bool CheckSequence(std::uint8_t command, const Bytes& body);
  void CheckValues(std::uint8_t command, const Bytes& body);
  void CheckIndex(std::uint8_t command, Kind kind, int index);
  void Warn(std::uint8_t command, const Bytes& body, const std::string& rule);
  void Error(std::uint8_t command, const Bytes& body, const std::string& rule);
  void Record(std::uint8_t command, const Bytes& body, const std::string& rule, bool error);
  void SensorReply(std::uint8_t command, int index);
  Bytes ConfigBody() const;
  void TakeSegment(std::uint8_t command, const Bytes& body, Segments& segments);
  void MaybeJoinWiFi();
  void ReportWiFi(int status, double delay);
  void ReceiveFileChunk(const Bytes& body);
  void FirmwareUpdate(const Bytes& body);
  void Download();
  void Install();
  void MaybeOpenEndpoint();
  int Upload(const std::string& image);
  void StartModuleUpdate(std::uint8_t address, std::uint8_t type);
  void ReportOutdatedModules();
  void ScheduleMeteo();
  int BitOfAddress(std::uint8_t address) const;

  // Actions and triggers (SimActions.cpp).
  void StartAction(std::uint8_t id, std::uint8_t command, std::optional<double> seconds, int display = -1);
  void DropActions(bool triggersToo);
  void DropDisplayActions(int display);
  void StartTimedAction(std::uint8_t command, const Bytes& body);
  void Arm(std::uint8_t command, const Bytes& body);
  void EvaluateTriggers();
  bool Holds(const Trigger& trigger) const;
  void Fire(std::uint8_t id);
  void ButtonEvent(int index, bool pressed);
  double SpeedFactor(int speed) const;
  void ChangeWorld(const std::function<void()>& change);
  Sensors& SensorsAt(int index);

  SimConfig config_;
  const Clock clock_;
  const double clockStart_;

  mutable std::mutex mutex_;
  std::mutex deliverMutex_;  // one delivery batch at a time, in order
  std::condition_variable wake_;
  std::thread thread_;
  bool stop_ = false;
  engine::PluginCallback* callback_ = nullptr;

  SimScheduler scheduler_;
  std::vector<Delivered> outbox_;
  std::vector<Bytes> pendingFrames_;  // frames of the current moment, not yet cut into deliveries

  // Link.
  bool scanning_ = false;
  bool advertising_ = true;
  std::optional<SimScheduler::Id> advertiseTick_;
  bool connected_ = false;
  bool ready_ = false;
  int failConnects_ = 0;
  bool neverReady_ = false;
  int transmitCounter_ = 0;
  int longMessageCalls_ = 0;
  int framesSinceReady_ = 0;
  Bytes fromApp_;  // a half-received frame of the app
  std::set<std::uint8_t> silenced_;
  double transmitExtra_ = 0;
  int transmitDropEvery_ = 0;
  bool transmitDuplicate_ = false;

  // Model.
  std::uint64_t modules_;
  std::string version_;
  std::string name_;
  int loudness_;
  int batteryCapacity_, batteryMode_;
  std::uint8_t userSounds_;
  std::uint8_t irCodes_;
  std::uint8_t application_ = 1;
  std::uint64_t outdated_, failing_;  // module firmware, by mask bit
  std::optional<SimScheduler::Id> meteoTick_;
  enum class Update { Idle, WaitingForWiFi, Downloading, Downloaded, AccessPoint, Installing };
  Update update_ = Update::Idle;
  bool usbMounted_ = false, usbCopied_ = false;
  std::string accessPoint_;
  int installs_ = 0;
  SimUpdateEndpoint endpoint_;  // started on the robot's lock, stopped only at shutdown
  std::uint8_t run_ = 0;
  std::map<int, Sensors> sensors_;
  std::map<std::uint8_t, Action> actions_;
  std::map<std::uint8_t, Trigger> triggers_;
  std::optional<Bytes> matrixTextStart_;  // an 0xA7 waiting for its 0xA8
  int customTextNext_ = 0;
  int tuneNext_ = 0;
  int customTuneBeats_ = 0;
  std::set<int> customImages_, customFrames_;
  std::optional<OpenFile> file_;
  std::map<std::string, Bytes> files_;
  std::optional<std::pair<std::int64_t, int>> lastTime_;
  bool timeAsked_ = false;                   // the unprompted 0x05 goes out once per link
  std::optional<SimScheduler::Id> timeCheck_;  // pending while the app's answer is due
  bool wifiManager_ = false;
  Segments ssid_, password_;
  int wifiStatus_ = 1;
  std::string phoneNetwork_;

  std::vector<Finding> findings_;
  std::vector<ReceivedFrame> received_;
};

}  // namespace sim
