/*
 * Calls the plug-in's static callbacks as the platform side would and checks what reaches
 * subscribers and the recording backend. A callback may update state at once, but its event waits
 * in the MainThreadRunner queue, so a test fires callbacks, checks that nothing was raised yet,
 * then calls RunPass and looks at the results. DisconnectDevice(true) is the exception and raises
 * inside the call. Subscribing has to come before the callback, because a report nobody listens to
 * is not queued.
 */
#include "LinkFixture.h"

#include <functional>
#include <optional>

using namespace linktest;

namespace {
class ZukiPluginTest : public LinkTest {};
}  // namespace

// Two forms of a name are in play: the event carries the advertised text unchanged, while the name
// remembered for ConnectDevice has lost its "ZW_" prefix. For dev-1 the first name stays, so
// connecting gives "Rover" although "ZW_Other" was heard later.
TEST_F(ZukiPluginTest, DiscoveryStoresNamesWithoutPrefixAndKeepsTheFirst) {
  std::vector<std::string> raised;
  auto sub = ZukiPlugin::DeviceDiscoveredEvent.Subscribe(
      [&](const std::string& id, const std::string& name, int rssi) { raised.push_back(id + "=" + name + "@" + std::to_string(rssi)); });
  EXPECT_EQ(ZukiPlugin::LastName(), "Zuki");
  ZukiPlugin::onDeviceDiscovered("dev-1", std::string("ZW_Rover"), -55);
  ZukiPlugin::onDeviceDiscovered("dev-1", std::string("ZW_Other"), -60);
  // An advert without a name is still raised, with an empty string in place of the name.
  ZukiPlugin::onDeviceDiscovered("dev-2", std::nullopt, -70);
  // The prefix match is case-sensitive: "zw_lower" is remembered whole, as the later connect to
  // dev-3 shows.
  ZukiPlugin::onDeviceDiscovered("dev-3", std::string("zw_lower"), -70);
  EXPECT_TRUE(raised.empty());  // raised on the main thread
  MainThreadRunner::RunPass();
  EXPECT_EQ(raised, (std::vector<std::string>{"dev-1=ZW_Rover@-55", "dev-1=ZW_Other@-60", "dev-2=@-70", "dev-3=zw_lower@-70"}));
  ZukiPlugin::ConnectDevice("dev-1");
  EXPECT_EQ(ZukiPlugin::LastDevice(), "dev-1");
  EXPECT_EQ(ZukiPlugin::LastName(), "Rover");
  // A name set by hand holds until the next ConnectDevice, which looks the name up again by device
  // id.
  ZukiPlugin::SetLastName("Speedy");
  EXPECT_EQ(ZukiPlugin::LastName(), "Speedy");
  ZukiPlugin::ConnectDevice("dev-3");
  EXPECT_EQ(ZukiPlugin::LastName(), "zw_lower");
  // An id that was never discovered falls back to the default name, and the connect call still
  // goes to the backend.
  ZukiPlugin::ConnectDevice("unknown");
  EXPECT_EQ(ZukiPlugin::LastName(), "Zuki");
  EXPECT_EQ(backend_.calls.back(), "connectDevice unknown");
}

