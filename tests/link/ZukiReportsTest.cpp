/*
 * Feeds raw frames through the link's receive path and checks how ZukiInterface decodes, caches
 * and raises them. A frame is a command byte, a body length and the body. Its own event comes
 * first and CommandEvent, which carries the undecoded body, follows. A body too short to decode is
 * logged and ends that report before either event. The last group checks the bit counts that
 * ZukiConfiguration takes from a configuration body.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "link/ZukiConfiguration.h"
#include "LinkFixture.h"

using namespace linktest;

namespace {

// Adds frame builders to the link fixture, so that tests can give frames as hex text or as a
// version string.
class ZukiReports : public LinkTest {
protected:
  void Report(const std::string& hexFrame) { Deliver(Hex(hexFrame)); }
  // The length is a single byte, so the text must stay within 255 characters or the frame would
  // announce too short a body.
  Bytes Version(const std::string& text) {
    Bytes frame{0x07, static_cast<std::uint8_t>(text.size())};
    frame.insert(frame.end(), text.begin(), text.end());
    return frame;
  }
};

}  // namespace

// The cache starts with 0xFF in each byte, and eight such bytes read as a signed 64-bit number
// give -1. A caller can therefore tell -1, nothing reported yet, from a real configuration.
TEST_F(ZukiReports, DefaultsBeforeAnyReport) {
  EXPECT_EQ(ZukiInterface::configInt(), -1);
  for (auto b : ZukiInterface::config()) EXPECT_EQ(b, 0xFF);
  EXPECT_EQ(ZukiInterface::firmwareVersion(), "3.1.9");
  EXPECT_TRUE(ZukiInterface::Zuki_2());
  EXPECT_TRUE(ZukiInterface::Zuki_3());
  EXPECT_EQ(ZukiInterface::batteryCapacity(), 0);
  EXPECT_EQ(ZukiInterface::batteryMode(), 3);
  EXPECT_EQ(ZukiInterface::loudness(), 0);
  EXPECT_EQ(ZukiInterface::userSounds(), 0);
}

// The event carries the body as received, up to 16 bytes, while the cache is always 16 bytes long.
TEST_F(ZukiReports, ConfigurationCachesSixteenBytesAndRaisesTheBody) {
  Bytes got;
  auto sub = ZukiInterface::ZukiConfigurationEvent.Subscribe([&](const Bytes& b) { got = b; });
  Report("01 03 0F 00 00");
  EXPECT_EQ(got, Hex("0F 00 00"));
  EXPECT_EQ(ZukiInterface::configInt(), 15);
  // A three-byte body clears the rest of the cache: the 0xFF default at index 3 has become 0, and
  // without that configInt would not be 15.
  EXPECT_EQ(ZukiInterface::config()[3], 0);
  EXPECT_EQ(ZukiConfiguration::GetMotorCount(got), 4);

  // Longer than 16: the first 16 are kept and raised.
  Report("01 11 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11");
  EXPECT_EQ(got.size(), 16u);
  EXPECT_EQ(ZukiInterface::config()[15], 0x10);
  // The number is built from the first eight bytes with the lowest byte first, so 01 at index 0
  // ends up as the last two hex digits.
  EXPECT_EQ(ZukiInterface::configInt(), 0x0807060504030201LL);
}

// These reports fill cached values, so their bodies are decoded even though nobody subscribed to
// their own events. A short one must fail before anything is stored: battery and configuration
// keep their defaults and CommandEvent stays silent.
TEST_F(ZukiReports, ShortBodiesFailWithoutChangingAnything) {
  struct Case {
    const char* frame;
    const char* error;
  } cases[] = {
      {"10 01 55", "Exception in ParseCommand: report 10 has 1 body bytes, needs 2"},
      {"01 02 0F 00", "Exception in ParseCommand: report 1 has 2 body bytes, needs 3"},
      {"01 00", "Exception in ParseCommand: report 1 has 0 body bytes, needs 3"},
      {"12 00", "Exception in ParseCommand: report 12 has 0 body bytes, needs 1"},
      {"64 00", "Exception in ParseCommand: report 64 has 0 body bytes, needs 1"},
  };
  int commands = 0;
  auto sub = ZukiInterface::CommandEvent.Subscribe([&](std::uint8_t, const Bytes&) { ++commands; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    engine::LogCapture log;
    Report(c.frame);
    EXPECT_TRUE(log.Contains(c.error));
  }
  EXPECT_EQ(commands, 0);
  EXPECT_EQ(ZukiInterface::batteryCapacity(), 0);
  EXPECT_EQ(ZukiInterface::configInt(), -1);
  // The next frame is dispatched normally.
  Report("10 02 55 02");
  // A failed report must not upset the framing: the good battery frame counts as the first
  // command.
  EXPECT_EQ(commands, 1);
}

// A light report is decoded only while LightLevelEvent has a subscriber. Without one, two bytes
// pass unread and CommandEvent fires; with one, the same frame fails on its missing third byte and
// neither event is raised, so the command count stays at 1.
TEST_F(ZukiReports, UnreadShortBodyStillReachesCommandEvent) {
  int commands = 0, lights = 0;
  auto sub = ZukiInterface::CommandEvent.Subscribe([&](std::uint8_t, const Bytes&) { ++commands; });
  Report("80 02 34 12");
  EXPECT_EQ(commands, 1);
  auto light = ZukiInterface::LightLevelEvent.Subscribe([&](std::uint16_t, int) { ++lights; });
  engine::LogCapture log;
  Report("80 02 34 12");
  EXPECT_TRUE(log.Contains("Exception in ParseCommand: report 80 has 2 body bytes, needs 3"));
  EXPECT_EQ(lights, 0);
  EXPECT_EQ(commands, 1);
}

TEST_F(ZukiReports, VersionRulesAndTheLongMessageSwitch) {
  // Major 2 sets the first flag and major 3 sets both. Long messages are requested for majors 0
  // and 1, but only if the text holds a dotted triple: "0.9.1" asks for them, "garbage" does not.
  struct Case {
    const char* text;
    bool zuki2, zuki3;
    int longMessages;
  } cases[] = {
      {"3.1.9", true, true, 0},   {"2.5.9", true, false, 0}, {"1.4.2", false, false, 1},
      {"1.0.3", false, false, 1}, {"3", false, false, 0},    {"", false, false, 0},
      {"v1.0.3-b", false, false, 1}, {"garbage", false, false, 0}, {"0.9.1", false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The counter is cleared for each case because the backend is shared by the whole loop.
    backend_.longMessages = 0;
    std::string got;
    auto sub = ZukiInterface::FirmwareVersionEvent.Subscribe([&](const std::string& v) { got = v; });
    engine::LogCapture log;
    Deliver(Version(c.text));
    EXPECT_EQ(ZukiInterface::firmwareVersion(), c.text);
    EXPECT_EQ(got, c.text);
    EXPECT_EQ(ZukiInterface::Zuki_2(), c.zuki2);
    EXPECT_EQ(ZukiInterface::Zuki_3(), c.zuki3);
    EXPECT_EQ(backend_.longMessages, c.longMessages);
    EXPECT_TRUE(log.Contains("firmwareVersion_: " + std::to_string(std::string(c.text).size()) + " " + c.text));
  }
}

TEST(ZukiVersion, MajorVersionTakesTheFirstDottedTriple) {
  EXPECT_EQ(ZukiInterface::MajorVersion("12.3.4"), 12);
  EXPECT_EQ(ZukiInterface::MajorVersion("x1.2 and 7.8.9.1"), 7);
  EXPECT_EQ(ZukiInterface::MajorVersion("99999999999.1.1"), 0);
  EXPECT_EQ(ZukiInterface::MajorVersion("1.2."), 0);
  // Major 0 from a real triple supports long messages although MajorVersion also returns 0 when
  // nothing matches, so the return value alone cannot decide this.
  EXPECT_TRUE(ZukiInterface::SupportLongMessage("fw 0.0.0"));
  EXPECT_FALSE(ZukiInterface::SupportLongMessage("1..2.3"));
}

// Each subscriber turns its event into a line of text, so one table can compare events of very
// different shapes. Subscribing to all of these also makes the parser decode bodies it would
// otherwise pass on unread.
TEST_F(ZukiReports, EachReportDecodesAndRaises) {
  std::vector<std::string> got;
  auto add = [&](std::string s) { got.push_back(std::move(s)); };
  using Z = ZukiInterface;
  // Holds the subscriptions until the test ends, since the loop further down relies on all of
  // them.
  std::vector<engine::Subscription> subs;
  subs.push_back(Z::BatteryEvent.Subscribe([&](std::uint8_t c, std::uint8_t m) { add("battery " + std::to_string(c) + " " + std::to_string(m)); }));
  subs.push_back(Z::LightLevelEvent.Subscribe([&](std::uint16_t v, int i) { add("light " + std::to_string(v) + " " + std::to_string(i)); }));
  subs.push_back(Z::ProximityEvent.Subscribe([&](std::uint32_t v, int i) { add("distance " + std::to_string(v) + " " + std::to_string(i)); }));
  subs.push_back(Z::AccelerometerEvent.Subscribe([&](bool d, bool u, bool m, int i) {
    add("accel " + std::to_string(d) + std::to_string(u) + std::to_string(m) + " " + std::to_string(i));
  }));
  // The factors undo the decoder's scaling. FF 38 is -200 with the high byte first and arrives as
  // -2.00, so times 100 it prints -200; FF F6 is -10 and arrives as -1.0.
  subs.push_back(Z::AccelerometerGyroEvent.Subscribe([&](int i, engine::Vector3 a, engine::Vector3 r) {
    add("gyro " + std::to_string(i) + " " + std::to_string(int(a.x * 100)) + " " + std::to_string(int(r.z * 10)));
  }));
  subs.push_back(Z::LinetrackerEvent.Subscribe([&](std::uint16_t l, std::uint16_t c, std::uint16_t r, int i, std::uint8_t bl, std::uint8_t bc, std::uint8_t br) {
    add("line " + std::to_string(l) + " " + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(i) +
        " " + std::to_string(bl) + std::to_string(bc) + std::to_string(br));
  }));
  subs.push_back(Z::DownloadProgressEvent.Subscribe([&](std::uint32_t t, std::uint32_t c) { add("download " + std::to_string(t) + " " + std::to_string(c)); }));
  subs.push_back(Z::ModuleUpdateEvent.Subscribe([&](std::uint8_t a, std::uint8_t i, std::uint8_t s, std::uint8_t t) {
    add("module " + std::to_string(a) + " " + std::to_string(i) + " " + std::to_string(s) + " " + std::to_string(t));
  }));
  subs.push_back(Z::ActionResponseEvent.Subscribe([&](std::uint8_t id, std::uint8_t s) { add("action " + std::to_string(id) + " " + std::to_string(s)); }));
  subs.push_back(Z::SoundLoudnessEvent.Subscribe([&](std::uint8_t v) { add("loudness " + std::to_string(v)); }));
  subs.push_back(Z::UserSoundsEvent.Subscribe([&](const Bytes& b) { add("user " + HexOf(b)); }));
  subs.push_back(Z::WiFiStatusStringEvent.Subscribe([&](const std::string& s) { add("wifi " + s); }));
  subs.push_back(Z::BatteryAlertEvent.Subscribe([&] { add("alert"); }));
  subs.push_back(Z::SoundLevelEvent.Subscribe([&](std::uint8_t v, int i) { add("sound " + std::to_string(v) + " " + std::to_string(i)); }));
  subs.push_back(Z::TempLevelEvent.Subscribe([&](std::uint8_t v) { add("temp " + std::to_string(v)); }));
  subs.push_back(Z::MotionDetectorEvent.Subscribe([&](std::uint8_t v, int i) { add("motion " + std::to_string(v) + " " + std::to_string(i)); }));
  subs.push_back(Z::ButtonEvent.Subscribe([&](std::uint8_t v, int i) { add("button " + std::to_string(v) + " " + std::to_string(i)); }));
  subs.push_back(Z::RunProgramEvent.Subscribe([&](std::uint8_t v) { add("run " + std::to_string(v)); }));
  subs.push_back(Z::WiFiStatusEvent.Subscribe([&](std::uint8_t v) { add("wifistatus " + std::to_string(v)); }));

  // Most multi-byte values come low byte first: 34 12 is 0x1234, or 4660, and 10 27 00 00 is
  // 10000. The gyro report is the exception with its high byte first. Where a report names a
  // module index, the index follows the readings, except in the line report, where three flags
  // come after it.
  struct Case {
    const char* frame;
    const char* event;
  } cases[] = {
      {"10 02 55 02", "battery 85 2"},
      {"80 03 34 12 01", "light 4660 1"},
      {"84 05 10 27 00 00 02", "distance 10000 2"},
      {"87 04 00 00 01 03", "accel 011 3"},
      {"87 04 01 01 00 00", "accel 100 0"},
      {"89 0D FF 38 00 00 00 00 00 00 00 00 FF F6 02", "gyro 2 -200 -10"},
      {"86 0A 01 00 02 00 03 01 01 01 00 01", "line 1 2 259 1 101"},
      {"09 08 00 00 30 00 00 00 03 00", "download 3145728 196608"},
      {"49 04 21 05 02 03", "module 33 5 2 3"},
      {"C0 02 05 01", "action 5 1"},
      {"12 01 32", "loudness 50"},
      {"64 01 05", "user 05"},
      {"44 02 4F 4B", "wifi OK"},
      {"11 00", "alert"},
      {"81 02 1E 00", "sound 30 0"},
      {"82 01 15", "temp 21"},
      {"83 02 01 02", "motion 1 2"},
      {"85 02 01 03", "button 1 3"},
      {"30 01 00", "run 0"},
      {"40 01 03", "wifistatus 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    got.clear();
    Report(c.frame);
    EXPECT_EQ(got, (std::vector<std::string>{c.event}));
  }
  // The cached values come from the battery, loudness and user sound rows above: 0x55 is 85 and
  // 0x32 is 50.
  EXPECT_EQ(Z::batteryCapacity(), 85);
  EXPECT_EQ(Z::batteryMode(), 2);
  EXPECT_EQ(Z::loudness(), 50);
  EXPECT_EQ(Z::userSounds(), 5);
}

// The answer carries whole seconds, low byte first: 1,700,000,000,000 ms is 1,700,000,000 s, or
// 0x6553F100, sent as 00 F1 53 65.
TEST_F(ZukiReports, TimeRequestIsAnsweredAtOnce) {
  engine::WallClock::SetSource([] { return engine::WallTime{1'700'000'000'000LL, 60}; });
  Report("05 00");
  EXPECT_EQ(backend_.Wire(), "05 05 00 F1 53 65 02");
  // The clock source is global, so a fixed time left in place would carry over into later tests.
  engine::WallClock::SetSource(nullptr);
}

// The state is wrapped as a 31 frame with a one-byte body and goes through normal dispatch, which
// is why CommandEvent and the receive log line follow CurrentStateEvent. Nothing happens inside
// the call itself, so a caller must not expect handlers to have run when it returns.
TEST_F(ZukiReports, InvokeCurrentStateActsAsAReceivedFrameAtTheNextPass) {
  engine::LogCapture log;
  std::vector<std::string> order;
  auto a = ZukiInterface::CurrentStateEvent.Subscribe([&](std::uint8_t s) { order.push_back("state " + std::to_string(s)); });
  auto b = ZukiInterface::CommandEvent.Subscribe([&](std::uint8_t c, const Bytes& body) {
    order.push_back("command " + HexOf(Bytes{c}) + ":" + HexOf(body));
  });
  ZukiInterface::InvokeCurrentState(4);
  EXPECT_TRUE(order.empty());
  MainThreadRunner::RunPass();
  EXPECT_EQ(order, (std::vector<std::string>{"state 4", "command 31:04"}));
  EXPECT_TRUE(log.Contains("Receiving command: 31 data: 04"));
}

// Each handler is guarded separately: the exception costs one log line, and neither the second
// handler nor the CommandEvent after it is lost.
TEST_F(ZukiReports, FailingSubscriberIsLoggedAndOthersRun) {
  engine::LogCapture log;
  int second = 0, commands = 0;
  auto a = ZukiInterface::ActionResponseEvent.Subscribe([](std::uint8_t, std::uint8_t) { throw std::runtime_error("boom"); });
  auto b = ZukiInterface::ActionResponseEvent.Subscribe([&](std::uint8_t, std::uint8_t) { ++second; });
  auto c = ZukiInterface::CommandEvent.Subscribe([&](std::uint8_t, const Bytes&) { ++commands; });
  Report("C0 02 01 01");
  EXPECT_EQ(second, 1);
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(log.Count("Exception in SafeInvoke: boom"), 1);
}

// The three bytes hold 6, 5 and 2 set bits, 13 in all, and the ten counts below also add up to 13.
// A changed bit range that drops a set bit or counts one twice therefore shows up here.
TEST(ZukiConfigurationCounts, CountBitsOfTheOldLayout) {
  const Bytes config = {0b1101'0111, 0b1011'1001, 0b0000'0011};
  EXPECT_EQ(ZukiConfiguration::GetMotorCount(config), 3);
  EXPECT_EQ(ZukiConfiguration::GetServoCount(config), 1);
  EXPECT_EQ(ZukiConfiguration::GetLedCount(config), 2);
  EXPECT_EQ(ZukiConfiguration::GetMatrixCount(config), 1);
  EXPECT_EQ(ZukiConfiguration::GetIrCount(config), 0);
  EXPECT_EQ(ZukiConfiguration::GetButtonCount(config), 2);
  EXPECT_EQ(ZukiConfiguration::GetLightCount(config), 1);
  EXPECT_EQ(ZukiConfiguration::GetSoundCount(config), 1);
  EXPECT_EQ(ZukiConfiguration::GetProximityCount(config), 1);
  EXPECT_EQ(ZukiConfiguration::GetMotionCount(config), 1);
  // The lowest bit of byte 0 is set, so the result 0 shows that a zero last argument selects no
  // bits at all.
  EXPECT_EQ(ZukiConfiguration::GetCount(config, 0, 0, 0), 0);
  EXPECT_EQ(ZukiConfiguration::GetCount(Bytes{0xFF}, 2, 0, 8), 0);  // no such byte
}
