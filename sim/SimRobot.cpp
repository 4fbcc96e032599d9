// SimRobot: the link side (advertising, connecting, transmitting), the timeline, the deliveries
// to the app and the faults a test can inject.
#include "sim/SimRobot.h"

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/plugin/AudioCompression.h"

namespace sim {

// The parameter is moved into config_ first, so the later initialisers must read config_, which
// has to stay declared before the members that copy from it.
SimRobot::SimRobot(SimConfig config, Clock clock)
    : config_(std::move(config)),
      clock_(clock),
      clockStart_(engine::RealTime::SinceStartup()),
      modules_(config_.modules),
      version_(config_.VersionText()),
      name_(config_.name),
      loudness_(config_.loudness),
      batteryCapacity_(config_.batteryCapacity),
      batteryMode_(config_.batteryMode),
      userSounds_(config_.userSounds),
      irCodes_(config_.irCodes),
      outdated_(config_.outdatedModules),
      failing_(config_.failingModules),
      phoneNetwork_(config_.phoneNetwork) {
  // Started in the body, when every member exists, because ThreadMain uses the mutex, the
  // scheduler and the queues at once.
  if (clock_ == Clock::RealTime) thread_ = std::thread([this] { ThreadMain(); });
}

SimRobot::~SimRobot() { Shutdown(); }

// Also run by the destructor, so it may run twice; joinable() skips the second join. With the
// real-time clock it must not be called from a callback, as the robot's thread would then try to
// join itself.
void SimRobot::Shutdown() {
  {
    // Setting the flag under the lock keeps it from slipping in between ThreadMain's test of stop_
    // and its wait, where the notification would be lost.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  endpoint_.Stop();  // outside the lock: an upload in progress takes it
}

// ---- Timeline ----------------------------------------------------------------------------------

double SimRobot::ClockNow() const {
  return clock_ == Clock::RealTime ? engine::RealTime::SinceStartup() - clockStart_ : scheduler_.Now();
}

// Work scheduled from a call of the app counts from the present moment.
void SimRobot::Sync() {
  // In real time the scheduler's clock stands still between runs. If it last stood at 5.0 and the
  // app calls at 8.0 with a delay of 0.1, the work is due at 8.1 only because the clock is moved
  // up first.
  if (clock_ == Clock::RealTime) scheduler_.Advance(ClockNow());
}

void SimRobot::Wake() {
  if (clock_ == Clock::RealTime) wake_.notify_all();
}

double SimRobot::Now() const {
  std::lock_guard lock(mutex_);
  return clock_ == Clock::RealTime ? ClockNow() : scheduler_.Now();
}

// Now() releases the mutex before Pump takes it; the mutex isn't recursive, so the two can't share
// one lock.
void SimRobot::Step(double seconds) { Pump(Now() + seconds); }

double SimRobot::NextDue() const {
  std::lock_guard lock(mutex_);
  // Calls such as SendRaw fill the outbox without scheduling anything, so the scheduler alone
  // wouldn't show that a delivery is waiting.
  if (!pendingFrames_.empty() || !outbox_.empty()) return ClockNow();
  return scheduler_.NextTime();
}

// Runs the work due up to `time`, then hands the resulting batch to the app with mutex_ released,
// so a callback may call transmitData and the like. It still holds deliverMutex_, so a callback
// must not call setCallback or Step, which would wait for that same lock.
void SimRobot::Pump(double time) {
  std::vector<Delivered> out;
  engine::PluginCallback* callback;
  std::unique_lock lock(mutex_);
  scheduler_.RunUntil(time);
  FlushFrames();
  // Leaves an empty outbox behind: whatever the callbacks of this batch cause is queued for a
  // later Pump instead of growing the list being walked.
  out.swap(outbox_);
  callback = callback_;
  // Take the delivery lock before letting go of the model, so batches reach the app in order.
  std::lock_guard deliver(deliverMutex_);
  lock.unlock();
  if (callback)
    for (auto& d : out) d(*callback);
}

void SimRobot::ThreadMain() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const double now = ClockNow();
    if (scheduler_.NextTime() <= now || !pendingFrames_.empty() || !outbox_.empty()) {
      // Pump takes the mutex itself. After it the loop starts over, because stop_ or the queues
      // may have changed while the lock was free.
      lock.unlock();
      Pump(now);
      lock.lock();
      continue;
    }
    // Asleep until the next scheduled moment: every call that gives the robot work wakes it, so
    // an idle robot costs its process no wake-ups.
    const double next = scheduler_.NextTime();
    // With nothing scheduled the next time is infinite, which can't be converted into a clock
    // duration, hence the plain wait. An early wake-up does no harm, as the loop tests everything
    // again.
    if (std::isfinite(next)) wake_.wait_for(lock, std::chrono::duration<double>(next - now));
    else wake_.wait(lock);
  }
}

