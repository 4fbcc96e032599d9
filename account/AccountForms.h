#pragma once
// The builders the account screens share, over the screen kit: the flow's frame (a card centred on
// the pop-up), a step inside it (title row with back and close, then its body), input fields with
// a border, messages, switches with their words, drop-downs and rows of code boxes.
#include <string>
#include <vector>

#include "account/Border.h"
#include "account/PendingRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/kit/Build.h"

namespace Zukiworks::User::forms {

using engine::GameObject;

inline constexpr float FrameWidthMm = 140;   // at most; never wider than the screen allows
inline constexpr float FrameHeightMm = 76;
inline constexpr float MessageMm = 9.5f;     // two lines of a message under a field, at body size

// A flow's shared frame: a white card centred on `layer`, as large as the screen allows.
GameObject* Frame(GameObject* layer, const std::string& name);
// The card's inner margin on this screen (tighter on a short phone).
float PadMm(const GameObject* object);

struct StepDef {
  std::string name = "Step";
  kit::Text title{};
  bool back = true;   // a back button at the start of the title row
  bool close = true;  // a close cross at its end
};
struct StepView {
  GameObject* root = nullptr;  // starts hidden; a navigation state shows it
  GameObject* body = nullptr;  // a column for the step's parts
  engine::Button* back = nullptr;
  engine::Button* close = nullptr;
};
StepView Step(GameObject* frame, const StepDef& def);

struct FieldDef {
  std::string name = "Field";
  kit::Text placeholder{};
  engine::InputField::ContentType type = engine::InputField::ContentType::Standard;
  int characterLimit = 0;
  kit::Box box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1};
};
struct FieldView {
  engine::InputField* field = nullptr;
  Border* border = nullptr;
  engine::Text* text = nullptr;
};
// A text field inside a coloured border (neutral until the screen colours it).
FieldView Field(GameObject* parent, const FieldDef& def);

// A message line in red (hidden until the screen shows it).
engine::Text* Message(GameObject* parent, const std::string& name, float heightMm = MessageMm);
// A plain text in the ink colour.
engine::Text* Words(GameObject* parent, const std::string& name, const kit::Text& text, float heightMm,
                    kit::TextStyle style = kit::TextStyle::Body, bool wrap = true);

// A switch with its words beside it.
engine::Toggle* Switch(GameObject* parent, const std::string& name, const kit::Text& words);

// A drop-down whose list hangs below it and scrolls.
engine::Dropdown* Choice(GameObject* parent, const std::string& name);

// A row of boxes that show one character each.
struct BoxesView {
  std::vector<engine::Image*> boxes;
  std::vector<engine::Text*> letters;
};
BoxesView Boxes(GameObject* parent, int count, engine::Color boxColour);

// A row of buttons spread over the width.
GameObject* ButtonRow(GameObject* parent, const std::string& name, float heightMm = kit::Size::MainTapMm);

}  // namespace Zukiworks::User::forms
