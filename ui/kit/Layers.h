#pragma once
// The layers over a screen: dialogs on a dimmed backdrop, one at a time, and the banner strip
// below the top bar.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/kit/Build.h"

namespace kit {

// A full-screen layer whose dimmed backdrop takes every touch while one of its dialogs is up; its
// kit::DialogQueue shows the active dialogs one after another, in sibling order.
engine::GameObject* DialogLayer(engine::GameObject* canvas);

struct DialogDef {
  std::string name = "Dialog";
  Text title{};
  Text body{};
  Text button{};                // the main button (its listeners are the caller's)
  Text secondary{};             // optional: a quiet second button before it ("Cancel")
  std::string picture{};        // optional sprite above the title
  engine::Color pictureColour{1, 1, 1, 1};  // tint of a one-colour picture
  Role role = Role::Main;       // of the main button: Danger for a question before a loss
  float widthMm = 110;        // at most; never wider than the screen allows
};
struct DialogView {
  engine::GameObject* root = nullptr;  // switch it off to close the dialog
  engine::Text* title = nullptr;
  engine::Text* body = nullptr;
  engine::Button* button = nullptr;
  engine::Button* secondary = nullptr;  // null without a second button
};
// A card centred on the layer, as tall as its texts, with a main-action button at its foot.
DialogView Dialog(engine::GameObject* layer, const DialogDef& def);

struct BannerDef {
  float topInsetMm = 0;   // the top bar's height: banners slide in below it, never over it
  float widthMm = 76;   // centred: clear of the controls screens keep at their sides
  float heightMm = 18;
};
struct BannerView {
  engine::GameObject* root = nullptr;  // clips the body to the strip below the top bar
  engine::RectTransform* body = nullptr;
  engine::RectTransform* row = nullptr;  // icons and text
  engine::Text* text = nullptr;
  engine::Button* close = nullptr;
};
// One banner, hidden above its strip until it slides in: a navy card with the message in white
// and a light close button with a dark cross, of full tap size.
BannerView Banner(engine::GameObject* parent, const BannerDef& def);

}  // namespace kit
