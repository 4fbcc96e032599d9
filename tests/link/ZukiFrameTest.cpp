#include <thread>

#include "engine/core/Log.h"
#include "LinkFixture.h"

using namespace linktest;

namespace {

// Every dispatched frame as "CMD:body" in hex, from CommandEvent.
class ZukiFrames : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    sub_ = ZukiInterface::CommandEvent.Subscribe(
        [this](std::uint8_t c, const Bytes& body) { seen_.push_back(HexOf(Bytes{c}) + ":" + HexOf(body)); });
  }
  std::vector<std::string> seen_;
  engine::Subscription sub_;
};

struct DeliveryCase {
  const char* name;
  std::vector<Bytes> deliveries;  // each handed to the plug-in handler in turn
  std::vector<std::string> frames;
  int leftOver;
};

Bytes Repeat(const Bytes& frame, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

}  // namespace

TEST_F(ZukiFrames, DeliveriesBecomeFramesInArrivalOrder) {
  const std::vector<DeliveryCase> cases = {
      {"one frame", {Hex("C0 02 05 01")}, {"C0:05 01"}, 0},
      {"single byte cuts nothing", {Hex("C0")}, {}, 1},
      {"byte at a time", {Hex("C0"), Hex("02"), Hex("05"), Hex("01")}, {"C0:05 01"}, 0},
      {"two and a half", {Hex("C0 02 05 01 10 02 50 01 12 01"), Hex("28")}, {"C0:05 01", "10:50 01", "12:28"}, 0},
      {"empty body", {Hex("11 00")}, {"11:"}, 0},
      {"empty delivery", {Bytes{}}, {}, 0},
      {"unknown command", {Hex("7F 01 AA")}, {"7F:AA"}, 0},
      {"header only waits", {Hex("07 05"), Hex("33 2E 31 2E 39")}, {"07:33 2E 31 2E 39"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    ZukiInterface::ClearReceiveBuffer(ZukiInterface::Source::Bluetooth);
    for (const auto& d : c.deliveries) Deliver(d);
    EXPECT_EQ(seen_, c.frames);
    EXPECT_EQ(ZukiInterface::BufferedBytes(), c.leftOver);
  }
}

TEST_F(ZukiFrames, ThreeThousandBytesAtOnceLoseNothing) {
  // 750 frames of 4 bytes: more than the 2048-byte buffer holds in one go.
  const Bytes burst = Repeat(Hex("C0 02 07 01"), 750);
  Deliver(burst);
  EXPECT_EQ(seen_.size(), 750u);
  EXPECT_EQ(ZukiInterface::BufferedBytes(), 0);
  // Long frames across the slice boundary too: 13 frames of 257 bytes with one byte held back.
  seen_.clear();
  Bytes big = Repeat(Bytes{0x7F, 0xFF}, 1);
  big.resize(257, 0xAB);
  Bytes bigs = Repeat(big, 13);
  Deliver(Bytes(bigs.begin(), bigs.end() - 1));
  EXPECT_EQ(seen_.size(), 12u);
  Deliver(Bytes{0xAB});
  EXPECT_EQ(seen_.size(), 13u);
}

TEST_F(ZukiFrames, HalfFrameOfALostLinkDoesNotCorruptTheNext) {
  ZukiPlugin::onConnectionStateChanged(2);
  Deliver(Hex("C0 02 05"));  // the link drops mid-frame
  ZukiPlugin::onConnectionStateChanged(0);
  ZukiPlugin::onConnectionStateChanged(1);
  ZukiPlugin::onConnectionStateChanged(2);
  Deliver(Hex("10 02 50 01"));
  EXPECT_EQ(seen_, (std::vector<std::string>{"10:50 01"}));
}

TEST_F(ZukiFrames, SourcesHaveTheirOwnBuffers) {
  const Bytes half = Hex("C0 02 05");
  ZukiInterface::ReceiveData(half, 3, ZukiInterface::Source::WiFi);
  Deliver(Hex("10 02 50 01"));
  ZukiInterface::ReceiveData(Hex("01"), 1, ZukiInterface::Source::WiFi);
  MainThreadRunner::RunPass();
  EXPECT_EQ(seen_, (std::vector<std::string>{"10:50 01", "C0:05 01"}));
}

TEST_F(ZukiFrames, DispatchLogsEachFrame) {
  engine::LogCapture log;
  Deliver(Hex("7F 02 0A FF 11 00"));
  EXPECT_TRUE(log.Contains("Receiving command: 7F data: 0A-FF"));
  EXPECT_TRUE(log.Contains("Receiving command: 11 data: "));
}

TEST_F(ZukiFrames, DeliveriesFromTheLinkThreadAreDispatchedOnlyByThePass) {
  std::thread plugin([] {
    for (int i = 0; i < 200; ++i) {
      const Bytes frame = Hex("C0 02 00 01");
      ZukiPlugin::onDataReceived(frame.data(), 2);
      ZukiPlugin::onDataReceived(frame.data() + 2, 2);
    }
  });
  plugin.join();
  EXPECT_TRUE(seen_.empty());
  MainThreadRunner::RunPass();
  EXPECT_EQ(seen_.size(), 200u);
}

TEST_F(ZukiFrames, FramesKeepTheirPlaceAmongOtherQueuedSteps) {
  ZukiPlugin::onDataReceived(Hex("C0 02 01 01 C0 02 02").data(), 7);
  MainThreadRunner::AddCommand([this] { seen_.push_back("step"); });
  ZukiPlugin::onDataReceived(Hex("01 11 00").data(), 3);
  ZukiInterface::InvokeCurrentState(4);
  MainThreadRunner::RunPass();
  EXPECT_EQ(seen_, (std::vector<std::string>{"C0:01 01", "step", "C0:02 01", "11:", "31:04"}));
  // Frames whose steps were dropped are never dispatched, not even by a later delivery's step.
  seen_.clear();
  ZukiPlugin::onDataReceived(Hex("10 02 50 01").data(), 4);
  MainThreadRunner::Clear();
  ZukiPlugin::onDataReceived(Hex("12 01 28").data(), 3);
  MainThreadRunner::RunPass();
  EXPECT_EQ(seen_, (std::vector<std::string>{"12:28"}));
}

TEST_F(ZukiFrames, FrameFromTheLinkThreadDuringAPassIsNotOvertaken) {
  // While a frame is handled the plug-in's thread delivers another (its step waits for the next
  // pass) and the handler injects a state report (its step runs in this pass): none is lost, and
  // they go out in the order they arrived.
  auto handler = ZukiInterface::ActionResponseEvent.Subscribe([](std::uint8_t id, std::uint8_t) {
    if (id != 1) return;
    std::thread([] { ZukiPlugin::onDataReceived(Hex("C0 02 02 01").data(), 4); }).join();
    ZukiInterface::InvokeCurrentState(7);
  });
  Deliver(Hex("C0 02 01 01"));
  MainThreadRunner::RunPass();
  EXPECT_EQ(seen_, (std::vector<std::string>{"C0:01 01", "C0:02 01", "31:07"}));
}

TEST_F(ZukiFrames, BothSourcesDeliverWhileThePassRuns) {
  // The plug-in's thread delivers Bluetooth frames while the main thread takes Wi-Fi frames and
  // runs passes; each source's frames arrive whole and in order.
  constexpr int kFrames = 500;
  std::thread plugin([] {
    for (int i = 0; i < kFrames; ++i) {
      const Bytes frame{0xC0, 0x02, static_cast<std::uint8_t>(i), 0x01};
      ZukiPlugin::onDataReceived(frame.data(), 3);
      ZukiPlugin::onDataReceived(frame.data() + 3, 1);
    }
  });
  for (int i = 0; i < kFrames; ++i) {
    ZukiInterface::ReceiveData(Bytes{0x31, 0x01, static_cast<std::uint8_t>(i)}, 3, ZukiInterface::Source::WiFi);
    MainThreadRunner::RunPass();
  }
  plugin.join();
  MainThreadRunner::RunPass();
  int bluetooth = 0, wifi = 0;
  for (const std::string& frame : seen_) {
    if (frame.starts_with("C0:")) {
      EXPECT_EQ(frame, "C0:" + HexOf(Bytes{static_cast<std::uint8_t>(bluetooth), 0x01}));
      ++bluetooth;
    } else {
      EXPECT_EQ(frame, "31:" + HexOf(Bytes{static_cast<std::uint8_t>(wifi)}));
      ++wifi;
    }
  }
  EXPECT_EQ(bluetooth, kFrames);
  EXPECT_EQ(wifi, kFrames);
}
