// The report table of ZukiInterface: what each received command caches and raises.
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "link/Extensions.h"
#include "link/ZukiCache.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace {

using Bytes = ZukiInterface::Bytes;

// Reads a report body; every read checks the length first, so a short body fails before it
// changes anything (the dispatch logs the failure).
class BodyReader {
public:
  // The only length check in the reader: the accessors below index without looking, so `need` must
  // reach past the highest byte they touch, such as 13 when the last read is U8(12). Extra bytes
  // are accepted and ignored.
  BodyReader(std::uint8_t command, const Bytes& body, std::size_t need) : body_(body) {
    if (body.size() < need)
      throw std::out_of_range("report " + engine::HexNumber(command) + " has " + std::to_string(body.size()) +
                              " body bytes, needs " + std::to_string(need));
  }
  std::uint8_t U8(std::size_t at) const { return body_[at]; }
  std::uint16_t U16LE(std::size_t at) const {
    return static_cast<std::uint16_t>(body_[at] | (body_[at + 1] << 8));
  }
  // Each byte is widened to 32 unsigned bits before its shift; a plain byte would be promoted to
  // int, where a top byte of 0x80 or more shifted by 24 reaches the sign bit.
  std::uint32_t U32LE(std::size_t at) const {
    return static_cast<std::uint32_t>(body_[at]) | (static_cast<std::uint32_t>(body_[at + 1]) << 8) |
           (static_cast<std::uint32_t>(body_[at + 2]) << 16) | (static_cast<std::uint32_t>(body_[at + 3]) << 24);
  }
  // The two bytes are joined as an unsigned value and then reread as signed: FF 9C gives 0xFF9C,
  // which is -100.
  std::int16_t S16BE(std::size_t at) const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((body_[at] << 8) | body_[at + 1]));
  }

private:
  // A reference, not a copy: the body must outlive the reader, so a reader stays local to the
  // handling of one report.
  const Bytes& body_;
};

// Raises `event` through a reader made only when someone listens: reports that fill no cache
// are read only then, so a short body nobody reads still reaches CommandEvent.
template <class Event, class Make>
void RaiseRead(const Event& event, std::uint8_t command, const Bytes& body, std::size_t need, Make make) {
  // This test comes before the reader because the reader throws on a short body. With a
  // subscriber, the throw comes before `make`, so handlers never get part of a report.
  if (!event.HasSubscribers()) return;
  const BodyReader r(command, body, need);
  make(r);
}

}  // namespace