// Only queues: the app is called later, from Pump. Callers hold mutex_ and wake the robot's thread
// where needed.
void SimRobot::Callback(Delivered delivered) { outbox_.push_back(std::move(delivered)); }

// A frame is the command, one length byte and the body: 0x30 with body [0] becomes 30 01 00. The
// body must fit in 255 bytes. The link is tested when the frame is due, so a reply scheduled
// before a link loss is dropped if the link is still closed then.
void SimRobot::Emit(std::uint8_t command, const Bytes& body) {
  if (!connected_) return;
  Bytes frame{command, static_cast<std::uint8_t>(body.size())};
  frame.insert(frame.end(), body.begin(), body.end());
  pendingFrames_.push_back(std::move(frame));
}

void SimRobot::Reply(std::uint8_t command, const Bytes& body, double delay) {
  // A negative delay selects the configured minimum. The body is captured by copy because the
  // caller's bytes may be gone when the reply is due.
  scheduler_.At(delay < 0 ? config_.minimumDelay : delay, [this, command, body] { Emit(command, body); });
}

// Cuts the frames of this moment into deliveries as the delivery mode says.
void SimRobot::FlushFrames() {
  if (pendingFrames_.empty()) return;
  auto deliver = [this](Bytes bytes) {
    // The closure owns the bytes, so the pointer passed to the app is valid during that call and
    // no longer.
    Callback([bytes = std::move(bytes)](engine::PluginCallback& cb) {
      cb.onDataReceived(bytes.data(), static_cast<int>(bytes.size()));
    });
  };
  // The last piece takes what is left: a frame of 45 bytes in pieces of 20 gives 20, 20 and 5.
  auto pieces = [&](const Bytes& frame, std::size_t size) {
    for (std::size_t at = 0; at < frame.size(); at += size)
      deliver(Bytes(frame.begin() + static_cast<long>(at),
                    frame.begin() + static_cast<long>(std::min(frame.size(), at + size))));
  };
  if (config_.delivery == Delivery::Merged) {
    Bytes all;
    for (const auto& f : pendingFrames_) all.insert(all.end(), f.begin(), f.end());
    deliver(std::move(all));
  } else {
    for (const auto& f : pendingFrames_) {
      switch (config_.delivery) {
        case Delivery::Bytes1: pieces(f, 1); break;
        case Delivery::Segments20: pieces(f, 20); break;
        // Rounding up keeps it to two pieces: 5 bytes split as 3 and 2, whereas rounding down
        // would give 2, 2 and 1.
        case Delivery::SplitInTwo: pieces(f, (f.size() + 1) / 2); break;
        default: deliver(f); break;
      }
    }
  }
  pendingFrames_.clear();
}

// ---- Link --------------------------------------------------------------------------------------

void SimRobot::setCallback(engine::PluginCallback* callback) {
  {
    std::lock_guard lock(mutex_);
    callback_ = callback;
  }
  // A batch that took the old callback holds the delivery lock until it is done: wait for it.
  std::lock_guard deliver(deliverMutex_);
}

// Each advertisement schedules the next one. The pending tick is cleared first, or
// ScheduleAdvertising would take it as still waiting and the chain would end. Returning early ends
// the chain on purpose; startScan or the re-advertising after a closed link starts it again.
void SimRobot::Advertise() {
  advertiseTick_.reset();
  if (!scanning_ || connected_ || !advertising_) return;
  const std::string id = config_.identifier, name = "ZW_" + name_;
  const int rssi = config_.rssi;
  Callback([id, name, rssi](engine::PluginCallback& cb) { cb.onDeviceDiscovered(id, name, rssi); });
  if (config_.advertiseOthers) {
    Callback([](engine::PluginCallback& cb) {
      cb.onDeviceDiscovered("other-0001", std::string("Headphones"), -70);
      cb.onDeviceDiscovered("other-0002", std::nullopt, -80);
    });
  }
  ScheduleAdvertising(config_.advertisingPeriod);
}

void SimRobot::ScheduleAdvertising(double delay) {
  // At most one tick is pending, so a second startScan doesn't double the advertising rate.
  if (advertiseTick_) return;
  advertiseTick_ = scheduler_.At(delay, [this] { Advertise(); });
}

