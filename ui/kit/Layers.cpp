/*
 * Builds the object trees of the dialog layer, a dialog card and the banner strip, and hands back
 * pointers to the parts a caller fills or drives. Sizes start in millimetres: those set straight
 * on a rectangle are multiplied by UnitsPerMm first, while those in the builders' definitions are
 * passed on as millimetres. Dialog and Banner both cap the wished width by the screen's, and keep
 * the wish when the screen's width is not above zero. The buttons get no listeners here, and a
 * banner is left in its hidden position.
 */
#include "ui/kit/Layers.h"

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "ui/kit/Density.h"
#include "ui/kit/DialogQueue.h"

namespace kit {

engine::GameObject* DialogLayer(engine::GameObject* canvas) {
  auto* layer = Node(canvas, "Dialogs");
  auto* backdrop = Panel(layer, {.name = "Backdrop", .colour = Palette::Backdrop(), .sprite = "", .catchesTaps = true});
  // The queue is given the backdrop as a reference, and the backdrop is made before any dialog is
  // added to the layer.
  layer->AddComponent<DialogQueue>(backdrop->gameObject()->ref());
  return layer;
}

DialogView Dialog(engine::GameObject* layer, const DialogDef& def) {
  DialogView view;
  // Centred, its width the smaller of the wish and the screen less its margins, its height its content's.
  auto* root = Node(layer, def.name, {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  auto* rootRect = root->rectTransform<engine::RectTransform>();
  const float u = UnitsPerMm(root);
  const engine::Vector2 screen = ScreenMm(layer);
  // With the default wish of 110 mm, a screen 100 mm wide gives min(110, 100 - 2 * 4) = 92 mm.
  const float widthMm = screen.x > 0 ? std::min(def.widthMm, screen.x - 2 * Size::MarginMm) : def.widthMm;
  rootRect->SetSizeDelta({widthMm * u, 0});
  // A height of zero counts as unknown and keeps the roomier layout; a screen exactly 80 mm high
  // does too.
  const bool low = screen.y > 0 && screen.y < 80;  // a phone held sideways: a smaller picture, less padding
  auto* card = Card(root, {.name = "Card", .group = {.spacingMm = low ? 1.5f : Size::GapMm, .padMm = low ? 3.f : 5.f, .align = engine::TextAnchor::UpperCenter}});
  auto* cardRect = card->rectTransform<engine::RectTransform>();
  cardRect->SetAnchors({0, 0.5f}, {1, 0.5f});
  cardRect->SetPivot({0.5f, 0.5f});
  // The root has no height of its own, so the card takes only its width from it. Anchored and
  // pivoted at mid-height, the card grows equally up and down as the fitter sets its height.
  cardRect->SetSizeDelta({0, 0});
  card->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  if (!def.picture.empty()) Picture(card, {.name = "Picture", .sprite = def.picture, .box = {.heightMm = low ? 11.f : 18.f}});
  view.title = Label(card, {.name = "Title", .text = def.title, .style = TextStyle::Title, .wrap = true, .box = {.heightMm = Type::TitleMm * 1.3f}});
  view.body = Label(card, {.name = "Body", .text = def.body, .wrap = true, .box = {.heightMm = Type::BodyMm * (low ? 3.9f : 5.2f)}});
  auto* buttons = Group(card, "Buttons", {.axis = Axis::Row, .align = engine::TextAnchor::MiddleCenter, .expandCross = true},
                        {.heightMm = Size::MainTapMm});
  auto button = Button(buttons, {.name = "Button", .text = def.button, .role = Role::Main,
                                 .box = {.widthMm = 50, .minWidthMm = 40, .minHeightMm = Size::MainTapMm}});
  view.button = button.button;
  view.root = root;
  return view;
}

BannerView Banner(engine::GameObject* parent, const BannerDef& def) {
  BannerView view;
  auto* root = Node(parent, "Banner", {}, {.offsetMaxMm = {0, -def.topInsetMm}});
  root->AddComponent<engine::RectMask>();  // a hidden or sliding banner never shows over the top bar
  const float u = UnitsPerMm(root);
  // Navy, so that it stands out on white cards and light pages alike.
  auto* body = Panel(root, {.name = "Body", .colour = Palette::Navy(), .catchesTaps = true, .place = {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}}});
  view.body = body->gameObject()->rectTransform<engine::RectTransform>();
  view.body->SetPivot({0.5f, 1});
  const float screenMm = ScreenMm(root).x;
  const float widthMm = screenMm > 0 ? std::min(def.widthMm, screenMm - 2 * Size::MarginMm) : def.widthMm;
  view.body->SetSizeDelta({widthMm * u, def.heightMm * u});
  // Anchor and pivot are both at the top edge, so y = 0 would show the body whole. Raised by its
  // own height, its lower edge just meets the strip's top: 18 mm at 11.8 units per mm is 212.4
  // units.
  view.body->SetAnchoredPosition({0, def.heightMm * u});  // hidden above the strip until it slides in
  // The row of icons and text ends before the close cross, so icons added after the text stay in it.
  auto* row = Node(body->gameObject(), "Row", {}, {.offsetMaxMm = {-(Size::TapMm + 2), 0}});
  AddGroup(row, {.axis = Axis::Row, .spacingMm = Size::GapMm, .padMm = 2, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
  view.row = row->rectTransform<engine::RectTransform>();
  view.text = Label(row, {.name = "Text", .colour = Palette::OnColour(), .align = engine::TextAnchor::MiddleLeft, .wrap = true, .ellipsis = false, .richText = true,
                          .box = {.heightMm = def.heightMm - 4, .flexibleWidth = 1}});
  // The cross spans 10.5 mm to 1 mm from the right edge, a full 9.5 mm target, which leaves 1 mm
  // between it and the row's end at 11.5 mm.
  auto close = Button(body->gameObject(), {.name = "Close", .icon = "close_dark", .role = Role::Quiet, .iconMm = 6, .tintIcon = false,
                                           .place = {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f},
                                                     .offsetMinMm = {-(Size::TapMm + 1), -Size::TapMm / 2},
                                                     .offsetMaxMm = {-1, Size::TapMm / 2}}});
  view.close = close.button;
  view.root = root;
  return view;
}

}  // namespace kit
