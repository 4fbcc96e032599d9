#pragma once
// SoftRenderer : FrameRenderer — draws the draw list on the CPU into its own pixels, for the window
// (which shows them) and for offscreen pictures alike, so both look the same.
//
// Each item's triangles are taken two at a time: a pair that makes an axis-aligned rectangle with
// one colour and an unrotated texture is drawn as a rectangle (filled, copied pixel for pixel, or
// sampled bilinearly when scaled), or as a circle when the picture is one (VectorCircle); anything
// else as triangles. A picture drawn scaled or tinted at
// the same place frame after frame is sampled once into the cache and then blended as it is. Unscaled, unturned text runs land on
// whole pixels. Pictures and text come from RenderCache, shared by every surface. The items of a
// retained group (DrawItem::group) are drawn as one picture of their look (GroupPicture), made once
// and blended wherever the group moves while the cache keeps it (a look seen once is drawn so too,
// into a picture of that frame's own).
//
// Drawing happens in two steps: the list becomes drawing commands on the main thread (pictures
// looked up, rectangles recognised), then horizontal bands of the picture run those commands in
// order on a few threads at once (BandPool); each band clips every command to itself, so the
// order within each pixel stays the list's.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/VectorCircle.h"

namespace engine {

// A lone picture that is sampled lands on the nearest of this many places a pixel (and a text
// drawn at its own size on the nearest whole pixel): what moves by whole pixels must land alike.
inline constexpr float kPicturePhases = 8;

namespace grouppicture {
struct Placement;
}

class SoftRenderer : public FrameRenderer {
public:
  // Sizes outside 1..Offscreen::kMaxSide are clamped into it.
  SoftRenderer(int width, int height);

  // A surface of another size in the same pixels (a window resized): what it showed is gone.
  void Resize(int width, int height);
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Draw(const DrawList& list, Color clear) override;
  void DrawDamaged(const DrawList& list, Color clear, const Rect& damage) override;
  void DrawParts(const DrawList& list, Color clear, const std::vector<Rect>& parts) override;
  bool MovePixels(const Rect& region, int dx, int dy) override;
  std::optional<Bitmap> ReadPixels() override;
  // The pixels as drawn: R, G, B, A bytes in memory, rows from the top.
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  // Makes the pictures of the list's texts that drawing it will ask the cache for (the text
  // rasterizer's thread: the main one). A new screen's first picture does it while its vector
  // pictures are made on the drawing threads.
  static void PrepareTexts(const DrawList& list);
  // How many retained groups the last drawing drew as pictures the cache keeps (tests, benchmarks).
  int groupPicturesDrawn() const { return groupPicturesDrawn_; }

  // One drawing step, clipped to `x0..x1 × y0..y1`.
  struct Command {
    // Circle: centre (u0, v0), radius du, within `box`. Quad: corners a → b → c → d, one colour.
    enum class Kind : std::uint8_t { Fill, TextureRect, Triangle, Circle, Quad } kind = Kind::Fill;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    softraster::Box box;
    SoftTint tint;
    const SoftTexture* texture = nullptr;
    float u0 = 0, v0 = 0, du = 0, dv = 0;
    SoftVertex corners[4];
  };

private:
  // Draws inside x0..x1 × y0..y1 (pixel rows from the top) only.
  void DrawRegion(const DrawList& list, Color clear, int x0, int y0, int x1, int y1);
  // The list as commands for x0..x1 × y0..y1, and the resampled pictures they draw made.
  void Prepare(const DrawList& list, Color clear, int x0, int y0, int x1, int y1);
  // The prepared commands drawn within x0..x1 × y0..y1 (inside what was prepared).
  void RunRegion(int x0, int y0, int x1, int y1);
  void AddGeometry(const DrawItem& item, const SoftTarget& clip);
  void AddText(const DrawItem& item, const SoftTarget& clip);
  // A picture that is one circle, drawn as rectangles each showing it whole and round: circles
  // (corners_ hold the item's corners in the picture's own pixels). False, adding nothing, for
  // any other drawing of it (turned, stretched, cut), which samples its raster.
  bool AddCircles(const DrawItem& item, const SoftTarget& clip, const VectorCircle& circle);
  // The whole pixel size a text run's picture is made at; 0 for a run that draws nothing.
  static int RenderSize(const DrawTextRun& run);
  // Commands that cannot show (outside the clip, fully transparent) are not added. `lone`: the
  // picture is an item's one rectangle (a simple image), which may land on the nearest eighth of
  // a pixel to be blended from a copy.
  void AddRect(const SoftTarget& clip, softraster::Box box, SoftTint tint, const SoftTexture* texture, float u0, float v0, float du, float dv,
               bool lone = false);
  void AddTriangle(const SoftTarget& clip, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c, const SoftTexture* texture);
  void Add(Command command, const SoftTarget& clip, float minY, float maxY);
  void Run(int band);
  // Bands of this many rows are handed out one at a time, so a band full of work does not hold
  // the others up.
  static constexpr int kBandRows = 48;
  int width_;
  int height_;
  Color32 clear_;
  int regionX0_ = 0, regionX1_ = 0, regionY0_ = 0, regionY1_ = 0;  // what this frame draws
  std::vector<std::uint32_t> pixels_;
  std::vector<SoftVertex> corners_;  // reused between items
  std::vector<Command> commands_;    // reused between frames
  std::vector<std::vector<std::uint32_t>> bands_;  // per band, the commands that reach it
  // Resampled pictures the cache handed out this frame, made before the bands draw them.
  struct Make {
    SoftTexture* out;
    const SoftTexture* source;
    softraster::Box box;  // a picture's rectangle, or (whole pixels) where two triangles' copy goes
    float u0, v0, du, dv;
    SoftTint tint;
    int triangles = 0;  // 2: corners drawn instead of the rectangle
    SoftVertex corners[6];
  };
  // Two triangles of one picture and colour that do not make a rectangle (a turned picture): true
  // when they are drawn from a copy.
  bool AddTurned(const SoftTarget& clip, const SoftVertex* const (&pair)[6], const SoftTexture* texture);
  // Two triangles of one colour without a picture that halve a convex quadrilateral (a line's
  // segment): true when they are drawn as it, in one step.
  bool AddQuad(const SoftTarget& clip, const SoftVertex* const (&pair)[6]);
  std::vector<Make> makes_;
  // Items first .. last − 1 of `list`, one retained group, drawn as one picture of their look (made
  // here, on this thread, by `painter_` when the cache does not hold it): true unless the group
  // cannot have a picture (its items are then drawn as they are).
  bool AddGroup(const DrawList& list, std::size_t first, std::size_t last, const SoftTarget& clip);
  // The group's items drawn into `out` (sized for `at`).
  void Paint(const DrawList& list, std::size_t first, std::size_t last, const grouppicture::Placement& at, SoftTexture& out);
  std::unique_ptr<SoftRenderer> painter_;
  DrawList painted_;
  // Pictures of groups the cache does not keep, drawn this frame; the last frame's count of them
  // stays allocated.
  std::vector<std::unique_ptr<SoftTexture>> scratch_;
  std::size_t scratchUsed_ = 0;
  // Group pictures made this frame, by key: the cache hands each out once, to be filled.
  std::vector<std::pair<std::string, const SoftTexture*>> groupsMade_;
  int groupPicturesDrawn_ = 0;
};

}  // namespace engine
