/*
 * Runs the settings pop-up of one program's card. The buttons pass rename, share and delete on to
 * the card found through the panel's holder, and each does nothing to a card that is not there.
 * Sharing leaves the pop-up open, because its result arrives later: Update polls the card's own
 * labels every frame and mirrors the code, its colour and the failure reason here.
 */
#include "statemachine/editor/CardSettings.h"

#include "engine/scene/GameObject.h"
#include "projects/Card.h"
#include "projects/ShareCodePlate.h"
#include "statemachine/elements/DataHolder.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/popups/Popup.h"

// A cast across to the holder's second base class; it gives null for a missing holder or one of
// another kind, so every caller checks.
SettingsCard* CardSettings::cardCode() const { return dynamic_cast<SettingsCard*>(holder()); }

void CardSettings::RenameProject() {
  if (SettingsCard* c = cardCode()) c->RenameProject();
  Close();
}

void CardSettings::ShareProject() {
  if (Zukiworks::Orrery::Card* c = cardCode() ? cardCode()->card() : nullptr) c->ShareProject();
}

void CardSettings::DeleteProject() {
  if (Zukiworks::Orrery::Card* c = cardCode() ? cardCode()->card() : nullptr) c->DeleteProject();
  Close();
}

void CardSettings::Close() {
  // The search starts at the panel and climbs to the pop-up around it, inactive objects included;
  // without one, nothing is closed.
  if (auto* popup = gameObject()->GetComponentInParent<Popup>(true)) popup->DestroyThis();
}

void CardSettings::Update() {
  engine::Text* label = code.Get();
  Zukiworks::Orrery::Card* c = cardCode() ? cardCode()->card() : nullptr;
  // The conditional yields a temporary vector, which the const reference keeps alive to the end of
  // the function.
  const auto& shareText = c ? c->view().shareText : std::vector<engine::Ref<engine::Text>>{};
  const engine::Text* cardLabel = shareText.empty() ? nullptr : shareText.front().Get();
  if (!label || !cardLabel) return;
  if (label->text() != cardLabel->text()) label->SetText(cardLabel->text());
  label->SetColor(cardLabel->color());
  // Why a share failed, as the card says it.
  if (engine::Text* why = reason.Get()) {
    const engine::Text* cardReason = c->view().shareReason.Get();
    // Reads the label's own active flag, so a card hidden by a parent still reports its reason.
    const bool shown = cardReason && cardReason->gameObject()->activeSelf();
    if (why->gameObject()->activeSelf() != shown) why->gameObject()->SetActive(shown);
    if (shown && why->text() != cardReason->text()) why->SetText(cardReason->text());
  }
}

engine::GameObject* CardSettingsPanel(engine::GameObject* window) {
  engine::GameObject* panel = kit::Group(window, "CardSettings", {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm}, {.minWidthMm = 50});
  kit::Label(panel, {.name = "Title", .text = kit::Text::Key("code.card.settings"), .style = kit::TextStyle::Title,
                     .box = {.minHeightMm = kit::Size::TapMm}});
  // Added before the buttons, which bind their clicks to it; Update does nothing until the code
  // label is set below.
  auto* settings = panel->AddComponent<CardSettings>();
  auto rename = kit::Button(panel, {.name = "Rename", .text = kit::Text::Key("rename"), .icon = "pencil", .role = kit::Role::Quiet,
                                    .tintIcon = false,  // the pencil in its own colours, on a light plate
                                    .box = {.minWidthMm = 40, .minHeightMm = kit::Size::TapMm}});
  kit::Bind(rename.button->onClick, settings, &CardSettings::RenameProject);
  // The code stands on its captioned plate right above the button that fetches it.
  const Zukiworks::Orrery::ShareCodePlateView plate = Zukiworks::Orrery::ShareCodePlate(panel, 40);
  settings->code = plate.code;
  settings->reason = plate.reason;
  auto share = kit::Button(panel, {.name = "Share", .text = kit::Text::Key("share"), .role = kit::Role::Main,
                                   .box = {.minWidthMm = 40, .minHeightMm = kit::Size::TapMm}});
  kit::Bind(share.button->onClick, settings, &CardSettings::ShareProject);
  auto remove = kit::Button(panel, {.name = "Delete", .text = kit::Text::Key("delete"), .icon = "cross", .role = kit::Role::Danger,
                                    .box = {.minWidthMm = 40, .minHeightMm = kit::Size::TapMm}});
  kit::Bind(remove.button->onClick, settings, &CardSettings::DeleteProject);
  return panel;
}
