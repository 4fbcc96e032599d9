// The analytics recorder: every event's record byte for byte, the queue file, and the uploader's
// outcomes against a service on loopback.
#include "account/ZukiAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccountService.h"
#include "account/Server.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/FrameClock.h"
#include "support/TempDataFolder.h"

namespace accounttest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Zukiworks::User::AnalyticsQueue;
using Zukiworks::User::Server;
using Zukiworks::User::ZukiAnalytics;
using Help = ZukiAnalytics::HelpType;

// More than 48 bits: only the low 48 are written.
constexpr std::int64_t kNow = 0x0007'0102'0304'0506;
// The low 48 bits of kNow, highest byte first: 0x0007'0102'0304'0506 loses its top 0x0007 and
// leaves 01 02 03 04 05 06. Change the two constants together.
const Bytes kTime = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
const engine::Guid kProject = *engine::Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
// The bytes stand in the order of the printed digits. No field is swapped to little-endian, unlike
// the length in Framed.
const Bytes kProjectBytes = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

// Joins the parts in order. A braced part such as {2} is a byte list holding the value 2, while
// Bytes(11, 0) in parentheses is eleven zeros, so the two forms are not interchangeable.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// The session ID is not fixed by the tests, so expected records take it from Server at the moment
// of comparing. This works as long as the ID stays the same between recording and checking.
Bytes Session() { return Bytes(Server::SessionID().bytes.begin(), Server::SessionID().bytes.end()); }
// The layout expected of a record: one event byte, six time bytes, the session ID, then the
// payload, which may be empty. The record carries no length of its own; Framed adds that for the
// file.
Bytes Record(std::uint8_t event, const Bytes& payload) { return Cat({{event}, kTime, Session(), payload}); }
// The form of a record in the queue file: a four-byte length, lowest byte first, then the record.
// The length does not count its own four bytes; a record of 4097 bytes would start with 01 10 00
// 00.
Bytes Framed(const Bytes& record) {
  const auto n = static_cast<std::uint32_t>(record.size());
  return Cat({{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
               static_cast<std::uint8_t>(n >> 24)},
              record});
}

// Freezes the wall clock at kNow so that whole records can be compared byte for byte, and looks at
// the recorder from three sides: its queue in memory, its file, and what reached the loopback
// service.
class AnalyticsTest : public ::testing::Test {
protected:
  AnalyticsTest() { engine::WallClock::SetSource([] { return engine::WallTime{kNow, 0}; }); }
  // The clock source is shared by the whole process, so it is put back for the tests that follow.
  ~AnalyticsTest() override { engine::WallClock::SetSource(nullptr); }

  // Copies the live queue, oldest record first. ZukiAnalytics::Start must have run before this is
  // called.
  std::vector<Bytes> Queued() const {
    std::vector<Bytes> out;
    for (const auto& e : ZukiAnalytics::Instance()->commands().entries()) out.push_back(e.bytes);
    return out;
  }
  // Bodies of the event requests the service has received so far, in order, whatever it answered.
  // A record sent again after a failure appears again, so later checks count from an earlier size.
  std::vector<Bytes> Posted() const {
    std::vector<Bytes> out;
    for (const auto& s : service.RequestsTo("/api/event")) out.emplace_back(s.body.begin(), s.body.end());
    return out;
  }
  // A missing file reads as no bytes, the same as an empty one.
  Bytes FileBytes() const { return engine::Storage::ReadBytes(ZukiAnalytics::Path()).value_or(Bytes{}); }
  // True once the uploader has stopped, which does not mean the queue is empty: it also stops
  // after a network error and keeps its records.
  bool Idle() { return RunFramesUntil(clock, [] { return !ZukiAnalytics::Instance()->sending(); }); }

  testsupport::TempDataFolder data;
  AccountService service;
  testsupport::FrameClock clock;
};

struct EventCase {
  const char* name;
  // Gets the recorder, but some cases ignore it and raise an application, plugin or interface
  // event instead, which checks that the recorder listens to that source.
  std::function<void(ZukiAnalytics&)> record;
  std::uint8_t event;
  Bytes payload;
};

