#pragma once
// FrameRenderer: draws a draw list onto one surface (the window or an offscreen picture).
// SoftRenderer is the implementation (on the CPU); the rest of the app sees only this.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/DrawList.h"

namespace engine {

class FrameRenderer {
public:
  virtual ~FrameRenderer() = default;
  // Surface size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Clears to `clear`, then draws the items in order (clip rectangles, textures and text runs).
  virtual void Draw(const DrawList& list, Color clear) = 0;
  // The same within `damage` alone (screen pixels, y up), the rest of the surface left as it is: for
  // a surface that shows the frame before, where nothing else changed (RedrawGate::damage). A
  // surface that cannot keep its pixels draws everything.
  virtual void DrawDamaged(const DrawList& list, Color clear, const Rect& damage) { Draw(list, clear); }
  // DrawDamaged for several parts at once (the list gone through once).
  virtual void DrawParts(const DrawList& list, Color clear, const std::vector<Rect>& parts) {
    for (const Rect& part : parts) DrawDamaged(list, clear, part);
  }
  // Moves the pixels of `region` (whole pixels, y up) by dx, dy within it: what leaves it goes,
  // and what the move uncovers keeps its old pixels until it is drawn. False for a surface that
  // cannot keep its pixels (it is drawn whole instead).
  virtual bool MovePixels(const Rect& region, int dx, int dy) { return false; }
  // What the surface shows now, rows from the top; empty when the surface cannot be read.
  virtual std::optional<Bitmap> ReadPixels() = 0;
};

}  // namespace engine
