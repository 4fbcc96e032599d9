// SimRobot: the robot's answer to each frame of the app, and the checks every frame goes through.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "sim/SimRobot.h"

namespace sim {
namespace {

// The shifts fix the byte order whatever the host's own is: 785, which is 0x0311, becomes 11 03.
Bytes U16LE(int v) { return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)}; }
Bytes U32LE(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }
std::uint8_t B(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

// The direct-index commands and the kind of module their index names.
Kind KindOfIndex(std::uint8_t command, std::size_t& at) {
  // Byte 0 of the body holds the module index unless a case moves it: byte 8 for 0x52, byte 1 for
  // the commands from 0xA0 up and for 0x54, 0x58 and 0x59. CheckValues reads the index at this
  // position.
  at = 0;
  switch (command) {
    case 0x50: case 0x5B: return Kind::Motor;
    case 0x51: case 0x66: return Kind::Servo;
    case 0x53: return Kind::Led;
    case 0x52: at = 8; return Kind::Matrix;
    case 0x5A: return Kind::Display;
    case 0x80: return Kind::Light;
    case 0x81: return Kind::Sound;
    case 0x83: return Kind::Motion;
    case 0x84: return Kind::Ultrasonic;
    case 0x85: return Kind::Button;
    case 0x86: return Kind::Linetracker;
    case 0x87: case 0x89: return Kind::Accelerometer;
    case 0xA0: at = 1; return Kind::Motor;
    case 0xA1: at = 1; return Kind::Servo;
    case 0xA2: at = 1; return Kind::Led;
    case 0xA3: case 0xA7: at = 1; return Kind::Matrix;
    case 0x54: case 0x58: case 0x59: at = 1; return Kind::Display;
    case 0xB0: at = 1; return Kind::Ultrasonic;
    case 0xB1: at = 1; return Kind::Button;
    case 0xB2: at = 1; return Kind::Light;
    case 0xB3: at = 1; return Kind::Motion;
    case 0xB4: at = 1; return Kind::Sound;
    case 0xB5: at = 1; return Kind::Linetracker;
    case 0xB6: at = 1; return Kind::Accelerometer;
    default: return Kind::None;
  }
}

// The frames the app sends first once the link is ready.
constexpr std::uint8_t kHandshake[] = {0x20, 0x05, 0x07, 0x10, 0x01};

// Drops the oldest records once there are twice `kept`, so each record is moved about once.
template <class Record>
void KeepNewest(std::vector<Record>& records, std::size_t kept) {
  // With `kept` at 256 nothing is dropped until the 512th record arrives; then the oldest 256 go
  // in one erase. A `kept` of 0 turns trimming off.
  if (kept > 0 && records.size() >= 2 * kept) records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kept));
}

}  // namespace

// The body goes only into the finding; the log line carries the command and the rule. Callers
// still have to blank a body that holds a password, because findings can be read back.
void SimRobot::Record(std::uint8_t command, const Bytes& body, const std::string& rule, bool error) {
  findings_.push_back(Finding{scheduler_.Now(), command, body, rule, error});
  KeepNewest(findings_, config_.keptRecords);
  engine::Log::Warning(std::string("Simulated robot ") + (error ? "error" : "warning") + ": command " +
                       engine::HexNumber(command) + ": " + rule);
}
void SimRobot::Warn(std::uint8_t command, const Bytes& body, const std::string& rule) { Record(command, body, rule, false); }
void SimRobot::Error(std::uint8_t command, const Bytes& body, const std::string& rule) { Record(command, body, rule, true); }

// Bytes may arrive cut at any point, so they collect in fromApp_ until a whole
// [command][length][body] is there. After 20 01 01 07 one frame is handled and the 07 waits for
// its length byte. The body is copied before the erase, and the erase comes before HandleFrame, so
// the buffer already starts at the next frame while this one is handled.
void SimRobot::ArriveFromApp(const Bytes& bytes) {
  fromApp_.insert(fromApp_.end(), bytes.begin(), bytes.end());
  while (fromApp_.size() >= 2 && fromApp_.size() >= 2u + fromApp_[1]) {
    const std::uint8_t command = fromApp_[0];
    Bytes body(fromApp_.begin() + 2, fromApp_.begin() + 2 + fromApp_[1]);
    fromApp_.erase(fromApp_.begin(), fromApp_.begin() + 2 + fromApp_[1]);
    HandleFrame(command, body);
  }
}

