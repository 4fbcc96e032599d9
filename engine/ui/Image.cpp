/*
 * Turns sprite settings into mesh parameters and layout sizes. Setters store a value and mark what
 * depends on it; the mesh comes later, when OnPopulateMesh joins the stored settings with the
 * current rectangle, sprite and scale. Preferred sizes and mesh share UnitsPerPixel, so they agree
 * on scale.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Image::SetSprite(SpritePtr s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetAllDirty();
}

void Image::SetOverrideSprite(SpritePtr s) {
  if (s == overrideSprite_) return;
  overrideSprite_ = std::move(s);
  SetAllDirty();
}

void Image::SetFillAmount(float a) {
  a = Clamp01(a);
  if (a == params_.fillAmount) return;
  params_.fillAmount = a;
  SetVerticesDirty();
}

float Image::UnitsPerPixel() const {
  SpritePtr s = activeSprite();
  Canvas* c = canvas();
  float reference = c ? c->referencePixelsPerUnit : 100.0f;
  // A reference of 100 and a sprite at 50 pixels per unit give 2 canvas units per sprite pixel.
  return s && s->pixelsPerUnit > 0 ? reference / s->pixelsPerUnit : 1.0f;
}

Vector2 Image::NativeSize() const {
  SpritePtr s = activeSprite();
  if (!s) return {};
  return s->rect.size() * UnitsPerPixel();
}

void Image::SetNativeSize() {
  if (!activeSprite()) return;
  // The anchors are brought together first, so that sizeDelta is the size itself and not a
  // difference from the parent's.
  rectTransform()->SetAnchorMax(rectTransform()->anchorMin());
  rectTransform()->SetSizeDelta(NativeSize());
}

float Image::preferredWidth() const {
  SpritePtr s = activeSprite();
  if (!s) return 0;
  if (params_.type == ImageType::Sliced || params_.type == ImageType::Tiled) return (s->border.x + s->border.z) * UnitsPerPixel();
  return NativeSize().x;
}

float Image::preferredHeight() const {
  SpritePtr s = activeSprite();
  if (!s) return 0;
  if (params_.type == ImageType::Sliced || params_.type == ImageType::Tiled) return (s->border.y + s->border.w) * UnitsPerPixel();
  return NativeSize().y;
}

void Image::OnPopulateMesh(MeshBuilder& m) {
  ImageMeshParams p = params_;
  SpritePtr s = activeSprite();
  p.rect = rectTransform()->rect();
  // A bare pointer, so `s` has to stay in scope until the mesh is built.
  p.sprite = s.get();
  // White, because the graphic's own colour is a separate factor at drawing and would otherwise
  // count twice.
  p.color = {1, 1, 1, 1};
  p.unitsPerPixel = UnitsPerPixel();
  BuildImageMesh(m, p);
}

std::string Image::mainTexture() const {
  SpritePtr s = activeSprite();
  return s ? s->texture : std::string();
}

DrawItemKind Image::drawKind() const {
  switch (params_.type) {
    case ImageType::Sliced: return DrawItemKind::SlicedImage;
    case ImageType::Tiled: return DrawItemKind::TiledImage;
    case ImageType::Filled: return DrawItemKind::FilledImage;
    case ImageType::Simple: break;
  }
  return DrawItemKind::Quad;
}

void RawImage::OnPopulateMesh(MeshBuilder& m) {
  Rect r = rectTransform()->rect();
  // The quad starts at its bottom-left corner while v runs down the texture, so that corner takes
  // yMax of uvRect.
  m.AddQuad(r.position(), {r.xMax(), r.yMax()}, {1, 1, 1, 1}, {uvRect.xMin(), uvRect.yMax()}, {uvRect.xMax(), uvRect.yMin()});
}

}  // namespace engine