// An advert is queued when its name or signal level differs from what was last raised for that
// device, or when that memory was dropped. The level function decides which strengths count as
// equal: -52 and -58 both divide to -5, while -61 gives -6.
TEST_F(ZukiPluginTest, AnAdvertThatTellsNothingNewIsCountedNotQueued) {
  // Levels of ten dBm stand in for what a list shows of a strength.
  ZukiPlugin::SetSignalLevels([](int rssi) { return rssi / 10; });
  std::vector<std::string> raised;
  auto sub = ZukiPlugin::DeviceDiscoveredEvent.Subscribe(
      [&](const std::string& id, const std::string& name, int rssi) { raised.push_back(id + "=" + name + "@" + std::to_string(rssi)); });
  // The cases share one running state, so their order matters: each is compared with what earlier
  // cases raised. Moving or removing one can change the expected result of those after it.
  struct Case {
    const char* what;
    std::function<void()> before;  // on the main thread, before the advert
    const char* id;
    std::optional<std::string> name;
    int rssi;
    bool queued;
  };
  const Case cases[] = {
      {"first", {}, "dev-1", "ZW_Rover", -52, true},
      {"the same again", {}, "dev-1", "ZW_Rover", -52, false},
      {"a strength within the level", {}, "dev-1", "ZW_Rover", -58, false},
      {"another level", {}, "dev-1", "ZW_Rover", -61, true},
      {"another name", {}, "dev-1", "ZW_Rex", -61, true},
      {"the name gone", {}, "dev-1", std::nullopt, -61, true},
      {"another device, same advert", {}, "dev-2", std::nullopt, -61, true},
      {"a new scan", [] { ZukiPlugin::StartScan(); }, "dev-1", std::nullopt, -61, true},
      {"a stopped scan", [] { ZukiPlugin::StopScan(); }, "dev-2", std::nullopt, -61, true},
      {"its row went", [] { ZukiPlugin::TellNextAdvert("dev-1"); }, "dev-1", std::nullopt, -61, true},
      {"another's row went", [] { ZukiPlugin::TellNextAdvert("dev-1"); }, "dev-2", std::nullopt, -61, false},
  };
  std::uint64_t heard = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    // Read after the case's own step, so this check covers the advert alone. A step that cleared
    // the counts would show in the sum after the loop.
    const std::uint64_t before = ZukiPlugin::TimesHeard(c.id);
    raised.clear();
    ZukiPlugin::onDeviceDiscovered(c.id, c.name, c.rssi);
    // Only a queued advert wakes the window.
    EXPECT_EQ(MainThreadRunner::Pending(), c.queued ? 1u : 0u);
    MainThreadRunner::RunPass();
    EXPECT_EQ(raised.size(), c.queued ? 1u : 0u);
    EXPECT_EQ(ZukiPlugin::TimesHeard(c.id), before + 1);  // counted either way
    ++heard;
  }
  // Eight adverts for dev-1 and three for dev-2 make the eleven heard, so starting or stopping a
  // scan and TellNextAdvert leave the counts alone.
  EXPECT_EQ(ZukiPlugin::TimesHeard("dev-1") + ZukiPlugin::TimesHeard("dev-2"), heard);
  EXPECT_EQ(ZukiPlugin::TimesHeard("never"), 0u);
}

// An advert is remembered as told only if someone could hear it. Were the first one recorded
// without a subscriber, the identical second one would be dropped as a repeat and a late listener
// would never learn of the device.
TEST_F(ZukiPluginTest, AnAdvertNobodyListensToIsTheNextOneRaised) {
  ZukiPlugin::SetSignalLevels([](int rssi) { return rssi / 10; });
  ZukiPlugin::onDeviceDiscovered("dev-1", std::string("ZW_Rover"), -50);
  EXPECT_EQ(MainThreadRunner::Pending(), 0u);
  int raised = 0;
  auto sub = ZukiPlugin::DeviceDiscoveredEvent.Subscribe([&](const std::string&, const std::string&, int) { ++raised; });
  ZukiPlugin::onDeviceDiscovered("dev-1", std::string("ZW_Rover"), -50);
  MainThreadRunner::RunPass();
  EXPECT_EQ(raised, 1);
}

// The callback stores the state itself and queues just the event, so code that polls
// ConnectionState sees 2 before any handler runs.
TEST_F(ZukiPluginTest, StateIsVisibleBeforeItsEvent) {
  std::vector<int> states;
  auto sub = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int s) { states.push_back(s); });
  ZukiPlugin::onConnectionStateChanged(2);
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 2);
  EXPECT_TRUE(states.empty());
  MainThreadRunner::RunPass();
  EXPECT_EQ(states, (std::vector<int>{2}));
}

