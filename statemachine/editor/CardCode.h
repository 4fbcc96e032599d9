#pragma once
// CardCode : DataHolder. What a state program's card on the code page adds to the project
// library's card (Card, on the same object): the program's date under its name ("dd MMMMM yyyy"
// in the current language, from the file's last write time) and the settings pop-up its pencil
// opens (CardSettings: rename, share, delete). The card is a parameter holder only so that the
// pop-up, which hands its panel the nearest holder above the pencil, hands it the card. The name
// is not editable until renaming starts (the pop-up's Rename): a press on it is part of the
// card, and a drag that starts on it scrolls the list.
#include <chrono>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "projects/CardView.h"
#include "statemachine/editor/CardSettings.h"
#include "statemachine/elements/DataHolder.h"

class CardCode : public DataHolder, public SettingsCard {
public:
  engine::Ref<engine::Text> date;  // optional

  // The library's card beside it (null before the grid adds it).
  Zukiworks::Orrery::Card* card() const override;
  // The name field becomes editable and takes the input focus.
  void RenameProject() override;
  bool renaming() const { return renaming_; }

protected:
  // Start: the card has its program (the grid fills it right after building it).
  void Start() override;
  // Once the name has lost the focus, it is a plain label again.
  void LateUpdate() override;

private:
  engine::InputField* nameField() const;
  bool renaming_ = false;
};

// The card template of the code page.
Zukiworks::Orrery::CardView BuildCardCode(engine::GameObject* parent);

// A card's date: "dd MMMMM yyyy", the day in two digits and the month's full name in the current
// language ("07 March 2026", "07 März 2026"), from the file's last write time in local time.
std::string CodeCardDate(std::chrono::system_clock::time_point when);
