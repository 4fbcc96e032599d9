#pragma once
// Small builders for the app shell's screens made in code: rectangles placed by anchors, labels,
// pictures and buttons in the hub's colours.
#include <functional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hub {

// Colours of the hub: clear, friendly and readable from arm's length.
inline const engine::Color kBackground = engine::Color32{238, 245, 250, 255}.ToColor();
inline const engine::Color kPanel = engine::Color32{255, 255, 255, 255}.ToColor();
inline const engine::Color kAccent = engine::Color32{1, 163, 124, 255}.ToColor();
inline const engine::Color kBar = engine::Color32{40, 62, 94, 255}.ToColor();
inline const engine::Color kInk = engine::Color32{40, 52, 66, 255}.ToColor();

// Where a rectangle sits in its parent: anchors (fractions of the parent), then an offset of its
// lower-left and upper-right corners in canvas units.
struct Place {
  engine::Vector2 anchorMin{0, 0}, anchorMax{1, 1};
  engine::Vector2 offsetMin{0, 0}, offsetMax{0, 0};
};

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, const Place& place);
engine::Image* Panel(const std::string& name, engine::GameObject* parent, const Place& place, engine::Color color,
                     const std::string& sprite = "rounded_panel");
engine::Text* Label(const std::string& name, engine::GameObject* parent, const Place& place, const std::string& text,
                    int size, engine::Color color = kInk, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A coloured button with a centred label; the label is the button object's first text.
engine::Button* Button(const std::string& name, engine::GameObject* parent, const Place& place, const std::string& text,
                       engine::Color color, std::function<void()> onClick);
// One of the app's own sprites by name ("dot"); null when there is none.
engine::SpritePtr Sprite(const std::string& name);

}  // namespace hub
