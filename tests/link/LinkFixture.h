#pragma once
// Shared set-up of the link tests: a backend that records the frames the app sends, on a link
// that starts clean in every test (cache, buffers, queue: the statics' reset).
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/core/Text.h"
#include "engine/plugin/PluginBackend.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

// Parses "A0 08 05" into bytes.
inline Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) out.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
  return out;
}

inline std::string HexOf(const Bytes& bytes) { return engine::HexJoin(bytes, " "); }

// Records each transmitted frame; reports nothing back (the tests drive the callbacks).
class RecordingBackend : public engine::PluginBackend {
public:
  std::vector<Bytes> frames;
  std::vector<std::string> calls;
  int longMessages = 0;

  void setCallback(engine::PluginCallback*) override {}
  void startScan() override { calls.push_back("startScan"); }
  void stopScan() override { calls.push_back("stopScan"); }
  void connectDevice(const std::string& id) override { calls.push_back("connectDevice " + id); }
  void disconnectDevice() override { calls.push_back("disconnectDevice"); }
  int transmitData(const std::int8_t* data, int length) override {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    frames.emplace_back(bytes, bytes + length);
    return static_cast<int>(frames.size()) - 1;
  }
  void enableLongMessage() override { ++longMessages; }
  std::string getWiFiSSID() override { return "HomeNet"; }
  std::vector<std::uint8_t> compressAudio(const std::vector<float>&) override { return {}; }
  void connectToWiFi(const std::string&) override {}
  void openWiFiSettings() override {}
  float getScreenScale() override { return 1.0f; }
  void Shutdown() override {}

  // All frames as hex, joined by " | ".
  std::string Wire() const {
    std::string out;
    for (const auto& f : frames) out += (out.empty() ? "" : " | ") + HexOf(f);
    return out;
  }
};

class LinkTest : public ::testing::Test {
protected:
  void SetUp() override { ZukiPlugin::Install(&backend_); }
  // The link lets go of the backend before it goes.
  void TearDown() override { engine::StaticState::ResetAll(); }
  // Feeds bytes as the plug-in's thread would, then runs the main-thread pass.
  void Deliver(const Bytes& bytes) {
    ZukiPlugin::onDataReceived(bytes.data(), static_cast<int>(bytes.size()));
    MainThreadRunner::RunPass();
  }

  RecordingBackend backend_;
};

}  // namespace linktest