void SimRobot::HandleFrame(std::uint8_t command, const Bytes& body) {
  const bool hidden = command == 0x41 || command == 0x46;  // passwords: lengths only
  // For the two password commands the record keeps one byte, the body's length, in place of the
  // body. Findings made in this method get `shown`, which is empty for them.
  received_.push_back(ReceivedFrame{scheduler_.Now(), command, hidden ? Bytes{B(static_cast<int>(body.size()))} : body});
  KeepNewest(received_, config_.keptRecords);
  const Bytes shown = hidden ? Bytes{} : body;

  // The position moves on even after a mismatch, so a single frame left out makes the following
  // ones warn too, until five have been counted. A mismatch is only a warning: the frame still
  // goes through the other checks and is carried out.
  if (framesSinceReady_ < 5) {
    const std::uint8_t expected = kHandshake[framesSinceReady_];
    if (command != expected || (command == 0x20 && (body.size() != 1 || body[0] != 1)))
      Warn(command, shown, "handshake frame " + std::to_string(framesSinceReady_ + 1) + " should be " +
                               engine::HexNumber(expected));
    ++framesSinceReady_;
  }
  // The two header bytes count towards the limit, so a body of 18 bytes still passes and one of 19
  // makes a frame of 21. Without strictLongMessages the long frame is reported but still handled.
  if (config_.generation == 1 && longMessageCalls_ == 0 && body.size() + 2 > 20) {
    if (config_.strictLongMessages) {
      Error(command, shown, "frame over 20 bytes before the long-message switch");
      return;
    }
    Warn(command, shown, "frame over 20 bytes before the long-message switch");
  }
  if (!KnownCommand(command)) {
    Error(command, shown, "unknown command");
    return;
  }
  // This has to come before the sequence check and Act: both read fixed positions such as body[5]
  // of 0xA7 without looking at the size.
  if (auto problem = BodyLengthProblem(command, body)) {
    Error(command, shown, *problem);
    return;
  }
  // A broken sequence stops the frame here, while the value checks after it only warn and let Act
  // run.
  if (!CheckSequence(command, body)) return;
  CheckValues(command, body);
  Act(command, body);
}