void SimRobot::startScan() {
  std::lock_guard lock(mutex_);
  Sync();
  scanning_ = true;
  ScheduleAdvertising(0);
  Wake();
}

void SimRobot::stopScan() {
  std::lock_guard lock(mutex_);
  scanning_ = false;
  if (advertiseTick_) scheduler_.Cancel(*advertiseTick_);
  advertiseTick_.reset();
}

// Plays a connection as timed steps: state 1 after one step, state 2 after two, services after
// three, ready after four. A failing attempt reports state 1 and then 0; with a step of 0.1 and
// connectFailAfter of 2 these come at 0.1 and 2.1 seconds. Whether it fails is settled now, not
// when the steps run.
void SimRobot::connectDevice(const std::string& identifier) {
  std::lock_guard lock(mutex_);
  Sync();
  auto state = [this](int s) { Callback([s](engine::PluginCallback& cb) { cb.onConnectionStateChanged(s); }); };
  const double step = config_.connectStep;
  const bool fails = identifier != config_.identifier || !advertising_ || failConnects_ > 0;
  // An attempt to reach some other identifier fails anyway and doesn't use up one of the failures
  // set by FailConnects.
  if (failConnects_ > 0 && identifier == config_.identifier) --failConnects_;
  scheduler_.At(step, [state] { state(1); });
  if (fails) {
    scheduler_.At(step + config_.connectFailAfter, [state] { state(0); });
  } else {
    scheduler_.At(2 * step, [this, state] {
      connected_ = true;
      ready_ = false;
      fromApp_.clear();
      state(2);
    });
    // The link may have dropped since the previous step, so this step and the next test it again
    // when they run.
    scheduler_.At(3 * step, [this] {
      if (connected_) Callback([](engine::PluginCallback& cb) { cb.onServicesDiscovered(); });
    });
    scheduler_.At(4 * step, [this] {
      if (connected_ && !neverReady_) BecomeReady();
    });
  }
  Wake();
}

// Marks the point from which frames of the app are accepted. Both ways of opening a link end here,
// by connectDevice and by OpenLink.
void SimRobot::BecomeReady() {
  ready_ = true;
  framesSinceReady_ = 0;
  ScheduleMeteo();
  Callback([](engine::PluginCallback& cb) { cb.onCharacteristicsDiscovered(); });
}

// Opening and closing take the frames' own road (the transmit delay, ties in call order), so the
// frames a transport handed over before its end still arrive on the open link.
void SimRobot::OpenLink() {
  std::lock_guard lock(mutex_);
  Sync();
  // Skips the connection states and services, and doesn't look at neverReady_.
  scheduler_.At(config_.transmitDelay, [this] {
    connected_ = true;
    fromApp_.clear();
    BecomeReady();
  });
  Wake();
}

void SimRobot::CloseLink() {
  std::lock_guard lock(mutex_);
  Sync();
  scheduler_.At(config_.transmitDelay, [this] { CloseLinkLocked(false, 0); });
  Wake();
}

// Whenever the link closes the robot stops its motors, drops actions and triggers unanswered and
// forgets a half-received frame.
void SimRobot::CloseLinkLocked(bool reportState, double readvertiseAfter) {
  // Remembered before the flag is cleared, so that state 0 is reported only for a link that was
  // open.
  const bool was = connected_;
  connected_ = false;
  ready_ = false;
  fromApp_.clear();
  file_.reset();
  // A tick left running would carry on into the next connection, where BecomeReady schedules its
  // own.
  if (meteoTick_) scheduler_.Cancel(*meteoTick_);
  meteoTick_.reset();
  timeAsked_ = false;
  if (timeCheck_) scheduler_.Cancel(*timeCheck_);
  timeCheck_.reset();
  DropActions(true);
  // Frames not yet cut into deliveries are lost with the link; callbacks already in the outbox are
  // still delivered.
  pendingFrames_.clear();
  if (reportState && was) Callback([](engine::PluginCallback& cb) { cb.onConnectionStateChanged(0); });
  if (readvertiseAfter < 0) {
    advertising_ = false;
  } else {
    advertising_ = false;
    // After DropLink(1.0) the robot can't be reached for one second. A negative time schedules
    // nothing here, so advertising stays off.
    scheduler_.At(readvertiseAfter, [this] {
      advertising_ = true;
      ScheduleAdvertising(0);
    });
  }
}

void SimRobot::disconnectDevice() {
  std::lock_guard lock(mutex_);
  Sync();
  scheduler_.At(config_.connectStep, [this] {
    const bool was = connected_;
    CloseLinkLocked(false, 0);
    // The plug-in reports the closed link even though the app has set 0 itself.
    if (was) Callback([](engine::PluginCallback& cb) { cb.onConnectionStateChanged(0); });
  });
  Wake();
}

