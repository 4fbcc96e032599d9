#pragma once
// Image geometry: simple, sliced, tiled and filled meshes over a rectangle, as plain functions
// so they can be checked without a scene.
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
// Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.

struct ImageMeshParams {
  Rect rect;                      // local rectangle to cover
  const Sprite* sprite = nullptr; // none: white, full UV
  Color color{1, 1, 1, 1};
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;    // simple and filled: fit the sprite's aspect inside, centred
  bool fillCenter = true;         // sliced
  float unitsPerPixel = 1;        // canvas units per sprite pixel: reference pixels per unit / sprite pixels per unit
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;           // 0..1
  bool fillClockwise = true;
};

void BuildImageMesh(MeshBuilder& out, const ImageMeshParams& p);

// Nine-slice borders in canvas units (left, bottom, right, top), shrunk per axis when the
// rectangle is smaller than the two borders together.
Vector4 AdjustedBorders(Vector4 borderUnits, Vector2 rectSize);

}  // namespace engine