bool SimRobot::CheckSequence(std::uint8_t command, const Bytes& body) {
  auto fail = [&](const std::string& rule) {
    // This method gets the real body, not HandleFrame's blanked copy, so a password segment has to
    // be left out of the finding again.
    Error(command, command == 0x46 ? Bytes{} : body, rule);
    return false;
  };
  // Any command but 0xA8 ends the wait for the rest of a matrix text, a second 0xA7 included. The
  // error is booked on the earlier 0xA7, and the current command is then judged on its own.
  if (matrixTextStart_ && command != 0xA8) {
    matrixTextStart_.reset();
    Error(0xA7, {}, "0xA7 with more than 11 text bytes not followed by 0xA8");
  }
  switch (command) {
    case 0x45:
    case 0x46: {
      // A zero may stand only as the last byte, where it ends the text; a segment without one must
      // be a full 17 bytes. A text of 20 characters thus comes as 17 bytes and then 3 plus the
      // zero, and one of exactly 17 needs a further segment holding just the zero.
      const auto zero = std::find(body.begin(), body.end(), std::uint8_t{0});
      if (zero != body.end() && zero + 1 != body.end()) return fail("0x00 inside a Wi-Fi text segment");
      if (zero == body.end() && body.size() != 17) return fail("Wi-Fi text segment shorter than 17 bytes without its end");
      return true;
    }
    case 0x47:
      // The new announcement wins: the half-received file is dropped with an error, but the check
      // passes so that Act opens the new one.
      if (file_) {
        Error(command, body, "file announced while another is open");
        file_.reset();
      }
      return true;
    case 0x48:
      if (!file_) return fail("file chunk outside an announced file");
      if (file_->bytes.size() + body.size() > file_->length) return fail("file chunk past the announced length");
      return true;
    case 0xA7:
      if (body[5] > 28) return fail("0xA7 text length above 28");
      return true;
    case 0xA8: {
      if (!matrixTextStart_) return fail("0xA8 without an 0xA7 before it");
      // The first 11 bytes of the text travel in 0xA7, so an announced length of 20 leaves 9 for
      // 0xA8.
      const std::size_t expected = std::min<std::size_t>((*matrixTextStart_)[5], 28) - 11;
      if (body.size() != expected) {
        // Cleared before failing, or the next command would report the same 0xA7 a second time as
        // not followed.
        matrixTextStart_.reset();
        return fail("0xA8 of " + std::to_string(body.size()) + " bytes, expected " + std::to_string(expected));
      }
      return true;
    }
    case 0x56:
      // Offset 0 starts a new text at any time. Otherwise the offset must be where the last 0x56
      // ended, which Act keeps as body[1] + body[2]: after offset 0 with a count of 10, the next
      // must be 10.
      if (body[1] != 0 && body[1] != customTextNext_) return fail("0x56 offset not continuous");
      return true;
    case 0x93:
      if (body[0] != 0 && body[0] != tuneNext_) return fail("0x93 note index not continuous");
      return true;
    case 0x54:
      if (body[2] == 255 && customFrames_.empty()) Warn(command, body, "custom animation played before its frames were loaded");
      return true;
    case 0x58:
      if (body[2] == 255 && customImages_.empty()) Warn(command, body, "custom image shown before it was loaded");
      return true;
    default: return true;
  }
}

void SimRobot::CheckIndex(std::uint8_t command, Kind kind, int index) {
  if (kind == Kind::None) return;
  // The range is tested first so that ModuleBit is asked only about slots the kind has. The second
  // warning is for a slot that exists but has no module plugged in; a slot without a mask bit
  // gives none.
  if (index >= ModuleSlots(kind)) {
    Warn(command, {}, "index " + std::to_string(index) + " outside the module's slots");
    return;
  }
  const int bit = ModuleBit(kind, index);
  if (bit >= 0 && !((modules_ >> bit) & 1)) Warn(command, {}, "module " + std::to_string(index) + " not present");
}

void SimRobot::CheckValues(std::uint8_t command, const Bytes& body) {
  std::size_t at = 0;
  const Kind kind = KindOfIndex(command, at);
  if (kind != Kind::None && at < body.size()) CheckIndex(command, kind, body[at]);
  switch (command) {
    case 0x03:
      if (body.size() == 2 && body[0] == 0 && body[1] == 1) Warn(command, body, "firmware update [0, 1]");
      break;
    case 0x12:
      if (body.size() == 2 && body[1] > 100) Warn(command, body, "loudness above 100");
      break;
    case 0x20:
      if (body[0] != 1 && body[0] != 2) Warn(command, body, "application mode not 1 or 2");
      break;
    case 0x30:
    case 0x43:
      if (body[0] > 1) Warn(command, body, "value not 0 or 1");
      break;
    case 0x05: {
      // The byte is signed: 0xE8 is -24 and 0x1C is 28, the two ends of the accepted range.
      const auto offset = static_cast<std::int8_t>(body[4]);
      if (offset < -24 || offset > 28) Warn(command, body, "time offset out of range");
      break;
    }
    default: break;
  }
}

Bytes SimRobot::ConfigBody() const {
  Bytes config;
  std::uint64_t mask = modules_;
  // Generation 1 reports only bits 0 to 17, so the third byte uses its two lowest bits at most.
  // The default modules, mask 0x943, go out as 43 09 00.
  if (config_.generation == 1) mask &= (1u << 18) - 1;  // the old three-byte layout only
  for (int i = 0; i < 8; ++i) config.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
  // A short configTail is filled up with zeros and a longer one is cut at 8 bytes. The whole is
  // built at 16 bytes first and then shortened, so a configured length above 16 has no effect.
  for (std::size_t i = 0; i < 8; ++i) config.push_back(i < config_.configTail.size() ? config_.configTail[i] : 0);
  int length = config_.configLength > 0 ? config_.configLength : (config_.generation == 1 ? 3 : 16);
  config.resize(static_cast<std::size_t>(std::min(length, 16)));
  return config;
}