// Cases that fill the cache check the length first, write next and raise last, so handlers that
// look at the cache find the new value. They read the body even when nobody listens.
void ZukiInterface::HandleReport(std::uint8_t command, const Bytes& body) {
  ZukiCache& cache = ZukiCache::Get();
  switch (command) {
    case 0x01: {
      // 3 bytes (old layout) to 16; a longer report keeps its first 16.
      const BodyReader check(command, body, 3);
      // The minimum keeps the end iterator inside a short body: 5 bytes are copied whole, 20 are
      // cut to 16.
      const Bytes received(body.begin(), body.begin() + static_cast<long>(std::min<std::size_t>(body.size(), 16)));
      FakeConfig(received);
      Extensions::SafeInvoke(ZukiConfigurationEvent, received);
      break;
    }
    // The body goes out unread and without a length check, so handlers must cope with an empty
    // one. The other cases that pass `body` without a reader work the same way.
    case 0x03: Extensions::SafeInvoke(FirmwareUpdateEvent, body); break;
    case 0x05: SendTime(); break;
    case 0x07: HandleFirmwareVersion(body); break;
    case 0x09:
      RaiseRead(DownloadProgressEvent, command, body, 8,
                [](const BodyReader& r) { Extensions::SafeInvoke(DownloadProgressEvent, r.U32LE(0), r.U32LE(4)); });
      break;
    case 0x0A: Extensions::SafeInvoke(WiFiScanEvent, body); break;
    case 0x10: {
      // Both bytes are required before either is cached, so capacity and mode always come from the
      // same report.
      const BodyReader r(command, body, 2);
      cache.batteryCapacity = r.U8(0);
      cache.batteryMode = r.U8(1);
      Extensions::SafeInvoke(BatteryEvent, cache.batteryCapacity, cache.batteryMode);
      break;
    }
    case 0x11: Extensions::SafeInvoke(BatteryAlertEvent); break;
    case 0x12: {
      const BodyReader r(command, body, 1);
      cache.loudness = r.U8(0);
      Extensions::SafeInvoke(SoundLoudnessEvent, r.U8(0));
      break;
    }
    case 0x30:
      RaiseRead(RunProgramEvent, command, body, 1,
                [](const BodyReader& r) { Extensions::SafeInvoke(RunProgramEvent, r.U8(0)); });
      break;
    case 0x31:
      RaiseRead(CurrentStateEvent, command, body, 1,
                [](const BodyReader& r) { Extensions::SafeInvoke(CurrentStateEvent, r.U8(0)); });
      break;
    case 0x40:
      RaiseRead(WiFiStatusEvent, command, body, 1,
                [](const BodyReader& r) { Extensions::SafeInvoke(WiFiStatusEvent, r.U8(0)); });
      break;
    case 0x43: Extensions::SafeInvoke(WiFiInfoRequestEvent); break;
    case 0x44:
      // The subscriber test saves building the string when nobody wants it.
      if (WiFiStatusStringEvent.HasSubscribers()) Extensions::SafeInvoke(WiFiStatusStringEvent, engine::AsciiString(body));
      break;
    case 0x49:
      RaiseRead(ModuleUpdateEvent, command, body, 4, [](const BodyReader& r) {
        Extensions::SafeInvoke(ModuleUpdateEvent, r.U8(0), r.U8(1), r.U8(2), r.U8(3));
      });
      break;
    case 0x60: Extensions::SafeInvoke(SoundsEvent, body); break;
    case 0x64: {
      // Only the first byte is cached, but handlers get the whole body; an empty body throws and
      // leaves the cached value as it was.
      const BodyReader r(command, body, 1);
      cache.userSounds = r.U8(0);
      Extensions::SafeInvoke(UserSoundsEvent, body);
      break;
    }
    case 0x70: Extensions::SafeInvoke(IrsEvent, body); break;
    case 0x73: Extensions::SafeInvoke(IrRecordedEvent); break;
    case 0x80:
      RaiseRead(LightLevelEvent, command, body, 3,
                [](const BodyReader& r) { Extensions::SafeInvoke(LightLevelEvent, r.U16LE(0), int{r.U8(2)}); });
      break;
    case 0x81:
      RaiseRead(SoundLevelEvent, command, body, 2,
                [](const BodyReader& r) { Extensions::SafeInvoke(SoundLevelEvent, r.U8(0), int{r.U8(1)}); });
      break;
    case 0x82:
      RaiseRead(TempLevelEvent, command, body, 1,
                [](const BodyReader& r) { Extensions::SafeInvoke(TempLevelEvent, r.U8(0)); });
      break;
    case 0x83:
      RaiseRead(MotionDetectorEvent, command, body, 2,
                [](const BodyReader& r) { Extensions::SafeInvoke(MotionDetectorEvent, r.U8(0), int{r.U8(1)}); });
      break;
    case 0x84:
      RaiseRead(ProximityEvent, command, body, 5,
                [](const BodyReader& r) { Extensions::SafeInvoke(ProximityEvent, r.U32LE(0), int{r.U8(4)}); });
      break;
    case 0x85:
      RaiseRead(ButtonEvent, command, body, 2,
                [](const BodyReader& r) { Extensions::SafeInvoke(ButtonEvent, r.U8(0), int{r.U8(1)}); });
      break;
    case 0x86:
      // Ten bytes: three 16-bit numbers at 0, 2 and 4, then four single bytes at 6 to 9.
      RaiseRead(LinetrackerEvent, command, body, 10, [](const BodyReader& r) {
        Extensions::SafeInvoke(LinetrackerEvent, r.U16LE(0), r.U16LE(2), r.U16LE(4), int{r.U8(6)}, r.U8(7), r.U8(8),
                               r.U8(9));
      });
      break;
    case 0x87:
      // Pick-up reads "anything but 1" on purpose: the robot sends 0 when picked up.
      RaiseRead(AccelerometerEvent, command, body, 4, [](const BodyReader& r) {
        Extensions::SafeInvoke(AccelerometerEvent, r.U8(0) != 0, r.U8(1) != 1, r.U8(2) != 0, int{r.U8(3)});
      });
      break;
    case 0x89:
      // The one report whose numbers are big-endian.
      RaiseRead(AccelerometerGyroEvent, command, body, 13, [](const BodyReader& r) {
        // Six signed 16-bit numbers fill bytes 0 to 11, and byte 12 is passed first. A raw -100
        // becomes -1.0 in the acceleration, divided by 100, and -10.0 in the rotation, divided by
        // 10.
        const engine::Vector3 acceleration(r.S16BE(0) / 100.0f, r.S16BE(2) / 100.0f, r.S16BE(4) / 100.0f);
        const engine::Vector3 rotation(r.S16BE(6) / 10.0f, r.S16BE(8) / 10.0f, r.S16BE(10) / 10.0f);
        Extensions::SafeInvoke(AccelerometerGyroEvent, int{r.U8(12)}, acceleration, rotation);
      });
      break;
    case 0xC0:
      RaiseRead(ActionResponseEvent, command, body, 2,
                [](const BodyReader& r) { Extensions::SafeInvoke(ActionResponseEvent, r.U8(0), r.U8(1)); });
      break;
    default: break;  // not a report: only CommandEvent sees it
  }
}

