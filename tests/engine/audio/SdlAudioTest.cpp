// SDL's own audio path, through its "disk" driver: playback goes to a file and capture reads one,
// so the mixing and capture code runs on SDL's audio thread without sound hardware.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlServices.h"

using namespace engine;

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    // ctest runs each test in its own process at the same time: every test needs its own files.
    const auto dir = std::filesystem::path(::testing::TempDir());
    const std::string stem = "robokit_sdl_" + std::to_string(::getpid()) + "_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    inPath_ = (dir / (stem + "_in.raw")).string();
    outPath_ = (dir / (stem + "_out.raw")).string();
    std::vector<float> heard(16000, 0.25f);
    std::ofstream(inPath_, std::ios::binary)
        .write(reinterpret_cast<const char*>(heard.data()), static_cast<std::streamsize>(heard.size() * sizeof(float)));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", inPath_.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", outPath_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(inPath_);
    std::filesystem::remove(outPath_);
  }
  // SDL's audio thread runs at its own pace: check every 2 ms, for 10 s of real time at most.
  template <class F>
  static bool Eventually(F condition) {
    const double deadline = RealTime::SinceStartup() + 10.0;
    while (!condition()) {
      if (RealTime::SinceStartup() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  std::string inPath_, outPath_;
};

TEST_F(SdlAudioTest, CaptureDeliversTheDeviceSamples) {
  SdlMicrophone mic;
  ASSERT_TRUE(mic.Begin("", 8000));
  std::vector<float> samples;
  EXPECT_TRUE(Eventually([&] {
    mic.Take(samples);
    return samples.size() >= 2000;
  }));
  mic.Stop();
  ASSERT_GE(samples.size(), 2000u);
  // The driver reads the file far faster than real time and gives silence once it ends, so on a
  // busy machine the last sample taken may already be past it: the file's part is checked.
  EXPECT_EQ(std::count(samples.begin(), samples.begin() + 2000, 0.25f), 2000);
}

TEST_F(SdlAudioTest, VoicesEndWithTheirClipUnlessLooping) {
  SdlAudioOutput out;
  auto clip = AudioClip::Create("tick", 800, 2, 16000);  // 0.05 s of stereo
  const int once = out.Play(clip, 0.5f, false);
  const int looped = out.Play(clip, 0.5f, true);
  ASSERT_NE(once, 0);
  EXPECT_TRUE(Eventually([&] { return !out.IsPlaying(once); }));
  EXPECT_TRUE(out.IsPlaying(looped));
  out.Stop(looped);
  EXPECT_FALSE(out.IsPlaying(looped));
}

// Before the window starts SDL's video, the device actions fall back to the headless ones.
TEST_F(SdlAudioTest, InstalledServicesWorkWithoutAWindow) {
  SdlServices::Install();
  LogCapture log;
  Device::SetClipboard("TEACH-7");
  EXPECT_EQ(Device::Clipboard(), "TEACH-7");
  EXPECT_TRUE(log.Contains("Clipboard (no display): kept in the app"));
  const int voice = AudioOutput::Current().Play(AudioClip::Create("tick", 80, 1, 8000), 1.0f, false);
  EXPECT_NE(voice, 0);
  EXPECT_TRUE(Eventually([&] { return !AudioOutput::Current().IsPlaying(voice); }));
  Device::SetBackend(nullptr);
  AudioOutput::SetCurrent(nullptr);
  Microphone::SetBackend(nullptr);
}

}  // namespace
