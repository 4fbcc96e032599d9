#pragma once
// The draw list: what the toolkit asks the renderer to draw this frame, already in order.
//
// Everything is in screen pixels, origin bottom-left, y up (the renderer flips y once).
// Items are drawn in list order, later items on top. Colours are final: texel colour times
// the vertex colour is what lands on screen (graphic colour, cross-fade tint and canvas-group
// alpha are already multiplied in). Each item may carry a clip rectangle (intersection of every
// mask above it); pixels outside it are not drawn.
//
// Geometry items (quads, sliced, tiled and filled images, custom meshes) are triangle lists;
// `kind` says what produced them, for debugging and batching only. Text items carry runs that
// the renderer shapes with the same font backend the toolkit measured with.
//
// For the renderer: triangles come in either winding (a negative scale mirrors), so draw without
// face culling; `texture` is a sprite's texture path (empty: plain white; a ".svg" name is
// rasterized at the scale it is drawn at); UVs are 0..1 from the texture's top-left; a text run's origin is the top-left of its line box, and the item turns by
// rotationDegrees about rotationPivot; a glyph the font lacks draws as a box; install the font
// backend (FontBackend::Install) so that layout measures with the font that draws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

struct DrawVertex {
  Vector2 position;  // screen pixels, y up
  Color color;       // final vertex colour (multiplied with the texel)
  Vector2 uv;        // texture coordinates 0..1, origin at the texture's top-left
};

enum class DrawItemKind {
  Quad,          // a simple image or a raw image: one stretched rectangle
  SlicedImage,   // nine-slice image
  TiledImage,    // repeated image
  FilledImage,   // horizontal, vertical or radial fill
  Mesh,          // a custom mesh built by a graphic
  Text,          // text runs, no geometry
};

// One styled piece of one text line.
struct DrawTextRun {
  std::string text;       // UTF-8, markup removed
  std::string font;       // font name as given to the font backend
  float pixelSize = 0;    // font size in screen pixels (font size times the canvas scale)
  bool bold = false;
  bool italic = false;
  Color color;            // final colour
  Vector2 origin;         // screen pixels of the run's top-left corner (top edge of its line box)
  float width = 0;        // measured advance in screen pixels
  float lineHeight = 0;   // line box height in screen pixels
};

struct DrawItem {
  DrawItemKind kind = DrawItemKind::Quad;
  std::string texture;                 // empty: white
  std::vector<DrawVertex> vertices;    // geometry items
  std::vector<std::uint32_t> indices;  // triangles, three per triangle, into `vertices`
  std::vector<DrawTextRun> runs;       // text items
  float rotationDegrees = 0;           // text items: rotation of the text about its rectangle's pivot
  Vector2 rotationPivot;               // text items: that pivot in screen pixels
  bool clipped = false;
  Rect clip;                           // screen pixels, when `clipped`
  std::uint64_t objectId = 0;          // the scene object that drew it (tests, debugging)
  // Items of one retained group (RetainedGroup) follow each other with its object's id here; the
  // renderer may draw them as one picture made once and moved with `groupOrigin` (screen pixels,
  // the group object's pivot). 0: no group.
  std::uint64_t group = 0;
  Vector2 groupOrigin;
};

// Items cleared away keep their buffers for the next build (a screen is rebuilt every frame, so
// the frame's list is made without allocating once the screen has settled). No more spares are
// kept than the list last held: items appended without Add would otherwise pile up one per frame.
struct DrawList {
  std::vector<DrawItem> items;
  void Clear() {
    const std::size_t keep = items.size();
    for (DrawItem& item : items) spare_.push_back(std::move(item));
    items.clear();
    if (spare_.size() > keep) spare_.erase(spare_.begin(), spare_.end() - static_cast<std::ptrdiff_t>(keep));
  }
  // Cleared items held for reuse (tests).
  std::size_t spareCount() const { return spare_.size(); }
  // A new item at the end, with default fields (its buffers may come from a cleared item).
  DrawItem& Add() {
    if (spare_.empty()) return items.emplace_back();
    DrawItem& item = items.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    item.kind = DrawItemKind::Quad;
    item.texture.clear();
    item.vertices.clear();
    item.indices.clear();
    item.runs.clear();
    item.rotationDegrees = 0;
    item.rotationPivot = {};
    item.clipped = false;
    item.clip = {};
    item.objectId = 0;
    item.group = 0;
    item.groupOrigin = {};
    return item;
  }
  // Takes back the last item (one that turned out to draw nothing).
  void DropLast() {
    spare_.push_back(std::move(items.back()));
    items.pop_back();
  }

private:
  std::vector<DrawItem> spare_;
};

}  // namespace engine