TEST_F(AnalyticsTest, EveryEventKindRecordsItsBytes) {
  // Shorter than 16 bytes, so the expected payload is filled up with 11 zeros. The list of 20
  // below is expected whole, so 16 is a minimum and not a cut.
  const Bytes five = {1, 2, 3, 4, 5};
  const Bytes twenty(20, 7);
  const EventCase cases[] = {
      {"firmware version", [](auto& a) { a.FirmwareVersionChanged("3.1.9"); }, 1, {0x33, 0x2e, 0x31, 0x2e, 0x39}},
      {"configuration of 5", [&](auto& a) { a.ZukiConfigurationChanged(five); }, 2, Cat({five, Bytes(11, 0)})},
      {"configuration of 20", [&](auto& a) { a.ZukiConfigurationChanged(twenty); }, 2, twenty},
      {"create", [](auto& a) { a.ProjectCreate(kProject); }, 3, kProjectBytes},
      {"exit", [](auto& a) { a.ProjectExit(kProject); }, 4, kProjectBytes},
      {"play", [](auto& a) { a.ProjectPlay(kProject); }, 5, kProjectBytes},
      {"stop", [](auto& a) { a.ProjectStop(kProject); }, 6, kProjectBytes},
      {"delete", [](auto& a) { a.ProjectDelete(kProject); }, 7, kProjectBytes},
      {"upload", [](auto& a) { a.ProjectUpload(kProject); }, 8, kProjectBytes},
      {"modules in project", [&](auto& a) { a.ModulesInProject(kProject, five); }, 9, Cat({kProjectBytes, five, Bytes(11, 0)})},
      {"focus lost", [](auto& a) { engine::Scene::SendApplicationFocus(false); (void)a; }, 10, {}},
      {"focus gained", [](auto& a) { engine::Scene::SendApplicationFocus(true); (void)a; }, 11, {}},
      {"app start", [](auto& a) { a.AppStart(); }, 12, {0, 1}},
      {"enter", [](auto& a) { a.ProjectEnter(kProject); }, 13, kProjectBytes},
      {"connected", [](auto&) { ZukiPlugin::ConnectionStateChangedEvent.Raise(2); }, 14, {}},
      {"robot connect", [](auto& a) { a.SystemCubeConnect(); }, 14, {}},
      {"update begins", [](auto& a) { a.SystemFirmwareUpdateBegin(); }, 15, {}},
      {"update done", [](auto& a) { a.SystemFirmwareUpdateCompleted(); }, 16, {}},
      {"update failed", [](auto& a) { a.SystemFirmwareUpdateFailed(); }, 17, {}},
      {"help enter", [](auto& a) { a.HelpEnter(Help::Charging, kProject); }, 18, Cat({{2}, kProjectBytes})},
      {"help exit", [](auto& a) { a.HelpExit(Help::Project, kProject); }, 19, Cat({{4}, kProjectBytes})},
      {"reported version", [](auto&) { ZukiInterface::FirmwareVersionEvent.Raise("1.0"); }, 1, {'1', '.', '0'}},
      {"reported configuration", [&](auto&) { ZukiInterface::ZukiConfigurationEvent.Raise(five); }, 2, Cat({five, Bytes(11, 0)})},
  };
  auto& analytics = ZukiAnalytics::Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start has already queued its own record, so each case is measured by growth. Exactly one
    // more record is wanted; a source subscribed twice would give two.
    const auto before = analytics.commands().size();
    c.record(analytics);
    ASSERT_EQ(analytics.commands().size(), before + 1);
    EXPECT_EQ(analytics.commands().entries().back().bytes, Record(c.event, c.payload));
  }
}

TEST_F(AnalyticsTest, SomeCallsRecordNothing) {
  auto& analytics = ZukiAnalytics::Start();
  const auto before = analytics.commands().size();
  analytics.ScreenChanged("workspace");
  // States 0 and 1 leave no trace, whether by direct call or through the event; state 2 is the one
  // recorded as event 14 in the cases above.
  analytics.ConnectionStateChanged(0);
  ZukiPlugin::ConnectionStateChangedEvent.Raise(1);
  EXPECT_EQ(analytics.commands().size(), before);
}

TEST_F(AnalyticsTest, AppTypeComesFromTheProductName) {
  const std::pair<const char*, int> cases[] = {{"Zuki Pilot", 1}, {"Zuki Logic", 2}, {"Zuki Stacks", 3}, {"RoboKit", 0}, {"", 0}};
  for (auto [name, type] : cases) EXPECT_EQ(ZukiAnalytics::AppType(name), type) << name;
}

