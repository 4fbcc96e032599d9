#pragma once
// Easing curves: f(0) = 0 and f(1) = 1 exactly for every curve; back and elastic overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut,
  QuintIn, QuintOut, QuintInOut,
  SineIn, SineOut, SineInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  CircIn, CircOut, CircInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::BounceInOut) + 1;

// The eased fraction for t in [0, 1] (t is clamped).
float Evaluate(Ease ease, float t);

}  // namespace engine
