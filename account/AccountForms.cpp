/*
 * Turns the screen kit's parts into the hidden frame, steps and controls that an account flow is
 * put together from. A flow makes one Frame, adds each Step under it and fills the step's body
 * with fields, messages and buttons. Frame and Step both come back inactive, so a step is seen
 * only when a navigation state activates its root and the frame together. Nothing is kept between
 * calls: what a caller needs later is in the pointer or view it gets back.
 */
#include "account/AccountForms.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Density.h"
#include "ui/kit/Theme.h"

namespace Zukiworks::User::forms {

namespace {
// Tells a screen under 80 mm high. A height of 0 counts as not short, so an object whose screen
// measures nothing gets the normal margins.
bool Short(const GameObject* object) {
  const float height = kit::ScreenMm(object).y;
  return height > 0 && height < 80;
}
engine::RectTransform* RectOf(GameObject* object) { return object->rectTransform<engine::RectTransform>(); }
}  // namespace

// Rests on the same test as Frame's outer margin, so on a 70 mm screen both drop to 2.5 mm
// together.
float PadMm(const GameObject* object) { return Short(object) ? 2.5f : kit::Size::PadMm; }

GameObject* Frame(GameObject* layer, const std::string& name) {
  // The size is worked out once, here. A screen of 150 by 70 mm is short, so the margin is 2.5:
  // the width is min(140, 145) = 140 and the height min(76, 65) = 65.
  const engine::Vector2 screen = kit::ScreenMm(layer);
  const float margin = Short(layer) ? 2.5f : kit::Size::MarginMm;
  const float width = std::min(FrameWidthMm, screen.x - 2 * margin);
  const float height = std::min(FrameHeightMm, screen.y - 2 * margin);
  // Both anchors sit at the centre, so the offsets are half sizes to each side: for 140 by 65 mm
  // they run from -70 to 70 and from -32.5 to 32.5.
  auto* card = kit::Card(layer, {.name = name,
                                 .group = {.spacingMm = 0, .padMm = PadMm(layer)},
                                 .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                           .offsetMinMm = {-width / 2, -height / 2}, .offsetMaxMm = {width / 2, height / 2}}});
  if (auto* image = card->GetComponent<engine::Image>()) image->raycastTarget = true;  // taps on the card stay on it
  card->SetActive(false);
  return card;
}

