/*
 * Exercises the audio classes without sound hardware: encoding and decoding, microphone capture
 * fed from a file or from memory, headless voices, and a sound source on a scene object. Inputs
 * are generated tones or constant samples, and a tone that has been encoded or resampled is
 * recognised by counting its rising zero crossings. Tests that depend on time step a frame clock
 * of 64 frames a second, so positions and endings are checked to the frame. The microphone backend
 * is shared static state, which its fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/SceneFixture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/FileMicrophone.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/VorbisEncoder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "support/FrameClock.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// Samples are interleaved with the same value in every channel, so the result holds frames x
// channels floats.
std::vector<float> Tone(double hz, int rate, int frames, int channels = 1, float amplitude = 0.5f) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out.push_back(amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate)));
  return out;
}

int RisingZeroCrossings(const std::vector<float>& mono) {
  int n = 0;
  // Zero counts as already risen, so a sample landing exactly on it is not counted twice. A tone
  // that starts at zero does not count its first rise, so 440 Hz over one second gives about 439,
  // which is why callers allow a margin.
  for (std::size_t i = 1; i < mono.size(); ++i) n += mono[i - 1] < 0 && mono[i] >= 0;
  return n;
}

TEST(VorbisEncoder, ProducesStreamsThatDecodeToTheInput) {
  struct Case {
    const char* name;
    std::vector<float> samples;
    int channels;
    int toneHz;
  };
  const Case cases[] = {
      {"tone", Tone(440, 8000, 8000), 1, 440},
      {"zero samples", {}, 1, 0},
      {"stereo tone", Tone(250, 8000, 4000, 2), 2, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = VorbisEncoder::Encode(c.samples, c.channels, 8000);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::memcmp(bytes.data(), "OggS", 4), 0);
    auto decoded = SoundFile::ReadOgg(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->channels, c.channels);
    EXPECT_EQ(decoded->frequency, 8000);
    // Lossy coding may change the sample values but not their number, and an empty input must
    // decode to an empty result.
    ASSERT_EQ(decoded->samples.size(), c.samples.size());
    if (c.toneHz == 0) continue;
    std::vector<float> first;
    // Stepping by the channel count picks the first channel out of the interleaved data. For the
    // stereo case that leaves 4000 samples, or 0.5 s, so 250 Hz should cross about 125 times.
    for (std::size_t i = 0; i < decoded->samples.size(); i += static_cast<std::size_t>(c.channels))
      first.push_back(decoded->samples[i]);
    const double seconds = static_cast<double>(first.size()) / 8000;
    EXPECT_NEAR(RisingZeroCrossings(first), c.toneHz * seconds, 3);
  }
  // Zero channels yields no bytes at all, unlike zero samples, which still yields a valid stream.
  EXPECT_TRUE(VorbisEncoder::Encode({}, 0, 8000).empty());
}

class MicrophoneTest : public ::testing::Test {
protected:
  void TearDown() override { Microphone::SetBackend(nullptr); }
  static void Frame() { testsupport::FrameClock(testsupport::FrameClock::Frame::ClockOnly).Frames(1); }
};

TEST_F(MicrophoneTest, FileStandInFillsTheClipWithTheFrameClock) {
  // A 16 kHz stereo file, asked for at 8 kHz: mixed to mono and resampled.
  testsupport::TempDataFolder folder;
  const std::filesystem::path path = folder.File("mic_tone.wav");
  {
    // Six seconds of sound outlast the five-second clip, so the file's end plays no part in the
    // result.
    const auto wav = SoundFile::EncodeWav({2, 16000, Tone(500, 16000, 16000 * 6, 2)});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  Microphone::SetBackend(FileMicrophone::FromFile(path.string()));
  auto clip = Microphone::Start("", false, 5, 8000);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 40000);
  EXPECT_EQ(clip->channels(), 1);

  Frame();
  EXPECT_EQ(Microphone::GetPosition(""), 125);  // 8000 / 64
  while (Time::UnscaledTime() < 5.0) Frame();
  // A full clip still counts as recording until a sample no longer fits.
  EXPECT_TRUE(Microphone::IsRecording(""));
  EXPECT_EQ(Microphone::GetPosition(""), 40000);
  Frame();
  EXPECT_FALSE(Microphone::IsRecording(""));

  std::vector<float> mono(clip->Data().begin(), clip->Data().end());
  EXPECT_NEAR(RisingZeroCrossings(mono), 2500, 3);
  // Sample 4 is 0.5 ms in, a quarter of the 2 ms period, so the tone is at its peak of 0.5. Adding
  // the two equal channels instead of averaging them would give 1.0.
  EXPECT_NEAR(mono[4], 0.5f * std::sin(2 * std::numbers::pi * 500 * 4 / 8000), 1e-3);
}

TEST_F(MicrophoneTest, StopKeepsWhatWasRecordedAndRefusalRecordsNothing) {
  auto mic = std::make_unique<FileMicrophone>(SoundData{1, 8000, std::vector<float>(80000, 0.25f)});
  // SetBackend takes ownership, so this pointer is the way to change the permission later. It is
  // valid while the backend stays installed.
  FileMicrophone* raw = mic.get();
  Microphone::SetBackend(std::move(mic));
  auto clip = Microphone::Start("", false, 5, 8000);
  for (int i = 0; i < 64; ++i) Frame();
  Microphone::End("");
  // A second's worth of frames after End must not add anything: the position stays at 64 x 125 =
  // 8000, and the clip is silent from there on.
  for (int i = 0; i < 64; ++i) Frame();
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_EQ(Microphone::GetPosition(""), 8000);
  EXPECT_FLOAT_EQ(clip->Data()[7999], 0.25f);
  EXPECT_FLOAT_EQ(clip->Data()[8000], 0.0f);

  raw->SetPermission(false);
  // Starting from true shows that the callback really ran, and within the request call.
  bool answer = true;
  Microphone::RequestPermission([&](bool granted) { answer = granted; });
  EXPECT_FALSE(answer);
  LogCapture log;
  EXPECT_EQ(Microphone::Start("", false, 5, 8000), nullptr);
  EXPECT_TRUE(log.Contains("Microphone: no permission to record"));
}

TEST(SoundFile, BadFilesAreRefusedWithALogLine) {
  testsupport::TempDataFolder folder;
  const std::filesystem::path path = folder.File("not_a_sound.wav");
  std::ofstream(path) << "RIFF, but nothing else";
  LogCapture log;
  EXPECT_EQ(AudioClip::Load(path.string()), nullptr);
  EXPECT_TRUE(log.Contains("Sound file unreadable: " + path.string()));
  // The data chunk declares 65535 bytes but none follow, and there is no format chunk before it.
  const std::uint8_t truncated[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0xFF, 0xFF, 0, 0};
  EXPECT_FALSE(SoundFile::ReadWav(truncated).has_value());
}

TEST(SoundFile, AnAbsurdSampleRateIsRefused) {
  // A float WAV header claiming 1,057,008,708 frames a second, then one sample.
  const std::uint8_t header[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                 16, 0, 0, 0, 3, 0, 2, 0, 0x44, 0xAC, 0x00, 0x3F, 0x20, 0x62, 0x05, 0x00,
                                 8, 0, 32, 0, 'd', 'a', 't', 'a', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(SoundFile::ReadWav(header).has_value());
  const auto wav = SoundFile::EncodeWav({2, 2'000'000'000, {0.5f, -0.5f}});
  // The encoder does not refuse the rate: 44 header bytes plus two 16-bit samples make 48. The
  // byte rate, 2,000,000,000 x 4, is more than 32 bits can hold.
  EXPECT_EQ(wav.size(), 48u);
}

TEST(HeadlessAudioOutput, VoicePlaysForTheClipLength) {
  testsupport::FrameClock clock(testsupport::FrameClock::Frame::ClockOnly);
  auto clip = AudioClip::Create("beep", 4000, 1, 8000);  // 0.5 s
  HeadlessAudioOutput out;
  const int voice = out.Play(clip, 1.0f, false);
  const int looped = out.Play(clip, 1.0f, true);
  ASSERT_NE(voice, 0);
  // Half a second is 32 frames, so the voice still plays after 31 and ends on the next one.
  clock.Frames(31);
  EXPECT_TRUE(out.IsPlaying(voice));
  clock.Frames(1);
  EXPECT_FALSE(out.IsPlaying(voice));
  EXPECT_TRUE(out.IsPlaying(looped));
  out.Stop(looped);
  EXPECT_EQ(out.PlayingCount(), 0);
  // Zero means that no voice was started, so real voices are never numbered 0.
  EXPECT_EQ(out.Play(nullptr, 1.0f, false), 0);
}

class AudioSourceTest : public enginetest::SceneTest {};

TEST_F(AudioSourceTest, EnablingPlaysTheClipAndDisablingStopsIt) {
  auto clip = AudioClip::Create("ding", 8000, 1, 8000);  // 1 s
  GameObject* banner = GameObject::Create("banner");
  // The object is hidden before the source is added, so adding the component does not start the
  // sound.
  banner->SetActive(false);
  auto* source = banner->AddComponent<AudioSource>(clip);
  EXPECT_FALSE(source->isPlaying());
  banner->SetActive(true);  // shown: its sound plays
  EXPECT_TRUE(source->isPlaying());
  banner->SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  source->SetPlayOnEnable(false);
  banner->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // The one-second clip lasts 64 frames, counted from Play and not from enabling the object.
  Frame(63);
  EXPECT_TRUE(source->isPlaying());
  Frame(1);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
