/*
 * Locks the name field of a program's card except while it is being renamed, and puts the file's
 * date on the card. Start disables the field and writes the date; RenameProject enables the field
 * and sets a flag; LateUpdate watches the focus and disables the field again. BuildCardCode adds
 * the component to the library's standard card, whose own component must be on the same object
 * with its path filled before Start runs.
 */
#include "statemachine/editor/CardCode.h"

#include <ctime>
#include <filesystem>

#include "engine/core/Numeric.h"
#include "projects/Card.h"
#include "projects/StandardCard.h"
#include "statemachine/editor/SettingsPopup.h"
#include "ui/kit/Build.h"
#include "ui/kit/Text.h"
#include "ui/localization/Vocabulary.h"

Zukiworks::Orrery::Card* CardCode::card() const { return gameObject()->GetComponent<Zukiworks::Orrery::Card>(); }

engine::InputField* CardCode::nameField() const {
  Zukiworks::Orrery::Card* c = card();
  return c ? c->view().name.Get() : nullptr;
}

void CardCode::RenameProject() {
  engine::InputField* field = nameField();
  if (!field) return;
  // Enabled before the card's own rename runs, since a disabled field could not take the focus.
  field->SetEnabled(true);
  renaming_ = true;
  if (Zukiworks::Orrery::Card* c = card()) c->RenameProject();
}

void CardCode::LateUpdate() {
  engine::InputField* field = nameField();
  // The flag limits the focus test to a rename: the first LateUpdate that finds the field without
  // focus ends it.
  if (!renaming_ || !field || field->isFocused()) return;
  renaming_ = false;
  field->SetEnabled(false);
}

void CardCode::Start() {
  // A disabled field takes no press and no drag: both go to the card and the list around it.
  if (engine::InputField* field = nameField()) field->SetEnabled(false);
  Zukiworks::Orrery::Card* c = card();
  engine::Text* label = date.Get();
  if (!c || !label) return;
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(c->xml().path, ec);
  if (ec) {
    label->gameObject()->SetActive(false);  // no file (yet): no date
    return;
  }
  // The file clock's epoch differs from the system clock's: carry the time over through "now".
  const auto when = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
  // Plain text, because CodeCardDate has already translated the month.
  kit::SetText(label, kit::Text::Plain(CodeCardDate(when)));
}

Zukiworks::Orrery::CardView BuildCardCode(engine::GameObject* parent) {
  Zukiworks::Orrery::CardView view = Zukiworks::Orrery::StandardCard(parent, {.placeholderSprite = "tab_code"});
  engine::GameObject* card = view.root.Get();
  auto* label = kit::Label(card, {.name = "Date", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                                  .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = 3.5f, .minHeightMm = 3.5f}});
  card->AddComponent<CardCode>()->date = label->ref<engine::Text>();
  // The pencil opens the settings pop-up instead of the library's option band.
  view.optionsShowButtons = false;
  if (engine::Button* pencil = view.options.Get()) pencil->gameObject()->AddComponent<SettingsPopup>()->panel = CardSettingsPanel;
  return view;
}

std::string CodeCardDate(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_mon counts from 0 and tm_year from 1900: March 2026 is held as 2 and 126, giving the key
  // "code.month.3" and the year 2026.
  const std::string month = Zukiworks::Localization::Vocabulary::Instance().Item("code.month." + std::to_string(local.tm_mon + 1));
  return engine::FormatD2(local.tm_mday) + " " + month + " " + std::to_string(local.tm_year + 1900);
}
