/*
 * Synthesises two mono chimes as sums of decaying sines. Each is built on the first call and then
 * shared by later callers, so the clip must stay unchanged.
 */
#include "tutorials/tours/TutorialChimes.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

// Notes one after another, each a sine with a quick attack and an exponential decay.
std::shared_ptr<const engine::AudioClip> Chime(const std::string& name, std::initializer_list<double> notesHz, double noteSeconds) {
  const int perNote = static_cast<int>(noteSeconds * kRate);
  // For the four notes of 0.11 s, perNote is 2425 and total 12125 samples, about 0.55 s.
  const int total = perNote * static_cast<int>(notesHz.size()) + perNote;  // the last note rings on
  std::vector<float> data(static_cast<std::size_t>(total), 0.f);
  int start = 0;
  for (double hz : notesHz) {
    // Every note runs to the end of the buffer, so earlier tails overlap later notes and must be
    // added, not assigned.
    for (int i = start; i < total; ++i) {
      const double t = static_cast<double>(i - start) / kRate;
      // The attack reaches full level after 5 ms, which avoids a click. With this decay the four
      // overlapping notes peak below 0.5, within the sample range of 1.
      const double envelope = std::min(1.0, t * 200) * std::exp(-t * 9);
      data[static_cast<std::size_t>(i)] += static_cast<float>(0.3 * envelope * std::sin(2 * std::numbers::pi * hz * t));
    }
    start += perNote;
  }
  auto clip = engine::AudioClip::Create(name, total, 1, kRate);
  if (clip) clip->SetData(data, 0);
  return clip;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> StepChime() {
  static const auto clip = Chime("tutorial_step", {1046.5}, 0.12);
  return clip;
}

std::shared_ptr<const engine::AudioClip> FinalChime() {
  static const auto clip = Chime("tutorial_final", {523.25, 659.25, 783.99, 1046.5}, 0.11);
  return clip;
}