SimRobot::Sensors& SimRobot::SensorsAt(int index) {
  // Entries are made on first use and keyed by the index alone: light sensor 0 and ultrasonic
  // sensor 0 share one entry and use different fields of it.
  auto it = sensors_.find(index);
  if (it == sensors_.end()) {
    Sensors s;
    s.light = config_.light;
    s.sound = config_.soundDb;
    s.distance = config_.distanceCm;
    it = sensors_.emplace(index, s).first;
  }
  return it->second;
}

void SimRobot::SensorReply(std::uint8_t command, int index) {
  Sensors& s = SensorsAt(index);
  const std::uint8_t i = B(index);
  Bytes body;
  // The module index closes each answer except that of 0x86, where it stands between the levels
  // and the on/off flags. A distance of 100 at index 2 goes out as 64 00 00 00 02.
  switch (command) {
    case 0x80: body = U16LE(s.light); body.push_back(i); break;
    case 0x81: body = {B(s.sound), i}; break;
    case 0x83: body = {B(s.motion), i}; break;
    case 0x84: body = U32LE(static_cast<std::uint32_t>(s.distance)); body.push_back(i); break;
    case 0x85: body = {B(s.pressed), i}; break;
    case 0x86:
      for (bool on : s.line) Append(body, U16LE(on ? 900 : 100));
      body.push_back(i);
      for (bool on : s.line) body.push_back(on);
      break;
    // With reversePickUp off, a lifted robot sends 0 in byte 1 and one that is not lifted sends 1;
    // with it on the two values swap.
    case 0x87:
      // The app reads "picked up" when byte 1 is not 1.
      body = {B(s.putDown), B(s.pickedUp != config_.reversePickUp ? 0 : 1), B(s.moving), i};
      break;
    case 0x89:
      // 981 goes out high byte first, 03 D5, unlike the little-endian light and ultrasonic values.
      body = {0, 0, 0, 0, B(981 >> 8), B(981), 0, 0, 0, 0, 0, 0, i};  // at rest: 9.81 on z
      break;
    default: return;
  }
  Reply(command, body);
}

void SimRobot::TakeSegment(std::uint8_t command, const Bytes& body, Segments& segments) {
  // A segment that comes after a finished text starts a new one instead of adding to it. The
  // closing zero is taken off, and each finished text tries the join, so name and password may
  // come in either order.
  if (segments.complete) segments.Clear();
  segments.bytes.insert(segments.bytes.end(), body.begin(), body.end());
  if (!body.empty() && body.back() == 0) {
    segments.bytes.pop_back();
    segments.complete = true;
    MaybeJoinWiFi();
  }
}

void SimRobot::ReportWiFi(int status, double delay) {
  // The status changes when the task fires, not when it is planned, so a 0x40 question in between
  // still gets the earlier status.
  scheduler_.At(delay, [this, status] {
    wifiStatus_ = status;
    Emit(0x40, {B(status)});
    if (status == 3 && update_ == Update::WaitingForWiFi) Download();  // the download asked for this join
  });
}

void SimRobot::MaybeJoinWiFi() {
  // Called from every place that can supply the last missing part; it does nothing until the
  // manager is on and both texts are complete.
  if (!wifiManager_ || !ssid_.complete || !password_.complete) return;
  const std::string name(ssid_.bytes.begin(), ssid_.bytes.end());
  const std::string secret(password_.bytes.begin(), password_.bytes.end());
  bool match = false;
  for (const auto& [n, p] : config_.homeNetworks) match = match || (n == name && p == secret);
  // With the default times the app hears 1 after 0.02 s, 2 after 0.5 s and the outcome after 1.5
  // s: 3 for a known network with the right password, else 4. The outcome is settled now, not when
  // it is sent.
  ReportWiFi(1, config_.minimumDelay);
  ReportWiFi(2, config_.wifiStep);
  ReportWiFi(match ? 3 : 4, config_.wifiStep + 1.0);
}

