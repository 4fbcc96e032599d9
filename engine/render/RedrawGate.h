#pragma once
// RedrawGate: tells a frame that shows nothing new from one that must be drawn, so that a screen
// at rest costs no drawing and no presenting.
//
// The gate compares the frame's draw list with the last one it let through, bit for bit: every
// position, colour, texture coordinate, texture name, text, font, clip and the order of items. Since
// the draw list is everything the renderer looks at, no change to what is seen can slip past it
// (a colour, a text, a sprite, a position, an object turned on or off, a tween's step, a caret's
// blink), whatever part of the toolkit made it. Pictures registered under a name (previews) count
// through their revision, the surface through its size and clear colour.
//
// The cost is building the draw list every frame (the hub's takes tens of microseconds) and one
// comparison, instead of tracking every property that can change what is drawn.
//
// A frame let through also says where it differs (damage()): the items before the first and after
// the last differing one are the same in both lists, so only pixels the differing items of either
// list reach can change. A surface that still shows the last frame redraws just that rectangle,
// less any rows or columns of it under an opaque plain rectangle that both lists draw alike with
// everything after it (a bar over a workspace that moves beneath it).
// When most of the difference is a part that moved as a whole under its mask (MovedPart: a
// workspace slid), that part's pixels are moved instead and only what came into view (and what
// did not move with it) is drawn: DrawChanges.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MovedPart.h"
#include "engine/ui/DrawList.h"

namespace engine {

class RedrawGate {
public:
  // True when `list` (with this clear colour on a width × height surface) differs from the last
  // frame let through; the gate then keeps `list` (see current()) and hands back the old one in
  // `list` for reuse. False leaves `list` as it is.
  // `listRevision` (UiSystem::DrawListRevision, 0 when unknown) is kept with what the gate shows.
  bool Take(DrawList& list, Color clear, int width, int height, std::uint64_t listRevision = 0);
  // Whether the gate already shows the list of this revision, with this clear colour, size and
  // pictures: the frame needs no list built, no comparison and no drawing.
  bool Shows(std::uint64_t listRevision, Color clear, int width, int height) const;
  // The frame last let through.
  const DrawList& current() const { return last_; }
  // Where the frame last let through differs from the one before it, in whole screen pixels (y up,
  // origin bottom-left); the whole surface after an Invalidate, a new size, clear colour or picture.
  // Empty when nothing shows a difference (an item moved wholly outside its mask).
  const Rect& damage() const { return damage_; }
  // The part whose pixels the frame last let through moves as a whole, if any (within damage()).
  const std::optional<MovedPart>& moved() const { return moved_; }
  // Brings `surface`, which shows the frame before the one last let through, up to that one: the
  // moved part's pixels moved and the rest of the difference drawn, or all of damage() drawn.
  void DrawChanges(FrameRenderer& surface) const;
  // The next frame draws whatever it shows (the window was uncovered or resized).
  void Invalidate() { valid_ = false; }

  // Whether two lists draw the same, compared bit for bit.
  static bool SameDrawing(const DrawList& a, const DrawList& b);

private:
  // A difference over less than this share of the surface is drawn, not looked at for a move.
  static constexpr double kMoveShare = 0.125;
  DrawList last_;
  // Per item of last_, the pixels it can reach once worked out (its vertices are cold by the next
  // frame's comparison).
  struct Reach {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool bounded = false, known = false;
  };
  std::vector<Reach> reach_, nextReach_;
  Rect damage_;
  std::optional<MovedPart> moved_;
  Color clear_;
  int width_ = 0, height_ = 0;
  std::uint64_t textures_ = 0;
  std::uint64_t revision_ = 0;  // the draw list revision of what is shown (0: unknown)
  bool valid_ = false;
};

}  // namespace engine
