#pragma once
// PixmanRaster: the pixel work that pixman does faster than SoftRaster's own loops, on the same
// surfaces and with SoftRaster's coverage rules: filling with a colour that lets what is behind
// show through, and detailed pictures (photos, previews, gradients) sampled bilinearly (scaled, or
// shifted by part of a pixel), untinted or faded by a grey tint. Opaque fills (a plain store, which
// the C library's wide fill does faster), pictures landing pixel for pixel, pictures mostly clear or
// of one colour and coloured tints stay with SoftRaster, whose loops win there or which pixman
// cannot match (bench/engine/PixmanBench.cpp compares them). FillRect takes opaque colours too.
//
// pixman is handed the pixels as a8r8g8b8, the order its fast paths are written for. The bytes
// are R, G, B, A as everywhere else: these operations treat red and blue alike, so only a solid
// colour's red and blue trade places. Fills give SoftRaster's pixels exactly; bilinear sampling
// weighs texels in 1/128 (SoftRaster: 1/256), so sampled pixels between texels of different colours
// may differ by a few levels.
#include "engine/render/SoftRaster.h"

namespace engine::pixmanraster {

// Whether FillRect draws this colour (any that is not clear).
bool Fills(SoftTint tint);
// Whether TextureRect draws this picture here: sampled, not pixel for pixel, untinted or with a tint
// that only fades (equal channels), and not a picture mostly clear or of one colour (a disc, a
// card), whose rows SoftRaster skips or fills rather than samples.
bool Samples(const SoftTexture& texture, const softraster::Landing& landing, float du, float dv, SoftTint tint);

// As softraster::FillRect, for a colour that Fills.
void FillRect(const SoftTarget& t, softraster::Box box, SoftTint tint);
// As softraster::TextureRect, for a draw that Samples.
void TextureRect(const SoftTarget& t, softraster::Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint);
// As softraster::Resample, for a draw that Samples: drawn at its landing's corner pixel for pixel,
// the result gives TextureRect's pixels.
void Resample(SoftTexture& out, softraster::Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint);

}  // namespace engine::pixmanraster
