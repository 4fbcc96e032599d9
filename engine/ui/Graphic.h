#pragma once
// Graphic : Component — anything drawn on a canvas and hit by pointers.
//
// Drawn colour = texel × vertex colour × colour × cross-fade tint × canvas-group alpha: the three
// factors code sets are separate and never overwrite each other. Hits test the rectangle, not
// pixels: an empty mesh or alpha 0 still catches touches while raycastTarget is on.
#include <cstdint>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class CanvasCamera;
struct ScreenMapping;

// Local to world of a transform: three axes and an origin.
struct WorldPose {
  Vector3 o, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  Vector3 Apply(Vector3 p) const { return o + x * p.x + y * p.y + z * p.z; }
  // The pose of `t` under a parent posed `parent`.
  static WorldPose Child(const WorldPose& parent, const Transform& t);
  // The pose of `t`, walking up its parents.
  static WorldPose Of(const Transform& t);
};

// What the drawing walk knows when it reaches a graphic.
struct DrawContext {
  float alpha = 1;             // canvas-group alpha
  bool clipped = false;
  Rect clip;                   // screen pixels
  const CanvasCamera* camera = nullptr;
  float canvasScale = 1;       // canvas units to pixels (text sizes)
  // The graphic's own pose, worked out once per object as the walk goes down (so asking costs the
  // same however deep the object sits). Rounding may differ from Transform's in the last bits.
  // Without `posed` (a context made outside the walk) the graphic asks its transform.
  WorldPose pose;
  bool posed = false;
  // The retained group (RetainedGroup) the graphic draws in: its object's id and screen pivot; 0
  // outside any.
  std::uint64_t group = 0;
  Vector2 groupOrigin;
  ScreenMapping Mapping(const RectTransform& rect) const;
};

// A switch that pointers read: each real change counts in a revision, so a still pointer knows when
// what it is over may have changed without a picture showing it.
class HitSwitch {
public:
  HitSwitch(bool on) : on_(on) {}  // NOLINT: reads and writes as a plain bool
  operator bool() const { return on_; }
  HitSwitch& operator=(bool on) {
    if (on != on_) ++revision_;
    on_ = on;
    return *this;
  }
  // Counts every change of any switch.
  static std::uint64_t revision() { return revision_; }

private:
  bool on_;
  static inline std::uint64_t revision_ = 0;
};

class Graphic : public Component, public IRectTransformListener {
public:
  Color color() const { return color_; }
  void SetColor(Color c);
  HitSwitch raycastTarget = true;

  // Moves the tint from where it stands to `target` over `duration` seconds (unscaled time when
  // `ignoreTimeScale`); without `useAlpha` alpha stays. Replaces a running fade. Duration ≤ 0
  // or an inactive object sets it at once.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The tint now.
  Color crossFadeColor() const;

  RectTransform* rectTransform() const { return RectOf(gameObject()); }
  // The nearest enabled canvas at or above the graphic.
  Canvas* canvas() const;

  // Rebuild the mesh before the next drawing (its canvas unit draws again).
  void SetVerticesDirty();
  // The size the graphic asks of layout changed.
  void SetLayoutDirty();
  void SetAllDirty() { SetVerticesDirty(); SetLayoutDirty(); }

  // Fills the mesh in local space; the default covers the rectangle with one white quad.
  virtual void OnPopulateMesh(MeshBuilder& mesh);
  // Texture path of the mesh ("" = white).
  virtual std::string mainTexture() const { return {}; }
  virtual DrawItemKind drawKind() const { return DrawItemKind::Quad; }
  // The local mesh, rebuilt when dirty or when the rectangle changed.
  const MeshBuilder& mesh();

  // Appends this graphic's draw items (geometry in screen pixels, final colours).
  virtual void AppendDrawItems(DrawList& out, const DrawContext& ctx);
  // The local rectangle that everything it draws lies in, which may reach past its own (a line
  // along points): by default its mesh's bounds. False when it cannot tell (it may draw anywhere).
  // Asked before its items are built, so that one beyond the screen builds none.
  virtual bool LocalReach(Rect& reach);
  // Asked when its items were just built: whether they may differ by the next frame without a call
  // that marks the graphic (SetVerticesDirty, SetColor, a pose): a running cross-fade, a picture of
  // objects elsewhere. Such a graphic's canvas unit builds its items again every frame.
  virtual bool ChangesUnmarked() const;
  // Asked of such a graphic in a later frame, before its unit builds again for it alone: whether
  // its items may now differ from those it built last. A graphic that can tell cheaply (from what
  // they were built of) spares its unit the build; the default says they may.
  virtual bool ChangedSinceBuild() const { return true; }
  // A hit at `screenPoint` passes every filter from the object up to its canvas (the rectangle
  // test is the raycaster's).
  virtual bool Raycast(Vector2 screenPoint, const CanvasCamera* camera) const;

  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

protected:
  void OnEnable() override { SetAllDirty(); }
  void OnDisable() override { SetLayoutDirty(); }
  void OnTransformParentChanged() override { SetAllDirty(); }
  // Colour of a vertex after the graphic's own factors and the group alpha.
  Color FinalColor(Color vertex, const DrawContext& ctx) const;

private:
  struct Fade {
    Color from, to;
    double start = 0;
    float duration = 0;
    bool unscaled = true;
  };
  Color color_{1, 1, 1, 1};
  Fade fade_{{1, 1, 1, 1}, {1, 1, 1, 1}};
  MeshBuilder mesh_;
  bool verticesDirty_ = true;
  Rect meshRect_;
};

// Affine map from a rectangle's local space to screen pixels (computed once per graphic).
struct ScreenMapping {
  Vector2 origin, xAxis, yAxis;
  Vector2 Map(Vector3 p) const { return origin + xAxis * p.x + yAxis * p.y; }
  static ScreenMapping Of(const RectTransform& rect, const CanvasCamera* camera);
  static ScreenMapping Of(const WorldPose& pose, const CanvasCamera* camera);
};

}  // namespace engine