void SimRobot::ReceiveFileChunk(const Bytes& body) {
  file_->bytes.insert(file_->bytes.end(), body.begin(), body.end());
  // CheckSequence has refused chunks that would run past the announced length, so reaching it
  // means the file is exactly complete.
  if (file_->bytes.size() < file_->length) return;
  const std::string name = file_->name;
  // A file of the same name is replaced. "3.ogg" also sets bit 3 of userSounds_, while "9.ogg" is
  // only stored.
  files_[name] = file_->bytes;
  // "N.ogg" fills user-sound slot N.
  if (name.size() == 5 && name[0] >= '0' && name[0] <= '7' && name.substr(1) == ".ogg")
    userSounds_ |= static_cast<std::uint8_t>(1u << (name[0] - '0'));
  file_.reset();
}

// Module bus addresses (S): 0x10 + the module's mask bit.
int SimRobot::BitOfAddress(std::uint8_t address) const {
  // Address 0x18 gives bit 8. The range is tested before the shift, since shifting a 64-bit value
  // by a negative count or by 64 and more is undefined. The result is -1 when no module is plugged
  // in at that bit.
  const int bit = address - 0x10;
  return bit >= 0 && bit < 64 && ((modules_ >> bit) & 1) ? bit : -1;
}

namespace {
// The kind number of a mask bit, for module-update reports.
std::uint8_t KindOfBit(int bit) {
  // Searches ModuleBit backwards. The loop relies on the kinds being numbered without gaps from 1
  // up to Sound; a kind placed after Sound would not be found and would give 0.
  for (int k = 1; k <= static_cast<int>(Kind::Sound); ++k)
    for (int i = 0; i < ModuleSlots(static_cast<Kind>(k)); ++i)
      if (ModuleBit(static_cast<Kind>(k), i) == bit) return static_cast<std::uint8_t>(k);
  return 0;
}
}  // namespace

void SimRobot::ReportOutdatedModules() {
  for (int bit = 0; bit < 64; ++bit) {
    const std::uint64_t m = std::uint64_t{1} << bit;
    // Modules whose update is set to fail are listed too, even if they are not marked as outdated.
    // Status 0 in the third byte marks the report as a notice, not as an answer to an update.
    if ((modules_ & m) && ((outdated_ | failing_) & m))
      Reply(0x49, {B(0x10 + bit), B(bit), 0, KindOfBit(bit)});
  }
}

void SimRobot::StartModuleUpdate(std::uint8_t address, std::uint8_t type) {
  const int bit = BitOfAddress(address);
  // The address must belong to a plugged-in module and the type must match its kind. The third
  // byte of the answers tells the outcome: 5 refused or failed, 4 nothing to do, 1 started, 2
  // done.
  if (bit < 0 || KindOfBit(bit) != type) {
    Warn(0x49, {address, type}, "module update of an unknown address and type");
    Reply(0x49, {address, 0, 5, type});
    return;
  }
  const std::uint64_t m = std::uint64_t{1} << bit;
  if (!((outdated_ | failing_) & m)) {
    Reply(0x49, {address, B(bit), 4, type});  // already up to date
    return;
  }
  Reply(0x49, {address, B(bit), 1, type});
  scheduler_.At(config_.moduleUpdateTime, [this, address, bit, type, m] {
    if (!(modules_ & m)) return;  // unplugged meanwhile: its 0x01 report says so
    const bool fails = failing_ & m;
    // Only a success clears the outdated bit. A failing module keeps its failing bit, so it is
    // listed again and can be tried again.
    if (!fails) outdated_ &= ~m;
    Emit(0x49, {address, B(bit), B(fails ? 5 : 2), type});
  });
}

