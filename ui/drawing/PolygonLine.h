#pragma once
// PolygonLine : engine::Graphic. A filled fan or a band along a polygon's edges (the value graph's
// line, the block outlines).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class PolygonLine : public engine::Graphic {
public:
  std::string texture;  // optional; plain white when empty
  bool fill = true;
  bool loop = true;
  float thickness = 5;

  const std::vector<engine::Vector2>& Points() const { return *points_; }
  // Keeps the given list itself (callers may change it and mark the mesh dirty) and redraws.
  void SetPoints(std::shared_ptr<std::vector<engine::Vector2>> points);
  void SetPoints(std::vector<engine::Vector2> points) {
    SetPoints(std::make_shared<std::vector<engine::Vector2>>(std::move(points)));
  }

  void OnPopulateMesh(engine::MeshBuilder& mesh) override;
  // Its points' box and the band's width around it, without building the mesh (a line beyond the
  // screen, its points changing each frame, builds none).
  bool LocalReach(engine::Rect& reach) override;
  std::string mainTexture() const override { return texture; }
  engine::DrawItemKind drawKind() const override { return engine::DrawItemKind::Mesh; }

private:
  std::shared_ptr<std::vector<engine::Vector2>> points_ = std::make_shared<std::vector<engine::Vector2>>();
};

// SlicedSprite : engine::Graphic. The horizontal slice fillA..fillB of a sprite (a bar from 20 % to 60 %).
class SlicedSprite : public engine::Graphic {
public:
  engine::SpritePtr sprite;

  float fillA() const { return fillA_; }
  float fillB() const { return fillB_; }
  void SetFillA(float v);
  void SetFillB(float v);

  void OnPopulateMesh(engine::MeshBuilder& mesh) override;
  std::string mainTexture() const override { return sprite ? sprite->texture : std::string(); }
  engine::DrawItemKind drawKind() const override { return engine::DrawItemKind::Mesh; }

private:
  float fillA_ = 0, fillB_ = 1;
};

// EmptyGraphic : engine::Graphic. A touch target without a picture.
class EmptyGraphic : public engine::Graphic {
public:
  void OnPopulateMesh(engine::MeshBuilder& mesh) override { mesh.Clear(); }
};
