#pragma once
// CardSettings : SettingsCode. The settings panel of a program's card, opened in a pop-up by the
// card's pencil; its holder is the card (CardCode, through SettingsCard). Rename gives the card's name field the focus,
// share uploads the program and shows its code here, delete removes the program's file and
// preview and lets the card shrink away. Rename and delete close the pop-up.
//
// Deleting here reports the deletion to analytics as the card's own delete does, rather than
// leaving it unrecorded.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "statemachine/editor/SettingsCode.h"

namespace Zukiworks::Orrery {
class Card;
}

// What the panel acts on: the program's card it was opened from (CardCode is the one).
class SettingsCard {
public:
  virtual ~SettingsCard() = default;
  // The library's card beside it (null before the grid adds it).
  virtual Zukiworks::Orrery::Card* card() const = 0;
  // The name field becomes editable and takes the input focus.
  virtual void RenameProject() = 0;
};

class CardSettings : public SettingsCode {
public:
  engine::Ref<engine::Text> code;  // the share code (or "Error!") once the program was shared
  engine::Ref<engine::Text> reason;  // under "Error!": why, in the child's words

  SettingsCard* cardCode() const;
  void RenameProject();
  void ShareProject();
  void DeleteProject();

protected:
  // Update: the share label follows the card's (the upload finishes after the tap).
  void Update() override;

private:
  void Close();
};

// Builds the panel into a pop-up's window.
engine::GameObject* CardSettingsPanel(engine::GameObject* window);
