/*
 * Builds the settings window for one action or trigger. OpenFlowSettings turns the data into a
 * list of fields, each with functions that read and write one value, hands the list to a
 * FlowSettingsPanel and adds a control per field. A control reports back with its field's index,
 * which also finds the label and picture to refresh. Changes go to the field's setter at once, so
 * there is nothing to confirm and closing only removes the window. Animation, timer and threshold
 * fields are left to builders of their own.
 */
#include "flow/FlowSettings.h"

#include "engine/ui/ScreenInfo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Numeric.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "flow/FlowAnimationSettings.h"
#include "flow/FlowDrawing.h"
#include "flow/FlowThresholdSettings.h"
#include "ui/drawing/UiSprites.h"
#include "ui/flow/ColorParent.h"
#include "ui/flow/FlowRoundSlider.h"
#include "ui/kit/Density.h"
#include "ui/matrix/LedScreenCode.h"
#include "ui/layout/DeviceScaler.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/WheelList.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace flow {

using engine::GameObject;

// Serves the sliders and the number wheels. The label shows what get returns after the write and
// not the value passed in, so it follows the setter if that adjusts the number. The cast cuts
// decimals: 2.9 is shown as 2. A field without a label, such as a wheel, is only written.
void FlowSettingsPanel::OnSlider(int field, float value) {
  if (field < 0 || field >= static_cast<int>(fields_.size())) return;
  fields_[field].set(value);
  if (field < static_cast<int>(labels_.size()))
    if (auto* l = labels_[field].Get()) kit::SetText(l, kit::Text::Plain(std::to_string(static_cast<int>(fields_[field].get()))));
}

void FlowSettingsPanel::OnSwitch(int field, bool on) {
  // A switch is stored as 1 or 0, and read back as on when above 0.5.
  if (field >= 0 && field < static_cast<int>(fields_.size())) fields_[field].set(on ? 1.0f : 0.0f);
}

void FlowSettingsPanel::OnOptions(int field) {
  if (field < 0 || field >= static_cast<int>(fields_.size())) return;
  FlowField& f = fields_[field];
  // Steps to the next option and wraps round: with three options, 2 gives (2 + 1) % 3 = 0. The
  // field must have at least one option, or this divides by zero.
  const int next = (static_cast<int>(f.get()) + 1) % static_cast<int>(f.optionKeys.size());
  f.set(static_cast<float>(next));
  if (field < static_cast<int>(labels_.size()))
    if (auto* l = labels_[field].Get()) kit::SetText(l, kit::Text::Key(f.optionKeys[next]));
  // Only options shown as pictures have an icon to change; for the others the list of sprites is
  // empty.
  if (field < static_cast<int>(pictures_.size()) && next < static_cast<int>(f.optionSprites.size()))
    if (auto* p = pictures_[field].Get()) p->SetSprite(UiSprites::Get(f.optionSprites[next]));
}

void FlowSettingsPanel::OnColour(int field, engine::Color colour) {
  // The colour setter is optional, so a field without one ignores the call; OnText does the same
  // for text.
  if (field >= 0 && field < static_cast<int>(fields_.size()) && fields_[field].setColour) fields_[field].setColour(colour);
}

void FlowSettingsPanel::OnText(int field, const std::string& text) {
  if (field >= 0 && field < static_cast<int>(fields_.size()) && fields_[field].setText) fields_[field].setText(text);
}

// The panel sits on the layer that holds both the backdrop and the window, so destroying its
// object removes everything that was opened.
void FlowSettingsPanel::Close() { engine::Destroy(gameObject()); }

void FlowSettingsBackdrop::OnPointerClick(engine::PointerEventData&) {
  if (auto* p = kit::Ref(panel, "FlowSettingsBackdrop.panel")) p->Close();  // the backdrop goes with the panel's layer
}