TEST_F(AnalyticsTest, QueueFileReadingStopsAtTheFirstFault) {
  const Bytes a = Record(3, kProjectBytes), b = Record(12, {0, 1});
  // Kept by name because one case below drops its last byte, leaving a length that promises one
  // byte more than the file has.
  const Bytes framedB = Framed(b);
  struct Case {
    const char* name;
    Bytes file;
    std::vector<Bytes> records;
  };
  // An empty record is valid and reading goes on past it. The limit is 4096: the bytes 01 10 00 00
  // mean 4097 and are refused although 5000 bytes follow. After a bad length nothing more is read,
  // even if a whole record comes next.
  const Case cases[] = {
      {"whole", Cat({Framed(a), Framed(b)}), {a, b}},
      {"empty record", Cat({Framed({}), Framed(b)}), {{}, b}},
      {"length cut off", Cat({Framed(a), {5, 0}}), {a}},
      {"last record short of its length", Cat({Framed(a), Bytes(framedB.begin(), framedB.end() - 1)}), {a}},
      {"huge length", Cat({Framed(a), {0x01, 0x10, 0x00, 0x00}, Bytes(5000, 1)}), {a}},  // 4097
      {"negative length", Cat({{0xff, 0xff, 0xff, 0xff}, Framed(a)}), {}},
      {"largest length allowed", Framed(Bytes(4096, 9)), {Bytes(4096, 9)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AnalyticsQueue::Parse(c.file), c.records);
  }
}

TEST_F(AnalyticsTest, QueueKeepsTheNewestTenThousand) {
  AnalyticsQueue queue;
  // Each record holds its own number, low byte first. Five too many push out numbers 0 to 4, so
  // the front must be number 5, the bytes {5, 0}.
  for (std::uint32_t i = 0; i < AnalyticsQueue::MaxRecords + 5; ++i)
    queue.Append({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)});
  EXPECT_EQ(queue.size(), AnalyticsQueue::MaxRecords);
  EXPECT_EQ(queue.front().bytes, (Bytes{5, 0}));
  EXPECT_FALSE(queue.Append(Bytes(AnalyticsQueue::MaxRecordBytes + 1, 0)));
  AnalyticsQueue copy;
  copy.Load(queue.Serialize());
  ASSERT_EQ(copy.size(), queue.size());
  EXPECT_EQ(copy.entries().back().bytes, queue.entries().back().bytes);
}

TEST_F(AnalyticsTest, QueueFileIsLoadedAtStartAndWrittenAfterChangesFocusLossAndQuit) {
  const Bytes old = Record(3, kProjectBytes);
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(ZukiAnalytics::Path(), Framed(old)));
  // With no answer coming, an upload cannot finish and take records off the queue while the file
  // is being compared.
  service.Answer("/api/event", {.stall = true});
  auto& analytics = ZukiAnalytics::Start();
  EXPECT_EQ(Queued(), (std::vector<Bytes>{old, Record(12, {0, 1})}));
  clock.Frames(1);
  EXPECT_EQ(FileBytes(), Cat({Framed(old), Framed(Record(12, {0, 1}))}));  // the frame's change is on disk

  // No frame runs between the focus loss and the read, so the file must be written during the call
  // itself.
  engine::Scene::SendApplicationFocus(false);
  EXPECT_EQ(FileBytes().size(), Cat({Framed(old), Framed(Record(12, {0, 1})), Framed(Record(10, {}))}).size());
  EXPECT_EQ(AnalyticsQueue::Parse(FileBytes()).back(), Record(10, {}));

  // Recorded after the last write and with no frame following, so it can reach the file only
  // through the reset.
  analytics.SystemFirmwareUpdateBegin();
  engine::Scene::Reset();  // quitting
  EXPECT_EQ(AnalyticsQueue::Parse(FileBytes()).back(), Record(15, {}));
}

