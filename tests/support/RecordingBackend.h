#pragma once
// RecordingBackend: a robot plug-in backend that records every frame the app transmits and every
// call it makes, and reports nothing back (the test drives the callbacks). Hex and HexOf write and
// read frames as "A0 08 05".
//
//   testsupport::RecordingBackend backend;
//   ZukiPlugin::Install(&backend);             // uninstalled by the statics' reset
//   ZukiInterface::SoundLoudness(true, 70);
//   EXPECT_EQ(backend.Wire(), "12 02 01 46");
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "engine/plugin/PluginBackend.h"

namespace testsupport {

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

}  // namespace testsupport
