#pragma once
// Value maths of the flow controls: the circular slider's mapping onto the inner round slider and
// the value graph's sample buffer and points.
#include <vector>

#include "engine/core/Vector.h"

namespace FlowMath {

// The inner round slider works in degrees, counter-clockwise positive; the flow value runs
// clockwise, one `turn` per full circle.
struct RoundMapping {
  float innerMin = 0, innerMax = 0, innerValue = 0;
  int innerStep = 1;
};
// Inner step = step * 360 / turn cut towards zero; a step that would cut to 0 (or a turn of 0)
// becomes 1 so that the inner slider never divides by a zero step.
RoundMapping MapRoundSlider(float minValue, float maxValue, float value, int step, float turn);
// Flow value of an inner value: turn * inner / -360 (0 for a turn of 0).
float RoundSliderValue(float inner, float turn);

// Samples a graph keeps: floor(width / step), at least 2 so that the x spacing width / (N - 1)
// stays finite.
int GraphSampleCount(float width, float step);

// Points of the graph line, newest sample first at the right edge: sample i at
// x = w / (N - 1) * ((N - 1) / 2 - i), y = h * ((v - min) / (max - min) - 0.5). `ring` holds N
// samples, `pointer` is the next write index, `length` the samples held. With `straight` each
// sample is followed by a point at its own x and the next older sample's y (the oldest ends flat).
std::vector<engine::Vector2> GraphPoints(const std::vector<float>& ring, int pointer, int length, engine::Vector2 size,
                                         float minValue, float maxValue, bool straight);

// Fraction of the graph height of a value: (v - min) / (max - min); 0.5 when min equals max.
float GraphFraction(float v, float minValue, float maxValue);

}  // namespace FlowMath
