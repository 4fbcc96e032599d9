#pragma once
// CardCode : DataHolder. What a state program's card on the code page adds to the project
// library's card (Card, on the same object): the program's date under its name ("dd MMMMM yyyy"
// in the current language, from the file's last write time) and the settings pop-up its pencil
// opens (CardSettings: rename, share, delete). The card is a parameter holder only so that the
// pop-up, which hands its panel the nearest holder above the pencil, hands it the card. The name
// is not editable until renaming starts (the pop-up's Rename): a press on it is part of the
// card, and a drag that starts on it scrolls the list.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "projects/CardView.h"
#include "statemachine/elements/DataHolder.h"

namespace Zukiworks::Orrery {
class Card;
}

class CardCode : public DataHolder {
public:
  engine::Ref<engine::Text> date;  // optional

  // The library's card beside it (null before the grid adds it).
  Zukiworks::Orrery::Card* card() const;
  // The name field becomes editable and takes the input focus.
  void RenameProject();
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
