#pragma once
// CardView: the parts of one project card that its Card binds to; a CardTemplate builds them.
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/PendingRequest.h"

namespace Zukiworks::Orrery {

struct CardView {
  engine::Ref<engine::GameObject> root;        // the card; the grid moves and sizes it
  engine::Ref<engine::InputField> name;        // the project's name; its end of editing renames
  engine::Ref<engine::RawImage> preview;       // the preview picture, active only with one
  engine::Ref<engine::Image> placeholder;      // shown instead while there is no picture
  engine::Ref<engine::CanvasGroup> buttons;    // the option buttons, shown and hidden together
  std::vector<engine::Ref<engine::Text>> shareText;  // show the share code; the first also "Error!" and the pulse
  engine::Ref<engine::Button> open;            // opens the project in its editor
  engine::Ref<engine::Button> options;         // shows and hides `buttons`
  engine::Ref<engine::Button> share;           // inside `buttons`
  engine::Ref<engine::Button> remove;          // inside `buttons`: deletes the project
  engine::Ref<engine::Text> date;              // optional: the day the project was last saved
  engine::Ref<engine::Text> shareReason;       // optional: under "Error!", why sharing failed, in the child's words
  engine::Ref<engine::GameObject> sharePlate;  // optional: the code's captioned plate; hidden where a card offers no sharing
  std::vector<engine::Ref<engine::Button>> hideOptions;  // optional: inside `buttons`, each hides them as `options` does
  engine::Ref<kit::PendingRequest> waiting;    // optional: in the buttons' place while an upload waits, with Cancel
  // false: what `options` does is the template's own business (the code card opens its settings
  // pop-up with it) and `buttons` stays hidden.
  bool optionsShowButtons = true;
};

// Builds one card under `parent` (a cell of the grid) and returns its parts.
using CardTemplate = std::function<CardView(engine::GameObject* parent)>;

}  // namespace Zukiworks::Orrery