// With true the call sets state 0 and raises the event before it returns, without a runner pass;
// with false it raises nothing and leaves the event to the plug-in's later report. The backend is
// told to disconnect in either case.
TEST_F(ZukiPluginTest, DisconnectDeviceRaisesAtOnceOnlyWhenAsked) {
  ZukiPlugin::onConnectionStateChanged(2);
  MainThreadRunner::RunPass();
  ZukiPlugin::DisconnectDevice(true);  // no subscribers: just the state
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 0);
  std::vector<int> states;
  auto sub = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([&](int s) { states.push_back(s); });
  ZukiPlugin::onConnectionStateChanged(2);
  MainThreadRunner::RunPass();
  // Drops the 2 from reconnecting, so that the list holds just what the disconnect calls raise.
  states.clear();
  ZukiPlugin::DisconnectDevice(true);
  EXPECT_EQ(states, (std::vector<int>{0}));
  ZukiPlugin::DisconnectDevice(false);
  EXPECT_EQ(states, (std::vector<int>{0}));
  // The plug-in's own state-0 report follows; handlers see a second 0.
  ZukiPlugin::onConnectionStateChanged(0);
  MainThreadRunner::RunPass();
  EXPECT_EQ(states, (std::vector<int>{0, 0}));
  EXPECT_EQ(backend_.calls, (std::vector<std::string>{"disconnectDevice", "disconnectDevice", "disconnectDevice"}));
}

// A null pointer is ignored even with a size of 4, and a valid pointer is ignored with a size of
// 0. Neither call adds to the parser's buffer or queues an event, which is why a single event is
// counted at the end.
TEST_F(ZukiPluginTest, EmptyDataIsIgnoredAndDataEventsCarryACopy) {
  int raised = 0;
  Bytes copy;
  auto sub = ZukiPlugin::DataReceivedEvent.Subscribe([&](const Bytes& data, int size) {
    ++raised;
    copy = data;
    EXPECT_EQ(size, static_cast<int>(data.size()));
  });
  ZukiPlugin::onDataReceived(nullptr, 4);
  Bytes frame = Hex("C0 02 01 01");
  ZukiPlugin::onDataReceived(frame.data(), 0);
  EXPECT_EQ(ZukiInterface::BufferedBytes(), 0);
  ZukiPlugin::onDataReceived(frame.data(), 4);
  // Overwriting the array between the callback and the pass proves that the queued event owns its
  // bytes; an event holding the pointer would deliver four zeros.
  frame.assign(4, 0);  // the plug-in reuses its array
  MainThreadRunner::RunPass();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(copy, Hex("C0 02 01 01"));
}

// Reports with a subscriber are raised in the order they arrived. The services report has none, so
// two entries are pending after three callbacks.
TEST_F(ZukiPluginTest, ReadyAndTransmittedReportsAreQueued) {
  std::vector<std::string> seen;
  auto a = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe([&] { seen.push_back("ready"); });
  auto b = ZukiPlugin::DataTransmittedEvent.Subscribe([&](int c) { seen.push_back("sent " + std::to_string(c)); });
  ZukiPlugin::onServicesDiscovered();  // nobody listens: nothing queued
  ZukiPlugin::onCharacteristicsDiscovered();
  ZukiPlugin::onDataTransmitted(3);
  EXPECT_EQ(MainThreadRunner::Pending(), 2u);
  MainThreadRunner::RunPass();
  EXPECT_EQ(seen, (std::vector<std::string>{"ready", "sent 3"}));
}

// TransmitData hands back the backend's answer, here 0 or 1 depending on the bytes. With the
// backend gone it returns -1, and the screen scale falls back to 1.
TEST_F(ZukiPluginTest, CallsForwardToTheBackend) {
  ZukiPlugin::StartScan();
  ZukiPlugin::StopScan();
  EXPECT_EQ(ZukiPlugin::GetWiFiSSID(), "HomeNet");
  EXPECT_EQ(ZukiPlugin::TransmitData(Bytes{1, 0}), 0);
  EXPECT_EQ(ZukiPlugin::TransmitData(Bytes{2, 0}), 1);
  EXPECT_EQ(backend_.calls, (std::vector<std::string>{"startScan", "stopScan"}));
  ZukiPlugin::Reset();  // no backend: calls are harmless
  EXPECT_EQ(ZukiPlugin::TransmitData(Bytes{1, 0}), -1);
  EXPECT_EQ(ZukiPlugin::GetScreenScale(), 1.0f);
}