// A damaged queue file keeps its whole records and is kept aside, logged, before a save replaces it.
TEST_F(AnalyticsTest, ADamagedQueueFileIsLoggedAndKeptAside) {
  const Bytes old = Record(3, kProjectBytes);
  // One whole record, then an impossible length and 40 stray bytes. The fault therefore lies at
  // byte Framed(old).size(), the offset the log line must name.
  const Bytes damaged = Cat({Framed(old), {0xff, 0xff, 0xff, 0xff}, Bytes(40, 7)});
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(ZukiAnalytics::Path(), damaged));
  service.Answer("/api/event", {.stall = true});
  // Capturing begins before Start, since the file is read and the damage logged in there.
  engine::LogCapture log;
  ZukiAnalytics::Start();
  EXPECT_EQ(Queued().front(), old);
  EXPECT_TRUE(log.Contains("Analytics: " + ZukiAnalytics::Path() + " is damaged after 1 records (byte " +
                           std::to_string(Framed(old).size()) + " of " + std::to_string(damaged.size()) + "); the rest is dropped"));
  // This frame saves the queue over the damaged file, so the copy beside it must already hold all
  // the original bytes.
  clock.Frames(1);
  EXPECT_EQ(engine::Storage::ReadBytes(ZukiAnalytics::Path() + ".bad"), damaged);
  EXPECT_EQ(AnalyticsQueue::Parse(FileBytes()).front(), old) << "the whole record is written back";
}

TEST_F(AnalyticsTest, AppStartAloneStaysQueuedAndUnsent) {
  ZukiAnalytics::Start();
  clock.Frames(10);
  EXPECT_EQ(Queued(), (std::vector<Bytes>{Record(12, {0, 1})}));
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(AnalyticsTest, UploaderSendsOneAtATimeAndDropsWhatTheServiceRefuses) {
  auto& analytics = ZukiAnalytics::Start();
  engine::LogCapture log;
  analytics.ProjectCreate(kProject);  // starts the uploader: AppStart goes first
  analytics.ProjectEnter(kProject);   // recorded while a request is in flight
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Posted(), (std::vector<Bytes>{Record(12, {0, 1}), Record(3, kProjectBytes), Record(13, kProjectBytes)}));
  for (const auto& s : service.RequestsTo("/api/event")) {
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.contentType, "application/octet-stream");
    EXPECT_FALSE(s.hasCookie);
  }
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(log.Contains("Analytics command " + ZukiAnalytics::Describe(Record(3, kProjectBytes)) + " is done!"));

  // An error status is still an answer: the record is logged and dropped, not retried. Compare the
  // stall in the next test, where no answer comes and the record stays.
  service.Answer("/api/event", {500, "oops"});
  analytics.ProjectPlay(kProject);
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(log.Contains("Analytics error: HTTP/1.1 500 Internal Server Error code: 500"));
  EXPECT_TRUE(log.Contains("text: oops"));
  EXPECT_TRUE(log.Contains("command: " + ZukiAnalytics::Describe(Record(5, kProjectBytes))));
}

TEST_F(AnalyticsTest, NetworkErrorKeepsTheRecordUntilTheNextEventRestartsTheUploader) {
  service.Answer("/api/event", {.stall = true});  // times out: a network error
  auto& analytics = ZukiAnalytics::Start();
  engine::LogCapture log;
  analytics.ProjectStop(kProject);
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(log.ContainsPrefix("Analytics network error: "));
  EXPECT_EQ(Queued(), (std::vector<Bytes>{Record(12, {0, 1}), Record(6, kProjectBytes)}));
  // Remembered instead of a fixed number, so the checks below hold however many requests were made
  // before the uploader stopped.
  const auto attempts = Posted().size();
  clock.Frames(20);
  EXPECT_EQ(Posted().size(), attempts);  // idle until something starts it

  service.Answer("/api/event", {});
  // The focus loss is itself recorded as event 10, yet it only waits in the queue until another
  // event starts the uploader.
  engine::Scene::SendApplicationFocus(false);  // does not start it
  clock.Frames(5);
  EXPECT_EQ(Posted().size(), attempts);
  analytics.ProjectDelete(kProject);
  ASSERT_TRUE(Idle());
  const auto posted = Posted();
  // Index attempts is the first request after the restart. The queue is sent oldest first, so the
  // app start leads and the deletion, recorded last, ends it.
  EXPECT_EQ(posted.at(attempts), Record(12, {0, 1}));  // the one that failed goes first
  EXPECT_EQ(posted.back(), Record(7, kProjectBytes));
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
}  // namespace accounttest