void SimRobot::ScheduleMeteo() {
  // At most one tick is pending, so calling this repeatedly does not multiply the reports.
  if (meteoTick_ || config_.meteoReportPeriod <= 0) return;
  meteoTick_ = scheduler_.At(config_.meteoReportPeriod, [this] {
    // Must be cleared first, or the ScheduleMeteo call below would take the tick as still pending
    // and the reports would stop. A tick that finds the link down ends the chain; one without a
    // meteo module goes on silently, so a module plugged in later is reported.
    meteoTick_.reset();
    if (!connected_) return;
    const int bit = ModuleBit(Kind::Meteo, 0);
    if ((modules_ >> bit) & 1) Emit(0x82, {B(config_.temperature)});
    ScheduleMeteo();
  });
}

void SimRobot::Act(std::uint8_t command, const Bytes& body) {
  // A silenced command has passed all the checks and is on record, but it is neither answered nor
  // carried out.
  if (silenced_.contains(command)) return;
  const bool echoes = config_.generation >= 2;
  switch (command) {
    case 0x01:
      Reply(0x01, ConfigBody());
      if (config_.timeRequestAfterHandshake >= 0 && !timeAsked_) {
        // A while after the handshake the robot asks for the time and expects a prompt answer.
        timeAsked_ = true;
        scheduler_.At(config_.timeRequestAfterHandshake, [this] {
          if (!connected_) return;
          Emit(0x05, {});
          // The handle is kept so that an 0x05 from the app can cancel the check. Once the check
          // fires it clears the handle, so a late answer does not try to cancel a finished task.
          timeCheck_ = scheduler_.At(config_.timeAnswerWithin, [this] {
            timeCheck_.reset();
            Error(0x05, {}, "no time answer within the time limit");
          });
        });
      }
      break;
    case 0x03: FirmwareUpdate(body); break;
    case 0x04:
      // Tested before usbMounted_ is overwritten, because only a change from mounted to unmounted
      // counts as a finished copy.
      if (body[0] == 0 && usbMounted_) usbCopied_ = true;  // unmounting after the copy
      usbMounted_ = body[0] == 1;
      break;
    case 0x05: {
      // Little-endian, so 00 01 00 00 is 256. The top byte is widened to unsigned before its shift
      // to keep it out of an int's sign bit; the sum is then read as signed, so values from
      // 0x80000000 up are negative.
      std::int64_t seconds = static_cast<std::int32_t>(body[0] | (body[1] << 8) | (body[2] << 16) |
                                                       (static_cast<std::uint32_t>(body[3]) << 24));
      lastTime_ = std::make_pair(seconds, static_cast<int>(static_cast<std::int8_t>(body[4])));
      if (timeCheck_) scheduler_.Cancel(*timeCheck_);  // answered in time
      timeCheck_.reset();
      break;
    }
    case 0x06:
      if (body.empty()) Warn(command, body, "empty name, name kept");
      else name_.assign(body.begin(), body.end());
      break;
    case 0x07: Reply(0x07, Bytes(version_.begin(), version_.end())); break;
    case 0x08: break;
    case 0x0A:
      for (const auto& [n, p] : config_.homeNetworks) Reply(0x0A, Bytes(n.begin(), n.end()));
      break;
    case 0x10: Reply(0x10, {B(batteryCapacity_), B(batteryMode_)}); break;
    case 0x12:
      // A first byte of 0 asks for the loudness, any other sets it. A value of 120 has already
      // drawn a warning in CheckValues and is stored as 100.
      if (body[0] == 0) Reply(0x12, {B(loudness_)});
      else loudness_ = std::min<int>(body[1], 100);
      break;
    case 0x20:
      application_ = body[0];
      if (application_ == 2) ReportOutdatedModules();
      break;
    case 0x30:
      if (body[0] == 0) DropActions(true);
      run_ = body[0];
      break;
    case 0x31: break;
    case 0x40:
      Reply(0x40, {B(wifiStatus_)});
      break;
    case 0x41: {
      // Layout: name length n, the name, one byte that is skipped, then the password up to the
      // end. With n = 3 the name is bytes 1 to 3 and the password starts at byte 5. The body must
      // hold at least n + 2 bytes.
      const std::size_t n = body[0];
      ssid_.bytes.assign(body.begin() + 1, body.begin() + 1 + static_cast<long>(n));
      password_.bytes.assign(body.begin() + 2 + static_cast<long>(n), body.end());
      ssid_.complete = password_.complete = true;
      MaybeJoinWiFi();
      break;
    }
    case 0x43:
      wifiManager_ = body[0] == 1;
      // Switching the manager off forgets both texts, so they have to be sent again. Switching it
      // on without both only reports status 1; texts that came earlier are used at once.
      if (!wifiManager_) {
        ssid_.Clear();
        password_.Clear();
      } else if (!ssid_.complete || !password_.complete) {
        ReportWiFi(1, config_.minimumDelay);
      } else {
        MaybeJoinWiFi();
      }
      break;
    case 0x45: TakeSegment(command, body, ssid_); break;
    case 0x46: TakeSegment(command, body, password_); break;
    case 0x47:
      file_ = OpenFile{std::string(body.begin() + 4, body.end()),
                       static_cast<std::uint32_t>(body[0] | (body[1] << 8) | (body[2] << 16)) |
                           (static_cast<std::uint32_t>(body[3]) << 24),
                       {}};
      break;
    case 0x48: ReceiveFileChunk(body); break;
    case 0x49: StartModuleUpdate(body[0], body[1]); break;
    case 0x50:
    case 0x52:
    case 0x53:
      if (echoes) Reply(command, {command == 0x52 ? body[8] : body[0]});
      break;
    case 0x51: break;
    // The lowest bit is dropped, so 6 and 7 both count as entry 3. CheckSequence looks only at
    // whether the set is empty.
    case 0x55: customFrames_.insert(body[0] >> 1); break;
    case 0x56: customTextNext_ = body[1] + body[2]; break;
    case 0x57: customImages_.insert(body[0] >> 1); break;
    case 0x5A: DropDisplayActions(body[0]); break;
    case 0x60: Reply(0x60, config_.soundsMask); break;
    case 0x61: break;
    case 0x62:
      if (body[0] < 8) userSounds_ &= static_cast<std::uint8_t>(~(1u << body[0]));
      break;
    case 0x64: Reply(0x64, {userSounds_}); break;
    case 0x65: case 0x66: case 0x71: break;
    case 0x70: Reply(0x70, {irCodes_}); break;
    case 0x72:
      if (body[0] < 8) irCodes_ &= static_cast<std::uint8_t>(~(1u << body[0]));
      break;
    case 0x73:
      scheduler_.At(config_.irRecordTime, [this] {
        // The code goes into the lowest free slot when recording ends, so slots freed meanwhile
        // count. With bits 0 and 2 taken it is slot 1; with all eight taken slot 7 is used again.
        int slot = 7;
        for (int i = 0; i < 8; ++i)
          if (!((irCodes_ >> i) & 1)) { slot = i; break; }
        irCodes_ |= static_cast<std::uint8_t>(1u << slot);
        Emit(0x73, {});
      });
      break;
    case 0x80: case 0x81: case 0x83: case 0x84: case 0x85: case 0x86: case 0x87: case 0x89:
      SensorReply(command, body[0]);
      break;
    case 0x93:
      // Index 0 starts a new tune; later frames add to its beats. A note's length is its top three
      // bits, at least 1: 0x60 counts 3 and 0x1F counts 1. Index 0 with 16 notes makes 16 the next
      // index CheckSequence accepts.
      if (body[0] == 0) customTuneBeats_ = 0;
      for (std::size_t i = 1; i < body.size(); ++i) customTuneBeats_ += std::max(1, body[i] >> 5);
      tuneNext_ = body[0] + static_cast<int>(body.size()) - 1;
      break;
    case 0x94:
      if (echoes) Reply(0x94, {body[0]});
      break;
    case 0x58:
      if (echoes) Reply(0x58, {body[1]});
      StartTimedAction(command, body);
      break;
    case 0xB0: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB5: case 0xB6: Arm(command, body); break;
    default: StartTimedAction(command, body); break;  // the actions with an id
  }
}

}  // namespace sim
