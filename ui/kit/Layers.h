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
  Text button{};                // the one button that closes the dialog (its listeners are the caller's)
  std::string picture{};        // optional sprite above the title
  float widthMm = 110;        // at most; never wider than the screen allows
};
struct DialogView {
  engine::GameObject* root = nullptr;  // switch it off to close the dialog
  engine::Text* title = nullptr;
  engine::Text* body = nullptr;
  engine::Button* button = nullptr;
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
