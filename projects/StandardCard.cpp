/*
 * Builds the standard project card out of kit parts: a face that opens the project, a row with the
 * editable name, and a pop-up with the sharing and delete controls. Each Build function adds its
 * part under the card and stores handles to it in one CardView, which StandardCard returns. No
 * press is handled here: the buttons get no actions, so the card does nothing until the holder of
 * the view connects them.
 */
#include "projects/StandardCard.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "projects/ShareCodePlate.h"
#include "ui/kit/Build.h"
#include "ui/kit/KeepInView.h"
#include "ui/kit/PendingRequest.h"
#include "ui/kit/PressFeedback.h"

namespace Zukiworks::Orrery {
namespace {

using engine::GameObject;

constexpr float kNameLimit = 40;  // characters of a name typed on the card

// Stacks two pictures in the face, the placeholder and the preview, under one button that covers
// the whole face. The view gets a handle to each, so its holder can switch from one to the other.
void BuildFace(GameObject* card, const StandardCardDef& def, CardView& view) {
  // The face gives way first: at 14 mm a card with a date line outgrew a phone's 35 mm row.
  auto* face = kit::Panel(card, {.name = "Open", .colour = kit::Palette::Field(), .catchesTaps = true,
                                 .box = {.minHeightMm = 12, .flexibleWidth = 1, .flexibleHeight = 1}});
  auto* open = face->gameObject()->AddComponent<engine::Button>();
  // The button has no picture of its own; the face panel is the graphic it acts on.
  open->targetGraphic = face->ref<engine::Graphic>();
  face->gameObject()->AddComponent<kit::PressFeedback>();
  view.open = open->ref<engine::Button>();
  view.placeholder = kit::Picture(face->gameObject(), {.name = "Placeholder", .sprite = def.placeholderSprite, .colour = kit::Palette::Navy(),
                                                       .place = {.offsetMinMm = {3, 3}, .offsetMaxMm = {-3, -3}}})
                         ->ref<engine::Image>();
  auto* preview = kit::Node(face->gameObject(), "Preview", {}, {.offsetMinMm = {1, 1}, .offsetMaxMm = {-1, -1}});
  auto* picture = preview->AddComponent<engine::RawImage>();
  // The preview lies over the button, so it must not take touches itself, or a tap on the picture
  // would not open the project.
  picture->raycastTarget = false;
  // A new card starts with the placeholder alone; the preview object has to be activated once it
  // has a picture.
  preview->SetActive(false);
  view.preview = picture->ref<engine::RawImage>();
}

// The options pop-up, over its card: the share code on its captioned plate (or "Error!" with why
// under it), then share, delete and the pencil that hides it again. It is a layer of its own that
// sorts above the page, so the list's edge never cuts it, and it stays inside the visible page; its
// dimmed backdrop takes every touch outside it and hides it. The plate's height is fixed, so no
// outcome moves the buttons.
void BuildOptions(GameObject* card, CardView& view) {
  // Without ignoreLayout the card's group would give the pop-up a place of its own and push the
  // face and the name row aside.
  GameObject* layer = kit::Node(card, "Options", {.ignoreLayout = true});
  auto* canvas = layer->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kit::kPopUpLayer);
  // The layer has its own canvas, so it needs its own raycaster for its buttons to receive
  // touches.
  layer->AddComponent<engine::GraphicRaycaster>();
  view.buttons = layer->AddComponent<engine::CanvasGroup>()->ref<engine::CanvasGroup>();
  // Both anchors sit on the layer's centre, so the backdrop does not stretch with the card; its
  // rectangle is handed to KeepInView below together with the window's.
  auto* backdrop = kit::Panel(layer, {.name = "Backdrop", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true,
                                      .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}});
  auto* close = backdrop->gameObject()->AddComponent<engine::Button>();
  // The first of two buttons that hide the pop-up; the pencil in the button row is the second. A
  // handler has to be connected to every entry of hideOptions, not just one.
  view.hideOptions.push_back(close->ref<engine::Button>());

