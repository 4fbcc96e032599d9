#pragma once
// ModelView : Graphic — draws the 3D models (MeshRenderers) of a subtree as flat-shaded,
// depth-sorted triangles, one draw item per frame.
//
// With a Camera3D the view's rectangle is the camera's viewport and drawing is clipped to it.
// Without one the models go through the canvas's own view: the canvas camera on camera and
// world-space canvases, screen pixels (looking along +z) on overlay canvases; masks above clip
// as for any graphic. Hits test the rectangle, as for every graphic.
#include <cstddef>
#include <memory>

#include "engine/render/Camera3D.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ModelView : public Graphic {
public:
  ModelView();
  ~ModelView() override;
  Ref<Camera3D> camera;
  Ref<GameObject> model;                     // whose renderers are drawn; none: this object's subtree
  bool cullBackFaces = true;
  Vector3 lightDirection{-0.4f, 0.6f, -0.7f};  // towards the light, in camera space
  float ambient = 0.45f;                     // light a face turned away from the light still gets

  void OnPopulateMesh(MeshBuilder&) override {}
  DrawItemKind drawKind() const override { return DrawItemKind::Mesh; }
  void AppendDrawItems(DrawList& out, const DrawContext& ctx) override;
  bool LocalReach(Rect&) override { return false; }  // its picture is made when drawn
  // It draws objects that may sit anywhere, through a camera of their own, coloured by shared
  // materials: asked every frame. It keeps what its last triangles were made of (poses, meshes,
  // material versions, the cameras, its rectangle and colours; no vertex) and builds them again
  // only when that differs. A shared mesh is never changed in place: a renderer gets a new one.
  bool ChangesUnmarked() const override { return true; }
  bool ChangedSinceBuild() const override;
  // Triangles drawn by the last AppendDrawItems (tests, benchmarks).
  std::size_t drawnTriangles() const { return drawnTriangles_; }
  // How often it made its triangles anew rather than handing back those it kept (tests, benchmarks).
  std::size_t builds() const { return builds_; }

private:
  struct Inputs;
  struct Scratch;
  // What the models would be drawn of now, in `ctx` (`fresh`: the renderers collected anew).
  void Observe(const DrawContext& ctx, Inputs& in, bool fresh) const;
  // Appends the item drawn of `in`; the number of triangles it holds.
  std::size_t Build(const Inputs& in, const DrawContext& ctx, DrawList& out);
  std::unique_ptr<Scratch> scratch_;
  std::size_t drawnTriangles_ = 0;
  std::size_t builds_ = 0;
};

}  // namespace engine
