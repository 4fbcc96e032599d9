#pragma once
// The draw list kept per canvas unit between frames, so that a frame at rest builds nothing.
//
// A unit's items are built again only when something it draws may have changed: a mark on one of its
// objects (a pose or rectangle written with a new value, a component switched, a graphic's colour,
// tint or mesh, a canvas group's alpha), a change of the scene's structure or of the fonts (every
// unit), a new context from outside the unit (its canvas's scale, camera, the pose and group alpha
// above a nested unit), or a graphic that said, when it was last built, that it changes by itself
// (a running cross-fade, a picture of 3-D models) and, asked again, that it has (ChangedSinceBuild).
// Graphics whose items depend on anything else must mark themselves (Graphic::SetVerticesDirty) or
// answer ChangesUnmarked. A graphic left out because it shows nothing (outside its masks, or beyond
// the screen) changes nothing.
//
// A unit built again within the same structure and context walks only what the marks reach: each
// marked object's whole subtree and the objects above it. Every other larger subtree is taken over
// from the last build when it is entered in the same context (pose, clip, group alpha), so a stack
// dragged across a large workspace costs the stack, not the workspace; one entered where only the
// pose's place moved is taken over moved (its items and boxes shifted), so a workspace slid under
// its mask costs its content's root and what came into or went out of view, not every block. The
// larger subtrees inside one taken over moved go over with it, so the next frame that must walk it
// (a block came into view) finds them kept.
//
// A subtree whose root alone was written, and only its pose (a node of a settling layout moving), is
// taken over moved too, when the root's rectangle is the same and its pose moved without turning,
// scaling or changing depth. A retained group's subtree is kept whatever its size: it mostly just
// moves.
//
// The check mode builds every list afresh beside the cached one and stops the program, with a line
// on what differs, when the two are not the same bit for bit. The tests run with it (the environment
// variable ROBOKIT_CHECK_DRAW_CACHE=1).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class GameObject;

// What a unit's items were built from beyond its own objects. Compared bit for bit.
struct DrawUnitBase {
  const void* camera = nullptr;
  float camera_[16] = {};  // the camera's pose, size, clip and viewport
  float scale = 0, alpha = 0, pixelsPerUnit = 0;
  float screen[2] = {};     // the screen's size: which items the frame's list leaves out
  WorldPose pose;           // the unit root's world pose
  Rect rect;                // the unit root's rectangle
};

// A graphic the unit's walk visited, in draw order, and the screen box around its rectangle as the
// walk posed it (x1 < x0 when it could not be worked out: then it is never ruled out by the box).
// A build also keeps the screen box of what it draws (`reach`: whether it could tell, rx0 .. ry1),
// and whether it draws in a retained group: which rule out a graphic that shows nothing.
struct HitCandidate {
  Graphic* graphic = nullptr;
  float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  float rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;
  bool reach = false, grouped = false;
};

// A subtree's share of a unit's last build: its items and hit candidates, the context it was
// walked in and its parent's rectangle (which its own follows through the anchors). Taken over
// whole while nothing in it was marked and both are the same; or moved, when only the pose's
// place moved (a workspace's content slid) on an overlay canvas, every graphic in it under the
// subtree's own clip (`oneClip`) and none of them coming into or going out of view by the move.
struct KeptSubtree {
  std::size_t items0 = 0, items1 = 0, hits0 = 0, hits1 = 0;
  DrawContext context;
  Rect parentRect;
  bool oneClip = true;
  WorldPose pose;  // the subtree root's own pose and rectangle
  Rect rect;
  std::size_t order = 0;  // its root's place in DrawUnitCache::kept
};

struct DrawUnitCache {
  DrawList list;
  std::vector<HitCandidate> hits;         // every graphic visited, for raycasts (depth = index)
  std::vector<HitCandidate> spareHits;    // the build before's, its room kept for the next build
  bool dirty = true;
  std::uint64_t epoch = 0;                // valid while it equals the cache's epoch
  DrawUnitBase base;
  std::vector<const Graphic*> changing;   // graphics that change without a mark
  std::int64_t builtFrame = -1;           // the frame and the mark count it was built at: a unit
  std::uint64_t builtMarks = 0;           // with such graphics builds once a frame, or after a mark
  std::vector<const GameObject*> marked;  // objects marked since the build (all: too many to list)
  std::vector<const GameObject*> posed;   // objects whose pose or rectangle was written since
  bool markedAll = false;
  std::unordered_map<const GameObject*, KeptSubtree> subtrees;  // the larger subtrees of the build
  std::vector<const GameObject*> kept;    // their roots, each after the roots of those inside it
};

namespace drawcache {
// What the unit drawing `object` shows may have changed.
void Mark(const GameObject* object);
// The same, by a write of the object's pose or rectangle alone.
void MarkPose(const GameObject* object);
// Every unit builds again.
void MarkAll();
// Brings every unit's items up to date; returns the revision of the whole list, which stays the same
// while the list BuildDrawList makes stays the same.
std::uint64_t Refresh();
// Changes whenever what a pointer is over may have changed: any mark (drawn or not), the scene's
// structure, a hit switch, a unit's context. Cheap: no walk.
std::uint64_t HitRevision();
// The graphics `unit` visits in draw order with their screen boxes: those kept from its last build
// while nothing it draws has changed since, else a fresh walk's, made in `scratch`.
const std::vector<HitCandidate>& HitCandidates(Canvas& unit, std::vector<HitCandidate>& scratch);
// The units as of the last Refresh, in draw order.
const std::vector<Canvas*>& Units();
// Whether every list is checked against a fresh build (the tests); set at start from the environment.
bool Checking();
void SetChecking(bool on);
// Stops the program with a line on the first difference when `cached` is not what a fresh walk of
// every unit draws.
void CheckAgainstFresh(const DrawList& cached);
// True while that fresh walk runs: a graphic that keeps its own items between builds makes them
// anew then and keeps nothing of them, so that what it kept is checked too.
bool BuildingFresh();
}  // namespace drawcache

// Appends what `g` draws in `ctx`, unless it shows nothing: its rectangle and all it draws lie
// wholly outside its masks, or (outside a retained group) all it draws lies beyond the screen.
void AppendVisible(Graphic& g, const DrawContext& ctx, DrawList& out);

}  // namespace engine
