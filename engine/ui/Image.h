#pragma once
// Image : Graphic — a sprite drawn simple, sliced, tiled or filled; a layout element of priority 0
// (its native size, or its border sums when sliced or tiled).
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
  SpritePtr sprite() const { return sprite_; }
  // Re-meshes and dirties layout.
  void SetSprite(SpritePtr s);
  // Shown instead of `sprite` while set (sprite-swap transitions).
  SpritePtr overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(SpritePtr s);
  SpritePtr activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  ImageType type() const { return params_.type; }
  void SetType(ImageType t) { params_.type = t; SetAllDirty(); }
  bool preserveAspect() const { return params_.preserveAspect; }
  void SetPreserveAspect(bool v) { params_.preserveAspect = v; SetVerticesDirty(); }
  bool fillCenter() const { return params_.fillCenter; }
  void SetFillCenter(bool v) { params_.fillCenter = v; SetVerticesDirty(); }
  FillMethod fillMethod() const { return params_.fillMethod; }
  void SetFillMethod(FillMethod m) { params_.fillMethod = m; SetVerticesDirty(); }
  int fillOrigin() const { return params_.fillOrigin; }
  void SetFillOrigin(int o) { params_.fillOrigin = o; SetVerticesDirty(); }
  float fillAmount() const { return params_.fillAmount; }
  void SetFillAmount(float a);
  bool fillClockwise() const { return params_.fillClockwise; }
  void SetFillClockwise(bool v) { params_.fillClockwise = v; SetVerticesDirty(); }

  // Sprite pixel size × canvas reference pixels per unit ÷ sprite pixels per unit; 0 without a sprite.
  Vector2 NativeSize() const;
  // sizeDelta = native size.
  void SetNativeSize();

  void OnPopulateMesh(MeshBuilder& mesh) override;
  std::string mainTexture() const override;
  DrawItemKind drawKind() const override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

private:
  float UnitsPerPixel() const;
  SpritePtr sprite_, overrideSprite_;
  ImageMeshParams params_;
};

// RawImage : Graphic — a whole texture (or a part, by `uvRect`) stretched over the rectangle (previews).
class RawImage : public Graphic {
public:
  std::string texture;
  Rect uvRect{0, 0, 1, 1};  // 0..1, origin at the texture's top-left
  void OnPopulateMesh(MeshBuilder& mesh) override;
  std::string mainTexture() const override { return texture; }
};

}  // namespace engine
