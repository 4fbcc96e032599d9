// The TCP robot backend against plain loopback sockets: the run option, advertising only while
// the port accepts, trial connections that end cleanly, frame order up to a disconnect, the name
// a rename sends, the connect time-out, and a prompt shutdown whatever the backend is doing.
#include "engine/plugin/TcpPluginBackend.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"

namespace {

using engine::TcpPluginBackend;
using engine::TcpSocket;
using Bytes = std::vector<std::uint8_t>;

// Every callback as one line, in order ("found ID NAME", "state 1", "ready", "sent 0", "data N").
class Recorder : public engine::PluginCallback {
public:
  void onDeviceDiscovered(const std::string& id, const std::optional<std::string>& name, int) override {
    Add("found " + id + " " + name.value_or("?"));
  }
  void onServicesDiscovered() override { Add("services"); }
  void onCharacteristicsDiscovered() override { Add("ready"); }
  void onConnectionStateChanged(int state) override { Add("state " + std::to_string(state)); }
  void onDataReceived(const std::uint8_t*, int size) override { Add("data " + std::to_string(size)); }
  void onDataTransmitted(int counter) override { Add("sent " + std::to_string(counter)); }

  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }
  int Count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }
  // Waits up to `seconds` for `line` to have been seen.
  bool WaitFor(const std::string& line, double seconds = 5) const {
    const double deadline = engine::RealTime::SinceStartup() + seconds;
    while (Count(line) == 0) {
      if (engine::RealTime::SinceStartup() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

private:
  void Add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Reads everything the peer sends until its end; false when the connection was reset instead.
bool ReadToEnd(const TcpSocket& socket, Bytes& out) {
  for (;;) {
    std::uint8_t buffer[512];
    const ssize_t n = ::recv(socket.Descriptor(), buffer, sizeof(buffer), 0);
    if (n == 0) return true;
    if (n < 0) return false;
    out.insert(out.end(), buffer, buffer + n);
  }
}

class TcpBackend : public ::testing::Test {
protected:
  void SetUp() override {
    listener_ = TcpSocket::Listen("127.0.0.1", 0);
    ASSERT_TRUE(listener_.Valid());
    port_ = listener_.LocalPort();
  }

  TcpPluginBackend& Make(std::string name = "TCP", double connectTimeoutSeconds = 3.0) {
    backend_.reset();
    TcpPluginBackend::Settings settings;
    settings.port = port_;
    settings.name = std::move(name);
    settings.advertisingPeriodSeconds = 0.02;
    settings.connectTimeoutSeconds = connectTimeoutSeconds;
    backend_ = std::make_unique<TcpPluginBackend>(settings);
    backend_->setCallback(&recorder_);
    return *backend_;
  }
  std::string Found(const std::string& name) const {
    return "found tcp:127.0.0.1:" + std::to_string(port_) + " ZW_" + name;
  }
  // Connects the backend and accepts its connection; invalid when either failed.
  TcpSocket Connected() {
    backend_->connectDevice(backend_->Identifier());
    TcpSocket peer = listener_.Accept(5);
    EXPECT_TRUE(recorder_.WaitFor("ready"));
    return peer;
  }
  // Fills the listener's queue (its backlog is 1), so that a further connection is never settled.
  void FillQueue() {
    for (int i = 0; i < 2; ++i) waiting_.push_back(TcpSocket::Connect("127.0.0.1", port_));
  }
  void Send(const Bytes& frame) {
    backend_->transmitData(reinterpret_cast<const std::int8_t*>(frame.data()), static_cast<int>(frame.size()));
  }

  TcpSocket listener_;
  int port_ = 0;
  Recorder recorder_;
  std::unique_ptr<TcpPluginBackend> backend_;
  TcpSocket peer_;
  std::vector<TcpSocket> waiting_;
};

TEST(TcpBackendOption, ReadsAddressAndOptionalName) {
  struct Case {
    const char* option;
    const char* host;
    int port;
    const char* name;
  } good[] = {
      {"tcp:127.0.0.1:32124", "127.0.0.1", 32124, "TCP"},
      {"tcp:127.0.0.1:32124,name=Robby", "127.0.0.1", 32124, "Robby"},
      {"tcp:[::1]:9,name=Ro by 2", "::1", 9, "Ro by 2"},
      {"tcp:::1:65535", "::1", 65535, "TCP"},
      {"tcp:127.0.0.1:1,name=ABCDEFGHIJKLMNOP", "127.0.0.1", 1, "ABCDEFGHIJKLMNOP"},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.option);
    const auto settings = TcpPluginBackend::FromOption(c.option);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->host, c.host);
    EXPECT_EQ(settings->port, c.port);
    EXPECT_EQ(settings->name, c.name);
  }
  for (const char* bad : {"tcp:127.0.0.1", "tcp:127.0.0.1:0", "tcp:127.0.0.1:65536", "tcp::5", "tcp:127.0.0.1:x",
                          "tcp:127.0.0.1:5,name=", "tcp:127.0.0.1:5,name=ABCDEFGHIJKLMNOPQ", "tcp:127.0.0.1:5,nick=A",
                          "tcp:127.0.0.1:5,name=R\xC3\xB6" "by", "tcp:127.0.0.1:5,name=a\tb", "udp:127.0.0.1:5", "sim"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TcpPluginBackend::FromOption(bad).has_value());
  }
}

TEST_F(TcpBackend, AdvertisesOnlyWhileThePortAcceptsAndEndsEachTrialCleanly) {
  auto& backend = Make("Robby");
  backend.startScan();
  ASSERT_TRUE(recorder_.WaitFor(Found("Robby")));
  // The trial connection carries no byte and ends with the stream's end, not a reset.
  TcpSocket trial = listener_.Accept(5);
  ASSERT_TRUE(trial.Valid());
  Bytes bytes;
  EXPECT_TRUE(ReadToEnd(trial, bytes));
  EXPECT_TRUE(bytes.empty());

  listener_.Close();  // the robot's program is gone
  Sleep(0.05);
  recorder_.Clear();
  Sleep(0.3);  // fifteen periods
  EXPECT_TRUE(recorder_.Lines().empty()) << recorder_.Lines().front();

  listener_ = TcpSocket::Listen("127.0.0.1", port_);  // and back
  ASSERT_TRUE(listener_.Valid());
  EXPECT_TRUE(recorder_.WaitFor(Found("Robby")));

  backend.stopScan();
  Sleep(0.05);
  recorder_.Clear();
  Sleep(0.2);
  EXPECT_TRUE(recorder_.Lines().empty());
}

TEST_F(TcpBackend, FramesBeforeADisconnectReachThePeerAndARenameIsAdvertised) {
  auto& backend = Make();
  TcpSocket peer = Connected();
  ASSERT_TRUE(peer.Valid());
  const Bytes battery{0x10, 0x00}, rename{0x06, 0x05, 'R', 'o', 'b', 'b', 'y'}, empty{0x06, 0x00};
  Send(battery);
  Send(rename);
  Send(empty);  // refused by the robot: the name stays
  backend.disconnectDevice();
  Bytes received;
  EXPECT_TRUE(ReadToEnd(peer, received));
  Bytes expected = battery;
  expected.insert(expected.end(), rename.begin(), rename.end());
  expected.insert(expected.end(), empty.begin(), empty.end());
  EXPECT_EQ(received, expected);
  ASSERT_TRUE(recorder_.WaitFor("state 0"));
  EXPECT_EQ(recorder_.Count("sent 2"), 1);

  recorder_.Clear();
  backend.startScan();
  EXPECT_TRUE(recorder_.WaitFor(Found("Robby")));
  EXPECT_EQ(recorder_.Count(Found("TCP")), 0);
}

TEST_F(TcpBackend, RenameWithoutALinkChangesNothing) {
  auto& backend = Make();
  Send({0x06, 0x05, 'R', 'o', 'b', 'b', 'y'});
  ASSERT_TRUE(recorder_.WaitFor("sent 0"));  // still reported, as the Bluetooth plug-in does
  backend.startScan();
  EXPECT_TRUE(recorder_.WaitFor(Found("TCP")));
  EXPECT_EQ(recorder_.Count(Found("Robby")), 0);
}

TEST_F(TcpBackend, ConnectThatCannotBeMadeGivesOneThenZero) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* identifier;  // null: the backend's own
    double connectTimeoutSeconds;
    bool disconnect;  // the app gives up while the connection is under way
  } cases[] = {
      {"unknown identifier", [] {}, "tcp:127.0.0.1:1", 3, false},
      {"refused", [this] { listener_.Close(); }, nullptr, 3, false},
      {"never accepted: the time-out", [this] { FillQueue(); }, nullptr, 0.1, false},
      {"never accepted: disconnected meanwhile", [this] { FillQueue(); }, nullptr, 60, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    recorder_.Clear();
    auto& backend = Make("TCP", c.connectTimeoutSeconds);
    c.arrange();
    backend.connectDevice(c.identifier ? c.identifier : backend.Identifier());
    if (c.disconnect) {
      ASSERT_TRUE(recorder_.WaitFor("state 1"));
      backend.disconnectDevice();
    }
    EXPECT_TRUE(recorder_.WaitFor("state 0", 2));
    EXPECT_EQ(recorder_.Lines(), (std::vector<std::string>{"state 1", "state 0"}));
  }
}

TEST_F(TcpBackend, ShutsDownPromptlyWhateverItIsDoing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"idle", [] {}},
      {"scanning", [this] { backend_->startScan(); }},
      {"connected", [this] { peer_ = Connected(); }},
      {"connecting to a port that never answers",
       [this] {
         FillQueue();
         backend_->connectDevice(backend_->Identifier());
         EXPECT_TRUE(recorder_.WaitFor("state 1"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // a fresh port: trial connections of one case must not fill the next one's queue
    recorder_.Clear();
    auto& backend = Make();
    c.arrange();
    Sleep(0.05);
    const double start = engine::RealTime::SinceStartup();
    backend.Shutdown();
    EXPECT_LT(engine::RealTime::SinceStartup() - start, 1.0);
    backend_.reset();
  }
}

}  // namespace
