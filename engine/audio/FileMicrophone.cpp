/*
 * Plays a sound file's data as if it were captured live. Begin notes the start time and rate, and
 * each Take works out how many samples are due by now and computes the ones not yet delivered
 * through At. What is heard thus depends on the clock and the file, not on how often Take is
 * called.
 */
#include "engine/audio/FileMicrophone.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

FileMicrophone::FileMicrophone(SoundData sound, std::string deviceName)
    : sound_(std::move(sound)), deviceName_(std::move(deviceName)) {}

std::unique_ptr<FileMicrophone> FileMicrophone::FromFile(const std::string& path) {
  auto sound = SoundFile::Read(path);
  return std::make_unique<FileMicrophone>(sound ? std::move(*sound) : SoundData{1, 8000, {}});
}

bool FileMicrophone::Begin(const std::string& device, int frequency) {
  // A positive rate is required because At divides by it; an empty device name accepts this
  // microphone.
  if (frequency <= 0 || (!device.empty() && device != deviceName_)) return false;
  frequency_ = frequency;
  startTime_ = Time::UnscaledTime();
  delivered_ = 0;
  running_ = true;
  return true;
}

float FileMicrophone::At(long long i) const {
  if (sound_.channels <= 0 || sound_.frequency <= 0) return 0.0f;
  const long long frames = static_cast<long long>(sound_.samples.size()) / sound_.channels;
  // Linear interpolation between the file's two nearest frames.
  const double x = static_cast<double>(i) * sound_.frequency / frequency_;
  // With an 8000 Hz file heard at 16000 Hz, sample 3 falls at 1.5, halfway between frames 1 and 2.
  const auto f0 = static_cast<long long>(std::floor(x));
  const double t = x - static_cast<double>(f0);
  auto mono = [&](long long f) {
    if (f < 0 || f >= frames) return 0.0;
    double sum = 0;
    for (int c = 0; c < sound_.channels; ++c) sum += sound_.samples[static_cast<std::size_t>(f * sound_.channels + c)];
    return sum / sound_.channels;
  };
  return static_cast<float>(mono(f0) * (1.0 - t) + mono(f0 + 1) * t);
}

void FileMicrophone::Take(std::vector<float>& out) {
  if (!running_) return;
  // Rounded down, so a frame clock in binary steps yields whole samples without drift.
  const auto due = static_cast<long long>(std::floor((Time::UnscaledTime() - startTime_) * frequency_ + 1e-9));
  // due counts from Begin, not from the last call: after half a second at 8000 Hz it is 4000, and
  // if 3900 were delivered, 100 follow.
  for (; delivered_ < due; ++delivered_) out.push_back(At(delivered_));
}

}  // namespace engine