// Acts at once, unlike CloseLink. Frames still within their transmit delay then arrive on a closed
// link and are recorded as errors.
void SimRobot::DropLink(double readvertiseAfter) {
  std::lock_guard lock(mutex_);
  Sync();
  CloseLinkLocked(true, readvertiseAfter);
  Wake();
}

// Returns the transmission's number at once, counting from 0; onDataTransmitted later reports the
// same number. The bytes are copied, so the caller may reuse its buffer after the call.
int SimRobot::transmitData(const std::int8_t* data, int length) {
  std::lock_guard lock(mutex_);
  Sync();
  const int counter = transmitCounter_++;
  Bytes bytes(reinterpret_cast<const std::uint8_t*>(data), reinterpret_cast<const std::uint8_t*>(data) + length);
  // With transmitDropEvery_ at 3, the reports for counters 2, 5 and 8 are left out. Dropping takes
  // precedence over duplicating.
  const bool dropReport = transmitDropEvery_ > 0 && (counter + 1) % transmitDropEvery_ == 0;
  const int reports = dropReport ? 0 : transmitDuplicate_ ? 2 : 1;
  for (int i = 0; i < reports; ++i)
    scheduler_.At(config_.transmitDelay + transmitExtra_,
                  [this, counter] { Callback([counter](engine::PluginCallback& cb) { cb.onDataTransmitted(counter); }); });
  // The frame arrives whatever happens to its report, and the extra delay applies to the report
  // alone. Without that delay the report was scheduled first for the same moment, so it precedes
  // the robot's answers.
  scheduler_.At(config_.transmitDelay, [this, bytes = std::move(bytes)] {
    // Judged on arrival, so a frame sent shortly before the link becomes ready can still be
    // accepted. An empty transmission is recorded as command 0.
    if (!connected_ || !ready_) {
      const std::uint8_t command = bytes.empty() ? 0 : bytes[0];
      Record(command, {}, "frame sent while not connected and ready", true);
      return;
    }
    ArriveFromApp(bytes);
  });
  Wake();
  return counter;
}

void SimRobot::enableLongMessage() {
  std::lock_guard lock(mutex_);
  ++longMessageCalls_;
}

std::string SimRobot::getWiFiSSID() {
  std::lock_guard lock(mutex_);
  return phoneNetwork_;
}

std::vector<std::uint8_t> SimRobot::compressAudio(const std::vector<float>& samples) {
  return engine::CompressRecordedAudio(samples);
}

void SimRobot::connectToWiFi(const std::string& ssid) {
  std::lock_guard lock(mutex_);
  phoneNetwork_ = ssid;
  MaybeOpenEndpoint();
}

// The user picks the robot's access point in the phone's settings a moment later.
void SimRobot::openWiFiSettings() {
  std::lock_guard lock(mutex_);
  Sync();
  // Tested now and again after the delay, because the access point may close before the phone
  // joins it.
  if (accessPoint_.empty()) return;
  scheduler_.At(config_.phoneJoinDelay, [this] {
    if (accessPoint_.empty()) return;
    phoneNetwork_ = accessPoint_;
    MaybeOpenEndpoint();
  });
  Wake();
}

float SimRobot::getScreenScale() { return config_.screenScale; }

// ---- Inspection --------------------------------------------------------------------------------

std::vector<Finding> SimRobot::Findings() const {
  std::lock_guard lock(mutex_);
  return findings_;
}

int SimRobot::ErrorCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // Warnings are findings too but don't count here.
  for (const auto& f : findings_) n += f.error ? 1 : 0;
  return n;
}

std::vector<ReceivedFrame> SimRobot::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

bool SimRobot::Connected() const {
  std::lock_guard lock(mutex_);
  return connected_;
}

bool SimRobot::Advertising() const {
  std::lock_guard lock(mutex_);
  return advertising_;
}

bool SimRobot::Ready() const {
  std::lock_guard lock(mutex_);
  return ready_;
}

int SimRobot::LongMessageCalls() const {
  std::lock_guard lock(mutex_);
  return longMessageCalls_;
}

std::size_t SimRobot::OutstandingActions() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

std::size_t SimRobot::ArmedTriggers() const {
  std::lock_guard lock(mutex_);
  return triggers_.size();
}

std::map<std::string, Bytes> SimRobot::StoredFiles() const {
  std::lock_guard lock(mutex_);
  return files_;
}