namespace {

constexpr float kWheelMm = 30;

// A colour wheel filled from the field; it writes back only once the child picks a colour.
void ColourWheel(GameObject* row, FlowSettingsPanel* panel, int field) {
  // Raises the row from the height of a tap target to that of the wheel plus a gap, so that the
  // next row does not overlap it.
  if (auto* layout = row->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(kit::Mm(row, kWheelMm + kit::Size::GapMm));
  auto* wheel = ColorWheel::Build(row, "ColourWheel", kWheelMm);
  wheel->SetValue(panel->fields()[field].getColour());
  // Subscribing after SetValue keeps the first fill from being taken for a pick. The callback
  // holds a reference and not a pointer, because the panel may be destroyed before the wheel's
  // last event.
  panel->Keep(wheel->onValueChanged.Subscribe([p = panel->ref<FlowSettingsPanel>(), field](engine::Color c) {
    if (FlowSettingsPanel* self = p.Get()) self->OnColour(field, c);
  }));
}

// A snapping list of the field's numbers, turned to its value; a list that comes to rest on
// another number writes it.
void NumberWheel(GameObject* row, FlowSettingsPanel* panel, int field) {
  const FlowField& f = panel->fields()[field];
  const WheelList::Def kDef{};
  if (auto* layout = row->GetComponent<engine::LayoutElement>())
    layout->SetMinHeight(kit::Mm(row, kDef.rowMm * static_cast<float>(kDef.rowsShown) + kit::Size::GapMm));
  // The list runs from 0 to max inclusive, hence the + 1: a max of 59 gives 60 rows. A field
  // without a caption is the second wheel of a pair and is named as the minutes.
  WheelList* wheel = WheelList::Build(row, {.name = f.textKey.empty() ? "minutesScroll" : "hoursScroll", .count = static_cast<int>(f.max) + 1,
                                            .downward = true, .widthMm = 12});
  // Set before the subscription, so that turning the list to its first value writes nothing.
  wheel->SetValue(static_cast<int>(f.get()));
  panel->Keep(wheel->onValueChanged.Subscribe([p = panel->ref<FlowSettingsPanel>(), field](int v) {
    if (FlowSettingsPanel* self = p.Get()) self->OnSlider(field, static_cast<float>(v));
  }));
}

constexpr float kDialMm = 30;  // as the colour wheel: a turn panel fits a tablet unscrolled

// Controls too tall to stack with others on a phone.
bool Big(FlowField::Kind kind) {
  return kind == FlowField::Kind::Dial || kind == FlowField::Kind::Colour || kind == FlowField::Kind::Timer || kind == FlowField::Kind::Animation ||
         kind == FlowField::Kind::Picture;
}

// A round slider turned to the field's value; only the child turning it writes.
void RoundDial(GameObject* row, FlowSettingsPanel* panel, int field) {
  const FlowField& f = panel->fields()[field];
  if (auto* layout = row->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(kit::Mm(row, kDialMm));
  FlowRoundSlider* dial = FlowRoundSlider::Build(row, {.name = "roundSlider", .sideMm = kDialMm, .minValue = f.min, .maxValue = f.max,
                                                       .value = f.get(), .step = f.step, .turn = f.turn});
  panel->Keep(dial->onValueChanged.Subscribe([p = panel->ref<FlowSettingsPanel>(), d = dial->ref<FlowRoundSlider>(), field](float v) {
    FlowSettingsPanel* self = p.Get();
    FlowRoundSlider* me = d.Get();
    // Changes that arrive while the dial is not held do not come from the child and are ignored.
    // This writes the field directly and not through OnSlider, as no label was registered for the
    // dial.
    if (self && me && me->held()) self->fields()[field].set(v);
  }));
}

// The value's picture over its caption; a tap steps to the next value.
void PictureButton(GameObject* row, FlowSettingsPanel* panel, int field) {
  const FlowField& f = panel->fields()[field];
  // Guards against a stored number outside the list: 7 with three options shows the last one,
  // index 2. There must be at least one option, and as many sprites as captions, since the same
  // index is used for both.
  const int at = std::clamp(static_cast<int>(f.get()), 0, static_cast<int>(f.optionKeys.size()) - 1);
  auto b = kit::Button(row, {.name = "buttonImage", .text = kit::Text::Key(f.optionKeys[at]), .icon = f.optionSprites[static_cast<std::size_t>(at)],
                             .role = kit::Role::Quiet, .layout = kit::Axis::Column, .iconMm = 16, .tintIcon = false,
                             .box = {.minWidthMm = 30, .minHeightMm = 16 + kit::Size::TapMm}});
  if (auto* layout = row->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(kit::Mm(row, 16 + kit::Size::TapMm + kit::Size::GapMm));
  // Registered under the field's index, so that OnOptions can change the caption and icon after
  // each tap.
  panel->SetLabel(field, b.label);
  panel->SetPicture(field, b.icon);
  kit::Bind(b.button->onClick, panel, &FlowSettingsPanel::OnOptions, field);
}

constexpr float kPicturePixelMm = 3.5f;

// The 8 × 8 painter showing the node's picture; every stroke writes the picture back.
void PicturePainter(GameObject* row, FlowSettingsPanel* panel, int field) {
  // The callback below keeps its own share of the data, so the data outlives the painter even if
  // the node is deleted while the window is open.
  const std::shared_ptr<FlowActionData> data = panel->fields()[field].action;
  // 8 pixels of 3.5 mm make a side of 28 mm.
  const float side = kPicturePixelMm * FlowActionData::PictureSize;
  if (auto* layout = row->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(kit::Mm(row, side + kit::Size::GapMm));
  GameObject* area = kit::Node(row, "Picture", kit::Fixed(side, side));
  kit::Panel(area, {.name = "Back", .colour = kit::Palette::Navy(), .sprite = ""});
  GameObject* centre = kit::Node(area, "Pixels", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  LedScreenCode* painter = LedScreenCode::AddPainter(centre, FlowActionData::PictureSize, kit::Mm(centre, kPicturePixelMm));
  // Without data the painter starts blank and its strokes go nowhere.
  if (data) painter->SetMatrix(data->picture);
  panel->Keep(painter->onValueChanged.Subscribe([data](BoolGrid& grid) {
    if (data) data->picture = grid;
  }));
}

// A one-line text field showing the field's text.
void TextEntry(GameObject* row, FlowSettingsPanel* panel, int field) {
  const FlowField& f = panel->fields()[field];
  auto* box = kit::Panel(row, {.name = "TextBox", .colour = kit::Palette::Field(), .catchesTaps = true,
                               .box = {.heightMm = kit::Size::TapMm, .minWidthMm = 30, .flexibleWidth = 1}});
  kit::AddGroup(box->gameObject(), {.axis = kit::Axis::Row, .padMm = 1.5f, .expandCross = false});
  auto* text = kit::Label(box->gameObject(), {.name = "Text", .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft,
                                               .ellipsis = false, .box = {.heightMm = kit::Size::TapMm - 3, .flexibleWidth = 1}});
  auto* input = box->gameObject()->AddComponent<engine::InputField>();
  input->textComponent = text->ref<engine::Text>();
  input->characterLimit = f.limit;
  // Filled without notifying, so that opening the window does not count as typing.
  input->SetTextWithoutNotify(f.getText());
  kit::Bind(input->onValueChanged, panel, &FlowSettingsPanel::OnText, field);
}

}  // namespace

// Opens the window on the canvas that onScreen belongs to and returns the screen area it covers
// together with the panel. Gives nullopt when there is no canvas or neither action nor trigger;
// when both are given, the action is used. The screen position only decides which side the window
// goes on.
std::optional<OpenedSettings> OpenFlowSettings(const GameObject* onScreen, std::shared_ptr<FlowActionData> action,
                                               std::shared_ptr<FlowTriggerData> trigger, engine::Vector2 screen) {
  auto* canvasComponent = onScreen ? onScreen->GetComponentInParent<engine::Canvas>(true) : nullptr;
  if (!canvasComponent || (!action && !trigger)) return std::nullopt;
  // Uses the outermost canvas, so the layer covers the whole screen even when onScreen lies in a
  // nested one.
  GameObject* canvas = (canvasComponent->rootCanvas() ? canvasComponent->rootCanvas() : canvasComponent)->gameObject();
  std::vector<FlowField> fields = action ? FieldsOf(action) : FieldsOf(trigger);
  const std::string titleKey = action ? std::string(Info(action->kind).textKey) : std::string(Info(trigger->kind).textKey);

  GameObject* layer = kit::Node(canvas, "FlowSettings");
  // The fields are moved into the panel; from here on they are read through panel->fields(), which
  // the controls also use.
  auto* panel = layer->AddComponent<FlowSettingsPanel>(std::move(fields));
  // A tap anywhere beside the window closes it.
  engine::Image* backdrop = kit::Panel(layer, {.name = "Destroy", .colour = {0, 0, 0, 0.25f}, .sprite = "", .catchesTaps = true});
  backdrop->gameObject()->AddComponent<FlowSettingsBackdrop>()->panel = panel->ref<FlowSettingsPanel>();
  // On a phone a panel with a big control shows it beside the other fields, not above them.
  const std::vector<FlowField>& all = panel->fields();
  // Only the first field is looked at, so a big control must come first to get its own column. The
  // check for an empty list has to stand before all[0].
  const bool sideBySide = DeviceScaler::SmallScreen() && !all.empty() && Big(all[0].kind);
  // Beside the node: on the other half of the screen (wider on a phone when a big control sits
  // beside the fields); the drawing then moves the node into the part left free.
  const engine::Vector2 size = engine::ScreenInfo::size();
  const float width = sideBySide ? 0.76f : 0.56f;
  // A node in the left half puts the window on the right. On a screen 1000 wide, a node at 300
  // gives x0 = 0.98 - 0.56 = 0.42, so the window runs from 420 to 980; a node at 700 gives 20 to
  // 580.
  const bool right = screen.x < 0.5f * size.x;
  const float x0 = right ? 0.98f - width : 0.02f, x1 = right ? 0.98f : 0.02f + width;
  GameObject* card = kit::Card(layer, {.name = "Window", .group = {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm},
                                       .place = kit::Place{.anchorMin = {x0, 0.04f}, .anchorMax = {x1, 0.96f}}});
  GameObject* head = kit::Group(card, "Head", {.axis = kit::Axis::Row, .expandCross = false}, {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  // Without the side column the body is the card itself, and the list of fields goes straight
  // under the head.
  GameObject* body = sideBySide ? kit::Group(card, "Body", {.axis = kit::Axis::Row, .spacingMm = 2 * kit::Size::GapMm}, kit::Grow()) : card;
  GameObject* side = sideBySide ? kit::Group(body, "Side", {.spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::UpperCenter, .expandCross = false},
                                            {.flexibleWidth = 0}) : nullptr;
  // The fields scroll when a small screen cannot show them all.
  GameObject* window = kit::List(body, {.name = "Fields", .padMm = 0}).content->gameObject();
  kit::Label(head, {.name = "Title", .text = kit::Text::Key(titleKey), .style = kit::TextStyle::Title, .align = engine::TextAnchor::MiddleLeft,
                    .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto close = kit::Button(head, {.name = "Close", .icon = "cross", .role = kit::Role::Quiet, .tintIcon = false});
  kit::Bind(close.button->onClick, panel, &FlowSettingsPanel::Close);
  // A kind with nothing to set still opens, with a line saying so.
  if (panel->fields().empty())
    kit::Label(window, {.name = "Nothing", .text = kit::Text::Key("flow.field.none"), .colour = kit::Palette::InkSoft(),
                        .box = {.minHeightMm = kit::Size::TapMm}});
  // The last row made by this loop, kept so that a second wheel can join it.
  GameObject* lastRow = nullptr;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    const FlowField& f = all[i];
    // Only the first field goes into the side column; the others go into the scrolling list.
    GameObject* column = side && i == 0 ? side : window;
    if (f.kind == FlowField::Kind::Animation) {
      // With a side column, the list is passed as a second parent for the animation's controls.
      BuildAnimationSettings(column, f.action, side ? window : nullptr);
      continue;
    }
    if (f.kind == FlowField::Kind::Timer) {
      FlowTimerTriggerSettings::Build(column, f.trigger);
      continue;
    }
    if (f.kind == FlowField::Kind::Threshold) {
      FlowThresholdSettings::Build(column, f.trigger, kit::KindColour(KindOf(f.trigger->kind)));
      continue;
    }
    // A wheel without a caption belongs to the wheel before it: the two share a row with a colon
    // between them, as in 1 : 30. With no row before it, it gets one of its own below.
    if (f.kind == FlowField::Kind::Wheel && f.textKey.empty() && lastRow) {
      kit::Label(lastRow, {.name = "Colon", .text = kit::Text::Plain(":"), .style = kit::TextStyle::Value, .box = kit::Fixed(2, 8)});
      NumberWheel(lastRow, panel, i);
      continue;
    }
    // Beside the other fields, a big control's caption goes above it.
    const bool stacked = column == side;
    // The control builders set the row's minimum height for a control standing beside its caption.
    // In a stacked row the caption adds to that, which is why the height is reset at the end of
    // the loop.
    GameObject* row = kit::Group(column, "Field " + std::to_string(i),
                                 {.axis = stacked ? kit::Axis::Column : kit::Axis::Row,
                                  .align = stacked ? engine::TextAnchor::UpperCenter : engine::TextAnchor::MiddleLeft, .expandCross = false},
                                 {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
    lastRow = row;
    kit::Label(row, {.name = "Caption", .text = kit::Text::Key(f.textKey), .align = engine::TextAnchor::MiddleLeft,
                     .box = {.minWidthMm = 22, .minHeightMm = kit::Size::TapMm}});
    switch (f.kind) {
      case FlowField::Kind::Slider: {
        auto s = kit::Slider(row, {.name = "Slider", .min = f.min, .max = f.max, .wholeNumbers = f.whole,
                                   .box = {.minWidthMm = 30, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
        // The clamp applies to the control only: a stored value outside the range puts the knob at
        // the end of the track, and the field keeps its value until the slider is moved.
        s.slider->SetValueWithoutNotify(std::clamp(f.get(), f.min, f.max));
        engine::Text* value = kit::Label(row, {.name = "Value", .text = kit::Text::Plain(std::to_string(static_cast<int>(f.get()))),
                                               .style = kit::TextStyle::Value, .box = kit::Fixed(12, kit::Size::TapMm)});
        // Lets OnSlider find this label by the field's index.
        panel->SetLabel(i, value);
        kit::Bind(s.slider->onValueChanged, panel, &FlowSettingsPanel::OnSlider, i);
        break;
      }
      case FlowField::Kind::Switch: {
        auto t = kit::Toggle(row, {.name = "Switch", .on = f.get() > 0.5f});
        kit::Bind(t.toggle->onValueChanged, panel, &FlowSettingsPanel::OnSwitch, i);
        break;
      }
      case FlowField::Kind::Colour: ColourWheel(row, panel, i); break;
      case FlowField::Kind::Wheel: NumberWheel(row, panel, i); break;
      case FlowField::Kind::Text: TextEntry(row, panel, i); break;
      case FlowField::Kind::Dial: RoundDial(row, panel, i); break;
      case FlowField::Kind::Picture: PicturePainter(row, panel, i); break;
      // These kinds have left the loop through the continue statements above and do not get here.
      case FlowField::Kind::Animation: case FlowField::Kind::Timer: case FlowField::Kind::Threshold: break;
      case FlowField::Kind::Options: {
        // Options with pictures get the larger button; the rest get a plain one with only the
        // caption. Both step through OnOptions.
        if (!f.optionSprites.empty()) {
          PictureButton(row, panel, i);
          break;
        }
        const int at = std::clamp(static_cast<int>(f.get()), 0, static_cast<int>(f.optionKeys.size()) - 1);
        auto b = kit::Button(row, {.name = "Options", .text = kit::Text::Key(f.optionKeys[at]), .role = kit::Role::Secondary,
                                   .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm}});
        panel->SetLabel(i, b.label);
        kit::Bind(b.button->onClick, panel, &FlowSettingsPanel::OnOptions, i);
        break;
      }
    }
    // A stacked row is as tall as its caption and control together.
    if (stacked)
      if (auto* layout = row->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(-1);
  }
  // An action's panel takes the kind's colour on its dials, graphs and strips.
  if (action) card->AddComponent<ColorParent>()->SetColor(kit::KindColour(KindOf(action->kind)));
  // The same fractions as the card's anchors, scaled to the screen; the height 0.92 is 0.96 -
  // 0.04. Keep them in step with the card, since the caller learns from this rect which part of
  // the screen is covered.
  return OpenedSettings{engine::Rect(x0 * size.x, 0.04f * size.y, (x1 - x0) * size.x, 0.92f * size.y), panel->ref<FlowSettingsPanel>()};
}

}  // namespace flow
