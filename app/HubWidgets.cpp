/*
 * Builds the basic pieces of a screen by stacking: each rectangle comes from Rect, Panel and Label
 * put a component on one, and Button is a Panel with a Label laid inside it. A change to Rect or
 * Panel therefore reaches the builders above it.
 */
#include "app/HubWidgets.h"

#include <utility>

#include "ui/drawing/UiSprites.h"

namespace hub {

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, const Place& place) {
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* rect = object->rectTransform<engine::RectTransform>();
  // The offsets count from the anchors: anchors 0,0 to 1,1 with offsets 10,10 and -10,-10 leave a
  // margin of 10 units on each side.
  rect->SetAnchors(place.anchorMin, place.anchorMax);
  rect->SetOffsetMin(place.offsetMin);
  rect->SetOffsetMax(place.offsetMax);
  return object;
}

engine::SpritePtr Sprite(const std::string& name) { return UiSprites::Get(name); }

engine::Image* Panel(const std::string& name, engine::GameObject* parent, const Place& place, engine::Color color,
                     const std::string& sprite) {
  auto* image = Rect(name, parent, place)->AddComponent<engine::Image>();
  if (!sprite.empty()) {
    image->SetSprite(Sprite(sprite));
    // An unknown name gives a null sprite, and only a bordered one is sliced, which keeps its
    // corners unstretched.
    if (image->sprite() && image->sprite()->HasBorder()) image->SetType(engine::ImageType::Sliced);
  }
  image->SetColor(color);
  return image;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const Place& place, const std::string& text,
                    int size, engine::Color color, engine::TextAnchor anchor) {
  auto* label = Rect(name, parent, place)->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(anchor);
  // The text takes no touches, so a tap on a caption reaches the button under it.
  label->raycastTarget = false;
  return label;
}

engine::Button* Button(const std::string& name, engine::GameObject* parent, const Place& place, const std::string& text,
                       engine::Color color, std::function<void()> onClick) {
  auto* image = Panel(name, parent, place, color);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  if (!text.empty()) Label("Label", image->gameObject(), {}, text, 30, {1, 1, 1, 1});
  // An empty handler is not added, since calling an empty std::function throws.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace hub
