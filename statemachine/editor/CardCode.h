#pragma once
// The code page's card: the standard project card with the program's date under its name
// ("dd MMMMM yyyy" in the current language, from the file's last write time).
#include "projects/CardView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class CardCodeDate : public engine::Component {
public:
  engine::Ref<engine::Text> date;

protected:
  // Start: the card has its program (the grid fills it right after building it).
  void Start() override;
};

// The card template of the code page.
Zukiworks::Orrery::CardView CardCode(engine::GameObject* parent);