StepView Step(GameObject* frame, const StepDef& def) {
  StepView view;
  view.root = kit::Group(frame, def.name, {.spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::UpperCenter}, kit::Grow());
  auto* titleRow = kit::Group(view.root, "Title", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = true},
                              {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  // One size for the corner buttons and for the empty nodes that stand in for them. A step without
  // a back button or a close cross still has equal ends, which keeps the title in the middle of
  // the row.
  const kit::Box corner = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm);
  if (def.back) {
    view.back = kit::Button(titleRow, {.name = "Back", .text = kit::Text::Plain("\u2190"), .role = kit::Role::Quiet,
                                       .textStyle = kit::TextStyle::Title, .padMm = 0.5f, .box = corner}).button;
  } else {
    kit::Node(titleRow, "Space", corner);
  }
  kit::Label(titleRow, {.name = "Title", .text = def.title, .style = kit::TextStyle::Title, .bold = true,
                        .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  if (def.close) {
    auto close = kit::Button(titleRow, {.name = "Close", .icon = "close_dark", .role = kit::Role::Quiet, .iconMm = 7, .box = corner});
    if (close.icon) close.icon->SetColor({1, 1, 1, 1});  // the sprite's own navy and white
    view.close = close.button;
  } else {
    kit::Node(titleRow, "Space", corner);
  }
  view.body = kit::Group(view.root, "Body", {.spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::MiddleCenter}, kit::Grow());
  view.root->SetActive(false);
  return view;
}

FieldView Field(GameObject* parent, const FieldDef& def) {
  FieldView view;
  // The outline shows only as a rim of 0.6 mm around the inner panel, and that rim is the border.
  // It starts in the same colour as the inside, so no border is seen until Border::SetColor
  // changes it.
  auto* outline = kit::Panel(parent, {.name = def.name, .colour = kit::Palette::Field(), .catchesTaps = true, .box = def.box});
  auto* inner = kit::Panel(outline->gameObject(), {.name = "Inside", .colour = kit::Palette::Field(),
                                                  .place = {.offsetMinMm = {0.6f, 0.6f}, .offsetMaxMm = {-0.6f, -0.6f}}});
  // The inside and both labels let taps through to the outline, the object that carries the
  // InputField.
  inner->raycastTarget = false;
  auto* placeholder = kit::Label(inner->gameObject(), {.name = "Placeholder", .text = def.placeholder, .colour = kit::Palette::InkSoft(),
                                                      .align = engine::TextAnchor::MiddleLeft,
                                                      .place = {.offsetMinMm = {2, 0}, .offsetMaxMm = {-2, 0}}});
  view.text = kit::Label(inner->gameObject(), {.name = "Text", .align = engine::TextAnchor::MiddleLeft, .ellipsis = false,
                                               .place = {.offsetMinMm = {2, 0}, .offsetMaxMm = {-2, 0}}});
  placeholder->raycastTarget = false;
  view.text->raycastTarget = false;
  view.field = outline->gameObject()->AddComponent<engine::InputField>();
  view.field->textComponent = view.text->ref<engine::Text>();
  view.field->placeholder = placeholder->ref<engine::Graphic>();
  view.field->contentType = def.type;
  view.field->characterLimit = def.characterLimit;
  // The field is given the inside and Border the outline, so the colour a screen puts on the
  // border is not on the graphic the field works with.
  view.field->targetGraphic = inner->ref<engine::Graphic>();
  view.border = outline->gameObject()->AddComponent<Border>(outline->ref<engine::Graphic>());
  return view;
}

engine::Text* Message(GameObject* parent, const std::string& name, float heightMm) {
  // Body size: a child has to read why the form did not go through.
  auto* label = kit::Label(parent, {.name = name, .style = kit::TextStyle::Body, .colour = kit::Palette::RedInk(), .wrap = true,
                                    .box = {.minHeightMm = heightMm, .flexibleWidth = 1}});
  label->gameObject()->SetActive(false);
  return label;
}

engine::Text* Words(GameObject* parent, const std::string& name, const kit::Text& text, float heightMm, kit::TextStyle style,
                    bool wrap) {
  // A wrapping text also asks for a share of spare height, as it may need more lines than heightMm
  // holds; with wrap off the value is -1 instead of a share.
  return kit::Label(parent, {.name = name, .text = text, .style = style, .wrap = wrap,
                             .box = {.minHeightMm = heightMm, .flexibleWidth = 1, .flexibleHeight = wrap ? 1.f : -1.f}});
}

engine::Toggle* Switch(GameObject* parent, const std::string& name, const kit::Text& words) {
  auto* row = kit::Group(parent, name, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false},
                         {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  auto toggle = kit::Toggle(row, {.name = "Switch"});
  kit::Label(row, {.name = "Words", .text = words, .style = kit::TextStyle::Caption, .align = engine::TextAnchor::MiddleLeft,
                   .wrap = true, .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  return toggle.toggle;
}

engine::Dropdown* Choice(GameObject* parent, const std::string& name) {
  auto* panel = kit::Panel(parent, {.name = name, .colour = kit::Palette::Field(), .catchesTaps = true,
                                    .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto* object = panel->gameObject();
  // The right inset of 9 mm keeps the caption clear of the arrow, which spans 8 to 3 mm from the
  // right edge.
  auto* caption = kit::Label(object, {.name = "Caption", .align = engine::TextAnchor::MiddleLeft,
                                      .place = {.offsetMinMm = {2.5f, 0}, .offsetMaxMm = {-9, 0}}});
  caption->raycastTarget = false;
  kit::Picture(object, {.name = "Arrow", .sprite = "arrow_down", .colour = kit::Palette::Navy(),
                        .place = {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMinMm = {-8, -2.5f}, .offsetMaxMm = {-3, 2.5f}}});
  auto* dropdown = object->AddComponent<engine::Dropdown>();
  dropdown->captionText = caption->ref<engine::Text>();
  dropdown->targetGraphic = panel->ref<engine::Graphic>();
  const float listMm = 40;
  dropdown->listTemplate = [listMm](GameObject* owner) {
    auto* list = kit::Panel(owner, {.name = "List", .colour = kit::Palette::Card(), .catchesTaps = true,
                                    .place = {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .offsetMinMm = {0, -listMm}}});
    auto* rect = RectOf(list->gameObject());
    // The pivot goes to the top edge first, because the position is measured from it. With both
    // anchors on the owner's bottom edge, position 0 then puts the list's top there and its 40 mm
    // hang below. A width delta of 0 keeps the list as wide as the owner.
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, kit::Mm(owner, listMm)});
    rect->SetAnchoredPosition({0, 0});
    // Clips the rows that reach past the 40 mm; the ScrollRect brings them into view.
    list->gameObject()->AddComponent<engine::RectMask>();
    auto* content = kit::Node(list->gameObject(), "Content");
    auto* contentRect = RectOf(content);
    // Stretched along the list's top edge with its pivot there, so that added height extends
    // downwards. It starts with no height.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    auto* scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = contentRect->ref<engine::RectTransform>();
    scroll->horizontal = false;
    return list->gameObject();
  };
  dropdown->itemTemplate = [](GameObject* content) {
    auto* item = kit::Panel(content, {.name = "Item", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true});
    auto* rect = RectOf(item->gameObject());
    // A row spans the content's width and is one tap size high; with the pivot on top, its
    // position is the distance from the content's top edge.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, kit::Mm(content, kit::Size::TapMm)});
    auto* label = kit::Label(item->gameObject(), {.name = "Text", .align = engine::TextAnchor::MiddleLeft,
                                                 .place = {.offsetMinMm = {2.5f, 0}, .offsetMaxMm = {-2.5f, 0}}});
    label->raycastTarget = false;
    auto* row = item->gameObject()->AddComponent<engine::DropdownItem>();
    row->text = label->ref<engine::Text>();
    auto* toggle = item->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = item->ref<engine::Graphic>();
    row->toggle = toggle->ref<engine::Toggle>();
    return item->gameObject();
  };
  return dropdown;
}

// boxes[i] and letters[i] belong to the same box, in the order of the row. The boxes take 9 mm
// each plus 2 mm between them: six need 54 + 10 = 64 mm. A count of 0 gives an empty row and empty
// lists.
BoxesView Boxes(GameObject* parent, int count, engine::Color boxColour) {
  BoxesView view;
  auto* row = kit::Group(parent, "Boxes", {.axis = kit::Axis::Row, .spacingMm = 2, .expandCross = false},
                         {.minHeightMm = 11, .flexibleWidth = 1});
  for (int i = 0; i < count; ++i) {
    auto* box = kit::Panel(row, {.name = "Box" + std::to_string(i), .colour = boxColour, .box = kit::Fixed(9, 11)});
    box->raycastTarget = false;
    auto* letter = kit::Label(box->gameObject(), {.name = "Letter", .style = kit::TextStyle::Title, .colour = kit::Tint::CodeLetters, .bold = true});
    letter->raycastTarget = false;
    view.boxes.push_back(box);
    view.letters.push_back(letter);
  }
  return view;
}

GameObject* ButtonRow(GameObject* parent, const std::string& name, float heightMm) {
  return kit::Group(parent, name, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true},
                    {.minHeightMm = heightMm, .flexibleWidth = 1});
}

}  // namespace Zukiworks::User::forms
