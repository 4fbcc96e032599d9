#pragma once
// Small look components: ObjectStyle : engine::Component (an element's label and icon by index),
// NoActions : engine::Component (a placeholder shown while its container is empty),
// PatternBackground : engine::Component (an endless tiled background), FPS : engine::Component.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class ObjectStyle : public engine::Component {
public:
  engine::Ref<engine::Text> label, number;
  engine::Ref<engine::Image> icon;
  std::string name;
  engine::SpritePtr defaultIcon;
  std::vector<engine::SpritePtr> icons;

  // `style` is a 0-based element index: the label reads `name` and style + 1; indices past the
  // icon list show the default icon with a number counting on from 1.
  void SetStyle(int style);
};

class NoActions : public engine::Component {
protected:
  void Start() override;
  void Update() override;

private:
  engine::Ref<engine::Graphic> graphic_;
};

class PatternBackground : public engine::Component {
public:
  engine::Vector2 size;  // half the sprite's pixel size, taken when it starts

protected:
  void Start() override;
  void Update() override;
};

class FPS : public engine::Component {
public:
  engine::Ref<engine::Text> text;

protected:
  void Start() override;
  void Update() override;

private:
  std::array<float, 30> buffer_{};
  int pointer_ = 0;
};