  // The window is as wide as the layer, while its height comes from the fitter below. It catches
  // taps so that a touch between its buttons does not reach the backdrop and close the pop-up.
  auto* band = kit::Panel(layer, {.name = "Window", .colour = kit::Palette::Card(), .catchesTaps = true,
                                  .place = {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}}});
  kit::AddGroup(band->gameObject(), {.spacingMm = 1.5f, .padMm = 1.5f, .align = engine::TextAnchor::LowerCenter});
  band->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  layer->AddComponent<kit::KeepInView>(band->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                                       backdrop->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
  // A minimum width of 0 lets the plate shrink with a narrow card; its flexible width still fills
  // the window.
  const ShareCodePlateView plate = ShareCodePlate(band->gameObject(), 0);
  view.shareText.push_back(plate.code);
  view.shareReason = plate.reason;
  view.sharePlate = plate.plate;
  auto* row = kit::Group(band->gameObject(), "Buttons", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false},
                         {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  // Only this button has a flexible width: delete and the pencil keep their fixed squares, and
  // sharing takes what is left of the row.
  auto share = kit::Button(row, {.name = "Share", .text = kit::Text::Key("projects.share"), .role = kit::Role::Main,
                                 .box = {.heightMm = kit::Size::TapMm, .minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm,
                                         .flexibleWidth = 1}});
  view.share = share.button->ref<engine::Button>();
  auto remove = kit::Button(row, {.name = "Delete", .icon = "cross", .role = kit::Role::Danger, .iconMm = 5,
                                  .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  view.remove = remove.button->ref<engine::Button>();
  auto hide = kit::Button(row, {.name = "HideOptions", .icon = "pencil", .role = kit::Role::Quiet, .iconMm = 6.5f, .tintIcon = false,
                                .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  view.hideOptions.push_back(hide.button->ref<engine::Button>());
  // The waiting row is given the button row as well, so it has to be built after it.
  view.waiting = kit::WaitingRow(band->gameObject(), "Share", {row})->ref<kit::PendingRequest>();
}

// Builds the name box and the pencil beside it. The input field sits on the box, not on the label,
// so a tap anywhere in the box reaches it.
void BuildNameRow(GameObject* card, CardView& view) {
  auto* row = kit::Group(card, "NameRow", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false},
                         {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm});
  auto* box = kit::Panel(row, {.name = "Name", .colour = kit::Palette::Field(), .catchesTaps = true,
                               .box = {.heightMm = kit::Size::TapMm, .minWidthMm = 10, .flexibleWidth = 1}});
  // The padding of 1.5 mm above and below is the 3 mm taken off the label's height; change the two
  // together.
  kit::AddGroup(box->gameObject(), {.axis = kit::Axis::Row, .padMm = 1.5f, .expandCross = false});
  // A name being typed shrinks rather than being cut.
  auto* text = kit::Label(box->gameObject(), {.name = "Text", .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft,
                                               .ellipsis = false, .box = {.heightMm = kit::Size::TapMm - 3, .flexibleWidth = 1}});
  auto* field = box->gameObject()->AddComponent<engine::InputField>();
  // The field shows what is typed through this label, so the label must exist before the field is
  // set up.
  field->textComponent = text->ref<engine::Text>();
  field->characterLimit = static_cast<int>(kNameLimit);
  view.name = field->ref<engine::InputField>();
  auto options = kit::Button(row, {.name = "OptionsButton", .icon = "pencil", .role = kit::Role::Quiet, .iconMm = 6.5f, .tintIcon = false,
                                   .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  // This pencil is kept apart from hideOptions, though it looks the same as the one inside the
  // pop-up: this one shows the options, that one hides them.
  view.options = options.button->ref<engine::Button>();
}

}  // namespace

CardView StandardCard(GameObject* parent, const StandardCardDef& def) {
  CardView view;
  auto* card = kit::Card(parent, {.name = "Card", .group = {.spacingMm = 2, .padMm = 2}});
  view.root = card->ref();
  // The order of these calls is the order of the children in the card's group: the face first,
  // then the name under it. The pop-up is outside the layout and takes no room.
  BuildFace(card, def, view);
  BuildNameRow(card, view);
  BuildOptions(card, view);
  return view;
}

}  // namespace Zukiworks::Orrery
