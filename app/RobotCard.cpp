#include <string>

#include "app/HomeWiFi.h"
#include "app/HubLook.h"
#include "app/HubParts.h"
#include "app/VuDoziv.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "ui/widgets/LoudnessSlider.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace hub {
namespace {

using engine::GameObject;
constexpr float kTileIconMm = 12;

// A picture kept at its sprite's proportions inside its cell, so that what lies on it (a charge
// level, sound waves) can be placed by fractions of the drawing.
engine::Image* FittedPicture(GameObject* parent, const std::string& name, const std::string& sprite, engine::Color colour) {
  auto* cell = kit::Node(parent, name, {.heightMm = kTileIconMm, .flexibleWidth = 1, .flexibleHeight = 1});
  auto* picture = kit::Picture(cell, {.name = "Picture", .sprite = sprite, .colour = colour, .preserveAspect = false});
  auto* fitter = picture->gameObject()->AddComponent<engine::AspectRatioFitter>();
  const auto s = picture->sprite();
  fitter->SetAspectRatio(s && s->rect.height > 0 ? s->rect.width / s->rect.height : 1);
  fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
  return picture;
}

// A tile of the status row: a picture, a value and what it is.
GameObject* Tile(GameObject* parent, const std::string& name) {
  auto* tile = kit::Panel(parent, {.name = name, .colour = kit::Palette::Field()});
  kit::AddGroup(tile->gameObject(), {.spacingMm = 0.5f, .padMm = 2});
  return tile->gameObject();
}

engine::Text* Caption(GameObject* tile, const char* key) {
  return kit::Label(tile, {.name = "Caption", .text = kit::Text::Key(key), .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                           .box = {.heightMm = 4}});
}

engine::Text* Value(GameObject* tile) {
  return kit::Label(tile, {.name = "Value", .style = kit::TextStyle::Value, .box = {.heightMm = 6.5f}});
}

void BuildBattery(GameObject* row, HubView& view) {
  auto* tile = Tile(row, "Battery");
  auto* shell = FittedPicture(tile, "Gauge", "battery_shell", kit::Palette::Navy());
  // The charge fills the shell's body, left to right, in the gauge's own colours.
  auto* level = kit::Picture(shell->gameObject(), {.name = "Level", .sprite = "battery_level", .preserveAspect = false,
                                                   .place = {.anchorMin = {0.08f, 0.16f}, .anchorMax = {0.84f, 0.84f}}});
  level->SetType(engine::ImageType::Filled);
  level->SetFillMethod(engine::FillMethod::Horizontal);
  level->SetFillAmount(0);
  view.battery = level->ref<engine::Image>();
  view.batteryText = Value(tile)->ref<engine::Text>();
  Caption(tile, "hub.battery");
}

void BuildModules(GameObject* row, HubView& view) {
  auto* tile = Tile(row, "Modules");
  FittedPicture(tile, "Icon", "modules", {1, 1, 1, 1});
  view.blocks = Value(tile)->ref<engine::Text>();
  Caption(tile, "hub.modules");
}

void BuildLoudness(GameObject* row, VuDoziv* hub, HubView& view) {
  auto tile = kit::Button(row, {.name = "Loudness", .role = kit::Role::Quiet, .layout = kit::Axis::Column});
  kit::Bind(tile.button->onClick, hub, &VuDoziv::ToggleLoudness);
  auto* tileObject = tile.button->gameObject();
  auto* speaker = FittedPicture(tileObject, "Speaker", "speaker", kit::Palette::Navy());
  view.loudnessButton = speaker->ref<engine::Image>();
  view.outlineCrossed = UiSprites::Get("speaker_muted");
  for (int i = 1; i <= 3; ++i) {
    auto* wave = kit::Picture(speaker->gameObject(), {.name = "Wave" + std::to_string(i), .sprite = "speaker_wave_" + std::to_string(i),
                                                      .colour = kit::Palette::Navy(), .preserveAspect = false});
    view.loudnessWaves.push_back(wave->gameObject()->ref());
  }
  kit::Node(tileObject, "Space", {.heightMm = 6.5f});  // level with the other tiles' values
  Caption(tileObject, "hub.loudness");

  // The slider opens over the battery and module tiles, beside the speaker, never over a button:
  // its block sits VuDoziv::LoudnessBlockDrop above them and drops into place as it fades in.
  auto* anchor = kit::Node(row, "LoudnessAnchor", {.ignoreLayout = true});
  anchor->rectTransform<engine::RectTransform>()->SetAnchoredPosition({0, -VuDoziv::LoudnessBlockDrop});
  auto* block = kit::Card(anchor, {.name = "LoudnessBlock",
                                   .group = {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = 2.5f},
                                   .place = {.anchorMin = {0, 0}, .anchorMax = {0.655f, 1}}});
  auto* group = block->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  view.loudnessGroup = group->ref<engine::CanvasGroup>();
  view.loudnessBlock = block->transform().ref<engine::Transform>();
  kit::Picture(block, {.name = "Quiet", .sprite = "speaker_muted", .colour = kit::Palette::InkSoft(), .box = kit::Fixed(7, 7)});
  auto slider = kit::Slider(block, {.name = "Slider", .max = 10, .wholeNumbers = true, .box = {.minWidthMm = 30, .flexibleWidth = 1}});
  kit::Bind(slider.slider->onValueChanged, hub, &VuDoziv::LoudnessChanged);
  slider.slider->gameObject()->AddComponent<LoudnessSlider>();  // sets the robot's loudness when the finger lifts
  view.loudnessSlider = slider.slider->ref<engine::Slider>();
  // The loud end: the speaker with all its waves.
  auto* loud = kit::Picture(block, {.name = "Loud", .sprite = "speaker", .colour = kit::Palette::Navy(), .box = kit::Fixed(7, 7)});
  for (int i = 1; i <= 3; ++i)
    kit::Picture(loud->gameObject(), {.name = "Wave" + std::to_string(i), .sprite = "speaker_wave_" + std::to_string(i),
                                      .colour = kit::Palette::Navy()});  // the speaker's own square: the waves sit beside it
}

void BuildName(GameObject* column, VuDoziv* hub, HubView& view) {
  auto* box = kit::Panel(column, {.name = "Name", .colour = kit::Palette::Field(), .catchesTaps = true,
                                  .box = {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  kit::AddGroup(box->gameObject(), {.axis = kit::Axis::Row, .spacingMm = 1.5f, .padMm = 2, .expandCross = false});
  // The name keeps to the room left of the pencil, shrinking for a long one (never cut: it is edited).
  auto* text = kit::Label(box->gameObject(), {.name = "Text", .style = kit::TextStyle::Title, .align = engine::TextAnchor::MiddleLeft,
                                               .regular = true, .ellipsis = false, .box = {.heightMm = kit::Size::MainTapMm - 4, .flexibleWidth = 1}});
  kit::Picture(box->gameObject(), {.name = "Pencil", .sprite = "pencil", .box = kit::Fixed(6, 6)});
  auto* field = box->gameObject()->AddComponent<engine::InputField>();
  field->textComponent = text->ref<engine::Text>();
  field->characterLimit = hublook::NameLimit;
  kit::Bind(field->onEndEdit, hub, &VuDoziv::EndRename);
  view.name = field->ref<engine::InputField>();
}

}  // namespace

void BuildRobotCard(GameObject* page, VuDoziv* hub, HubView& view) {
  const float margin = hublook::MarginMm(page);
  auto* face = kit::Group(page, "Connected", {.padMm = margin});
  view.connectedScreen = face->ref();
  auto* card = kit::Card(face, {.name = "Robot", .group = {.axis = kit::Axis::Row, .spacingMm = 4, .padMm = margin}, .box = kit::Grow()});

  // The two columns share the card by their weights alone, whatever their contents ask: the
  // home Wi-Fi button of a first-generation robot used to widen the left one and cut the labels
  // of the right one's buttons.
  auto* left = kit::Group(card, "Identity", {.spacingMm = kit::Size::GapMm}, {.widthMm = 0, .minWidthMm = 0, .flexibleWidth = 1});
  kit::Picture(left, {.name = "Picture", .sprite = "robot", .box = {.heightMm = 16, .flexibleHeight = 1}});
  // Beside the name, for a robot that joins a home Wi-Fi (the first generation): its network.
  auto* nameRow = kit::Group(left, "NameRow", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = 0},
                             {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::TapMm});
  BuildName(nameRow, hub, view);
  auto homeWiFi = kit::Button(nameRow, {.name = "HomeWiFi", .icon = "wifi_3", .iconMm = 8,
                                        .box = kit::Fixed(kit::Size::MainTapMm, kit::Size::MainTapMm)});
  view.homeWiFiButton = homeWiFi.button->ref<engine::Button>();
  nameRow->AddComponent<FirstGenerationOnly>(homeWiFi.button->gameObject()->ref());

  auto* right = kit::Group(card, "Status", {.spacingMm = 3}, {.widthMm = 0, .minWidthMm = 0, .flexibleWidth = 1.6f});
  auto* tiles = kit::Group(right, "Tiles", {.axis = kit::Axis::Row, .spacingMm = 3, .expandMain = true}, {.heightMm = 28, .flexibleHeight = 1});
  BuildBattery(tiles, view);
  BuildModules(tiles, view);
  BuildLoudness(tiles, hub, view);

  auto* actions = kit::Group(right, "Actions", {.axis = kit::Axis::Row, .spacingMm = 3, .expandMain = true}, {.heightMm = kit::Size::MainTapMm});
  // The switch's state stands under its name, with the whole width beside the icon: beside the
  // name in a narrow box the German "Wird aktualisiert" was cut on a phone.
  auto updates = kit::Button(actions, {.name = "ModuleUpdate", .icon = "module_update"});
  auto* texts = kit::Group(updates.button->gameObject(), "Texts", {.spacingMm = 0}, {.flexibleWidth = 1});
  kit::Label(texts, {.name = "Label", .text = kit::Text::Key("hub.module_updates"), .colour = kit::RoleInk(kit::Role::Secondary),
                     .bold = true, .box = {.heightMm = kit::Type::BodyMm * 1.4f}});
  view.moduleUpdateText = kit::Label(texts, {.name = "State", .text = kit::Text::Key("hub.module_updates.off"),
                                             .style = kit::TextStyle::Caption, .colour = kit::Palette::OnColour(),
                                             .box = {.heightMm = kit::Type::CaptionMm * 1.4f}})
                              ->ref<engine::Text>();
  kit::Bind(updates.button->onClick, hub, &VuDoziv::ToggleModuleUpdate);
  // It asks before it disconnects (the question is on the notices' layer, see BuildNotices).
  view.disconnectButton = kit::Button(actions, {.name = "Disconnect", .text = kit::Text::Key("disconnect"), .icon = "disconnect", .role = kit::Role::Danger})
                              .button->ref<engine::Button>();
}

}  // namespace hub