std::uint8_t SimRobot::UserSounds() const {
  std::lock_guard lock(mutex_);
  return userSounds_;
}

std::string SimRobot::Name() const {
  std::lock_guard lock(mutex_);
  return name_;
}

std::pair<int, int> SimRobot::Battery() const {
  std::lock_guard lock(mutex_);
  return {batteryCapacity_, batteryMode_};
}

std::optional<std::pair<std::int64_t, int>> SimRobot::LastTime() const {
  std::lock_guard lock(mutex_);
  return lastTime_;
}

int SimRobot::WiFiStatus() const {
  std::lock_guard lock(mutex_);
  return wifiStatus_;
}

// ---- Faults and robot events -------------------------------------------------------------------

void SimRobot::SetDelivery(Delivery delivery) {
  std::lock_guard lock(mutex_);
  config_.delivery = delivery;
}

void SimRobot::SendRaw(const Bytes& bytes) {
  std::lock_guard lock(mutex_);
  Sync();
  // Goes straight to the outbox, past Emit and FlushFrames: neither the link state nor the
  // delivery mode affects it.
  Callback([bytes](engine::PluginCallback& cb) { cb.onDataReceived(bytes.data(), static_cast<int>(bytes.size())); });
  Wake();
}

void SimRobot::SendEmptyDelivery() {
  std::lock_guard lock(mutex_);
  Callback([](engine::PluginCallback& cb) {
    cb.onDataReceived(nullptr, 0);
    const std::uint8_t none = 0;
    cb.onDataReceived(&none, 0);
  });
  Wake();
}

// Replaces all three settings together, so a call with 0 seconds and the defaults restores one
// undelayed report per transmission. Reports already scheduled stay as they are.
void SimRobot::SetTransmitReports(double extraSeconds, int dropEvery, bool duplicate) {
  std::lock_guard lock(mutex_);
  transmitExtra_ = extraSeconds;
  transmitDropEvery_ = dropEvery;
  transmitDuplicate_ = duplicate;
}

void SimRobot::FailConnects(int count) {
  std::lock_guard lock(mutex_);
  failConnects_ = count;
}

void SimRobot::NeverReady(bool never) {
  std::lock_guard lock(mutex_);
  neverReady_ = never;
}

void SimRobot::Silence(std::uint8_t command) {
  std::lock_guard lock(mutex_);
  silenced_.insert(command);
}

void SimRobot::SetModules(std::uint64_t mask) {
  std::lock_guard lock(mutex_);
  Sync();
  // An unchanged mask sends no report. Otherwise the new mask must be stored first, because the
  // body is built right here and not when the reply goes out.
  if (mask == modules_) return;
  modules_ = mask;
  Reply(0x01, ConfigBody());
  Wake();
}

void SimRobot::SetVersion(const std::string& version) {
  std::lock_guard lock(mutex_);
  Sync();
  version_ = version;
  Reply(0x07, Bytes(version.begin(), version.end()));
  Wake();
}

void SimRobot::PressStop() {
  std::lock_guard lock(mutex_);
  Sync();
  // Running actions and armed triggers go before the stop is reported, so they can't answer after
  // it.
  DropActions(true);
  run_ = 0;
  Reply(0x30, {0});
  Wake();
}

void SimRobot::SendCurrentState(std::uint8_t state) {
  std::lock_guard lock(mutex_);
  Sync();
  Reply(0x31, {state});
  Wake();
}

void SimRobot::SetBattery(int capacity, int mode) {
  std::lock_guard lock(mutex_);
  Sync();
  // Compared with the old capacity, hence before the assignment. Going from 25 to 20 sends the
  // alert, going on to 15 doesn't, and it is armed again once the capacity has been above 20.
  const bool alert = capacity <= 20 && batteryCapacity_ > 20;
  batteryCapacity_ = capacity;
  batteryMode_ = mode;
  Reply(0x10, {static_cast<std::uint8_t>(capacity), static_cast<std::uint8_t>(mode)});
  if (alert) Reply(0x11, {});
  Wake();
}

void SimRobot::SetPowerSource(int mode) {
  if (mode < 1 || mode > 3) return;
  // The capacity is passed back unchanged, so it can't cross the threshold and no 0x11 follows.
  // Both calls take the mutex themselves, so it must not be held here.
  SetBattery(BatteryCapacity(), mode);
}

int SimRobot::BatteryCapacity() const {
  std::lock_guard lock(mutex_);
  return batteryCapacity_;
}

int SimRobot::BatteryMode() const {
  std::lock_guard lock(mutex_);
  return batteryMode_;
}

}  // namespace sim