// Text, long-message request and both generation flags are settled before the event, so its
// handlers see a consistent cache.
void ZukiInterface::HandleFirmwareVersion(const Bytes& body) {
  ZukiCache& cache = ZukiCache::Get();
  cache.firmwareVersion = engine::AsciiString(body);
  const std::string& text = cache.firmwareVersion;
  engine::Log::Info("firmwareVersion_: " + std::to_string(body.size()) + " " +
                    engine::EscapeForLog(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())));
  const int major = MajorVersion(text);
  // The first test is needed because MajorVersion also returns 0 when no version is found. "1.4.2"
  // enables long messages; "1.4" fails the first test and "2.0.1" the second.
  if (SupportLongMessage(text) && major <= 1) ZukiPlugin::EnableLongMessage();
  // The flags are cumulative: "3.0.1" sets both, "2.0.1" only the first. Each version report
  // rewrites them, so a lower version clears them again.
  cache.zuki2 = major > 1;
  cache.zuki3 = major > 2;
  Extensions::SafeInvoke(FirmwareVersionEvent, text);
}

namespace {

// The first digits "." digits "." digits at or after `from`: the position of its first number's
// digits and their count, or npos.
struct Triple {
  // npos marks "not found"; callers test it before using `digits`.
  std::size_t start = std::string_view::npos;
  std::size_t digits = 0;
};

// Returns 0 when `at` is at the end of the text, which happens when the text stops right after a
// dot.
std::size_t DigitRun(std::string_view s, std::size_t at) {
  std::size_t n = 0;
  while (at + n < s.size() && s[at + n] >= '0' && s[at + n] <= '9') ++n;
  return n;
}

// In "v1.2.3" index 0 has no digit, index 1 starts a run of one, and both dot groups follow,
// giving {1, 1}. A failed start moves on by one character, so "1..2.3.4" still yields the triple
// at index 3. Anything after the third number is ignored.
Triple FindTriple(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t a = DigitRun(s, i);
    if (a == 0) continue;
    std::size_t p = i + a;
    bool ok = true;
    // Each pass needs a dot and at least one digit, then moves `p` past both; two passes complete
    // the triple.
    for (int part = 0; part < 2 && ok; ++part) {
      if (p >= s.size() || s[p] != '.') { ok = false; break; }
      const std::size_t n = DigitRun(s, p + 1);
      if (n == 0) ok = false;
      p += 1 + n;
    }
    if (ok) return {i, a};
  }
  return {};
}

}  // namespace

bool ZukiInterface::SupportLongMessage(std::string_view version) {
  return FindTriple(version).start != std::string_view::npos;
}

// Gives 2 for "2.10.3". A result of 0 is ambiguous: no triple, a real "0.9.1", or a number too
// large for int.
int ZukiInterface::MajorVersion(std::string_view version) {
  const Triple t = FindTriple(version);
  if (t.start == std::string_view::npos) return 0;
  long long value = 0;
  for (std::size_t i = t.start; i < t.start + t.digits; ++i) {
    value = value * 10 + (version[i] - '0');
    // Checked after each digit, so `value` stays far below the long long limit however long the
    // digit run is.
    if (value > 2147483647LL) return 0;  // does not fit an int
  }
  return static_cast<int>(value);
}
