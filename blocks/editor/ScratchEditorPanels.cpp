/*
 * Builds the function dialog and the watch panel out of kit widgets and wires them to the
 * components that run them. Each builder makes its objects first and adds the running component
 * after them, because that component is handed refs to the finished parts. The repeated pieces are
 * not made up front: the dialog receives the chip maker and the watch list the slot maker, each
 * called later with the pieces' parent or type. Sizes are in millimetres, except inside a watch
 * slot, where block units are scaled to match the workspace.
 */
#include "blocks/editor/ScratchEditorPanels.h"

#include <string>

#include "blocks/catalogue/ScratchLook.h"
#include "blocks/editor/ScratchFunctionDialog.h"
#include "blocks/editor/ScratchWatch.h"
#include "blocks/elements/ScratchFunctionInput.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace scratch {
namespace {

using engine::GameObject;

engine::RectTransform* RectOf(GameObject* o) { return o->rectTransform<engine::RectTransform>(); }

// Chip colours by type: parameters in the function colour's field tones, labels plain.
engine::Color ChipColour(const std::string& type) {
  // The type is a plain string compared exactly; whatever is neither "number" nor "boolean" counts
  // as a label, here and in ChipHint.
  if (type == "number") return kit::Palette::Field();
  if (type == "boolean") return engine::Color::Lerp(kit::Palette::Field(), kit::Palette::Green(), 0.25f);
  return kit::Palette::Card();
}

// Gives a text key, not the text itself; the add buttons of the dialog use the same keys, so a
// chip and the button that made it read alike.
const char* ChipHint(const std::string& type) {
  if (type == "number") return "scratch.function.number";
  if (type == "boolean") return "scratch.function.boolean";
  return "scratch.function.label";
}

// One chip: what it is above its text and its remove button.
ScratchFunctionInput* Chip(GameObject* parent, const std::string& type) {
  // Minimum and preferred size are equal, so a full strip scrolls instead of squeezing its chips.
  // Of the 17 mm height, 2 go to padding, 4.5 to the kind and 0.5 to the gap, which leaves 10 for
  // the row with the field.
  auto* back = kit::Panel(parent, {.name = "Chip", .colour = ChipColour(type), .catchesTaps = true,
                                   .box = {.widthMm = 38, .heightMm = 17, .minWidthMm = 38, .minHeightMm = 17}});
  kit::AddGroup(back->gameObject(), {.axis = kit::Axis::Column, .spacingMm = 0.5f, .padMm = 1});
  kit::Label(back->gameObject(), {.name = "Kind", .text = kit::Text::Key(ChipHint(type)), .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                                  .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = 4.5f, .minHeightMm = 4.5f}});
  GameObject* row = kit::Group(back->gameObject(), "Row", {.axis = kit::Axis::Row, .spacingMm = 1, .expandCross = true},
                               {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm});
  auto* field = kit::Panel(row, {.name = "Field", .colour = kit::Palette::Card(), .catchesTaps = true, .box = {.flexibleWidth = 1}});
  kit::AddGroup(field->gameObject(), {.axis = kit::Axis::Row, .padMm = 1});
  auto* text = kit::Label(field->gameObject(), {.name = "Text", .align = engine::TextAnchor::MiddleLeft, .ellipsis = false, .box = {.flexibleWidth = 1}});
  auto* input = field->gameObject()->AddComponent<engine::InputField>();
  // The input field draws what is typed through this label, so the label has to exist before it.
  input->textComponent = text->ref<engine::Text>();
  input->characterLimit = 40;
  auto remove = kit::Button(row, {.name = "Remove", .icon = "cross", .role = kit::Role::Danger, .iconMm = 5, .padMm = 0.5f,
                                  .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  auto* chip = back->gameObject()->AddComponent<ScratchFunctionInput>();
  // Keeps the string that chose the colour and hint, so the chip still knows its type once it is
  // built.
  chip->type = type;
  kit::Bind(remove.button->onClick, chip, &ScratchFunctionInput::Remove);
  return chip;
}

// A sideways-scrolling strip: the returned object lays out its children in a row.
GameObject* Strip(GameObject* parent, float heightMm) {
  auto* view = kit::Panel(parent, {.name = "Chips", .colour = kit::Palette::Background(), .catchesTaps = true,
                                   .box = {.heightMm = heightMm, .minHeightMm = heightMm, .flexibleWidth = 1}});
  view->gameObject()->AddComponent<engine::RectMask>();
  GameObject* row = kit::Node(view->gameObject(), "Row");
  auto* rect = RectOf(row);
  // Anchored to the left edge over the full height, with the pivot on the left: the row takes the
  // view's height and grows to the right as chips are added.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({0, 0});
  kit::AddGroup(row, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = 1.5f, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
  // The row's width follows its chips; without this it would stay at zero width and the scroll
  // rect would have no range to move in.
  row->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = rect->ref<engine::RectTransform>();
  scroll->vertical = false;
  // The row is returned, not the view, since chips added to the view itself would neither be laid
  // out nor scroll.
  return row;
}

// One watch slot: the box a reporter is dropped into, then its value.
ScratchWatchVariable* WatchSlot(GameObject* parent, float blockScale) {
  auto* back = kit::Panel(parent, {.name = "WatchSlot", .colour = kit::Palette::Card(), .catchesTaps = true,
                                   .box = {.minHeightMm = kit::Size::TapMm}});
  kit::AddGroup(back->gameObject(), {.axis = kit::Axis::Column, .spacingMm = 0.5f, .padMm = 1, .align = engine::TextAnchor::UpperLeft, .expandCross = false});
  // The card's height follows its contents, so it grows when the holder asks for more room.
  back->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  GameObject* holder = kit::Node(back->gameObject(), "Holder");
  // The holder has no layout group of its own, so the slot inside is sized only by its own fitter.
  // This layout element speaks for the slot in the column; it gets no size here and is passed to
  // the watch component together with the scale.
  auto* holderBox = holder->AddComponent<engine::LayoutElement>();
  GameObject* slot = kit::Node(holder, "Slot", {}, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}});
  auto* slotRect = RectOf(slot);
  slotRect->SetPivot({0, 0.5f});
  // The slot's contents stay in block units and only this scale turns them into canvas units: at
  // 1.5, a reporter 40 units high shows 60 high.
  slot->transform().SetLocalScale({blockScale, blockScale, 1});
  auto* group = slot->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  // With the layout group above, this wraps the slot tightly around its child, be it the
  // placeholder or a reporter.
  auto* fitter = slot->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  // The empty slot's picture, in block units like the reporters that replace it.
  auto* place = kit::Panel(slot, {.name = "Placeholder", .colour = kit::Palette::Field(), .sprite = "reporter_number"});
  place->SetType(engine::ImageType::Sliced);
  auto* placeBox = place->gameObject()->AddComponent<engine::LayoutElement>();
  // Two and a half rows wide and one high: a row height of 40 would give 100 by 40.
  placeBox->SetPreferredWidth(2.5f * ScratchLook::RowHeight);
  placeBox->SetPreferredHeight(ScratchLook::RowHeight);
  auto* connector = slot->AddComponent<ScratchVariableConnector>();
  // All three bits are set, so the type test in ScratchDrop::Land lets a reporter of each of these
  // types in.
  connector->type = ScratchVariable::Number | ScratchVariable::Boolean | ScratchVariable::String;
  // The value below the reporter, so that a long one leaves it room.
  GameObject* line = kit::Group(back->gameObject(), "ValueLine", {.axis = kit::Axis::Row, .spacingMm = 1, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                                {.widthMm = 36, .heightMm = 6, .minHeightMm = 6});
  // Icon, gap and label together ask for 5 + 1 + 34 = 40 mm on a 36 mm line; the label's 8 mm
  // minimum lets it give way while the icon shows.
  auto* icon = kit::Picture(line, {.name = "Unknown", .sprite = "help", .colour = kit::Palette::InkSoft(), .box = kit::Fixed(5, 5)});
  auto* value = kit::Label(line, {.name = "Value", .text = kit::Text::Plain("?"), .style = kit::TextStyle::Body,
                                  .align = engine::TextAnchor::MiddleLeft, .box = {.widthMm = 34, .heightMm = 6, .minWidthMm = 8}});
  auto* hint = kit::Label(back->gameObject(), {.name = "DropHint", .text = kit::Text::Key("scratch.watch.drop"), .style = kit::TextStyle::Caption,
                                               .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::MiddleLeft,
                                               .box = {.widthMm = 36, .heightMm = 6, .minHeightMm = 6}});
  // Added last because the view refers to the parts made above; the placeholder is passed as the
  // content.
  return back->gameObject()->AddComponent<ScratchWatchVariable>(ScratchWatchVariableView{
      .connector = connector->ref<ScratchVariableConnector>(), .text = value->ref<engine::Text>(), .icon = icon->gameObject()->ref(),
      .content = place->gameObject()->ref(), .valueLine = line->ref(), .dropHint = hint->gameObject()->ref(), .holder = holderBox->ref<engine::LayoutElement>(), .blockScale = blockScale});
}

}  // namespace

// The factor that draws block text BlockTextMm high on the object's screen. If that height came to
// 30 canvas units and the font size were 20, the scale would be 1.5.
float BlockScale(const GameObject* object) { return kit::Mm(object, BlockTextMm) / static_cast<float>(ScratchLook::FontSize); }

// The component sits on the layer, outside the backdrop it gets as its root, so switching the root
// off leaves the component's own object active. The backdrop catches taps, which keeps them from
// what lies beneath.
ScratchCreateFunction* BuildFunctionDialog(GameObject* layer) {
  auto* backdrop = kit::Panel(layer, {.name = "FunctionDialog", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true});
  // Fits a phone held sideways (about 68 mm high).
  GameObject* card = kit::Card(backdrop->gameObject(), {.name = "Card", .group = {.spacingMm = 1.5f, .padMm = 2},
                                                         .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-65, -31}, .offsetMaxMm = {65, 31}}});
  engine::Text* title = kit::Label(card, {.name = "Title", .text = kit::Text::Key("scratch.function.title"), .style = kit::TextStyle::Title,
                                          .box = {.heightMm = 7, .minHeightMm = 7}});
  // Room for one chip of 17 mm plus the strip's 1.5 mm padding above and below.
  GameObject* chips = Strip(card, 20);
  GameObject* adds = kit::Group(card, "Adds", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true});
  const auto add = [&](const std::string& name, const char* key) {
    return kit::Button(adds, {.name = name, .text = kit::Text::Key(key), .icon = "add", .textStyle = kit::TextStyle::Caption, .iconMm = 5,
                              .box = {.minWidthMm = 20, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}})
        .button;
  };
  engine::Button* addNumber = add("AddNumber", "scratch.function.number");
  engine::Button* addBoolean = add("AddBoolean", "scratch.function.boolean");
  engine::Button* addLabel = add("AddLabel", "scratch.function.label");
  // Has no text at first but holds its 4 mm, so the buttons don't shift when a message appears. Of
  // the card's 62 mm, padding, title, strip, message and four gaps take 4 + 7 + 20 + 4 + 6 = 41,
  // leaving 21 for the two button rows.
  auto* message = kit::Label(card, {.name = "Message", .style = kit::TextStyle::Caption, .colour = kit::Palette::RedInk(), .box = {.heightMm = 4}});
  GameObject* buttons = kit::Group(card, "Buttons", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true});
  auto cancel = kit::Button(buttons, {.name = "Cancel", .text = kit::Text::Key("scratch.cancel"), .box = {.minWidthMm = 20, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto ok = kit::Button(buttons, {.name = "Ok", .text = kit::Text::Key("scratch.ok"), .role = kit::Role::Main, .box = {.minWidthMm = 20, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  // Chip goes in as a function, so the dialog can make chips whenever a type is added.
  auto* dialog = layer->AddComponent<ScratchCreateFunction>(ScratchFunctionDialogView{
      .root = backdrop->gameObject()->ref(), .container = chips->ref(), .message = message->ref<engine::Text>(), .chip = Chip,
      .title = title->ref<engine::Text>()});
  // The listeners hold a ref, not a pointer, so a click after the dialog is gone does nothing.
  addNumber->onClick.AddListener([d = dialog->ref<ScratchCreateFunction>()] {
    if (auto* f = d.Get()) f->CreateNumber();
  });
  addBoolean->onClick.AddListener([d = dialog->ref<ScratchCreateFunction>()] {
    if (auto* f = d.Get()) f->CreateBoolean();
  });
  addLabel->onClick.AddListener([d = dialog->ref<ScratchCreateFunction>()] {
    if (auto* f = d.Get()) f->CreateLabel();
  });
  kit::Bind(cancel.button->onClick, dialog, &ScratchCreateFunction::Close);
  kit::Bind(ok.button->onClick, dialog, &ScratchCreateFunction::CreateClick);
  return dialog;
}

// The panel hangs on the right edge, 42 mm wide with 2 mm margins. Its padding leaves 39 mm for
// the list and a slot's own padding 37, just enough for the 36 mm value line.
ScratchWatch* BuildWatchPanel(GameObject* area, float blockScale) {
  // Opaque: blocks scroll under it and it stays readable.
  auto* panel = kit::Panel(area, {.name = "WatchPanel", .colour = kit::Palette::Card(), .catchesTaps = true,
                                  .place = {.anchorMin = {1, 0}, .anchorMax = {1, 1}, .offsetMinMm = {-44, 2}, .offsetMaxMm = {-2, -2}}});
  kit::AddGroup(panel->gameObject(), {.axis = kit::Axis::Column, .spacingMm = 1, .padMm = 1.5f});
  kit::Label(panel->gameObject(), {.name = "WatchTitle", .text = kit::Text::Key("scratch.watch"), .style = kit::TextStyle::Caption,
                                   .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = 5, .minHeightMm = 5}});
  kit::ListView list = kit::List(panel->gameObject(), {.name = "WatchList", .spacingMm = 1, .padMm = 0});
  // The scale is captured by value because the slot maker is kept and called after this function
  // has returned.
  return list.content->gameObject()->AddComponent<ScratchWatch>([blockScale](GameObject* parent) { return WatchSlot(parent, blockScale); });
}

}  // namespace scratch
