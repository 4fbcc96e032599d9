#include "flow/FlowSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "flow/FlowAnimationSettings.h"
#include "ui/kit/Density.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/WheelList.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace flow {

using engine::GameObject;

TimerUnit TimerUnitFor(int ms) {
  if (ms == 0) return TimerUnit::Sec;
  if (ms < 1000) return TimerUnit::Ms;
  if (ms < 60000) return TimerUnit::Sec;
  return TimerUnit::Min;
}

TimerUnit NextTimerUnit(TimerUnit u) { return static_cast<TimerUnit>((static_cast<int>(u) + 1) % 3); }

TimerScale ScaleOf(TimerUnit u) {
  switch (u) {
    case TimerUnit::Ms: return {1000, 50, "flow.unit.ms"};
    case TimerUnit::Sec: return {60, 1, "flow.unit.sec"};
    case TimerUnit::Min: return {60, 1, "flow.unit.min"};
  }
  return {60, 1, "flow.unit.sec"};
}

int TimerShown(int ms, TimerUnit u) { return u == TimerUnit::Ms ? ms : u == TimerUnit::Sec ? ms / 1000 : ms / 60000; }

int TimerStored(float v, TimerUnit u) {
  const double factor = u == TimerUnit::Ms ? 1 : u == TimerUnit::Sec ? 1000 : 60000;
  return std::max(0, engine::TruncToInt<int>(static_cast<double>(v) * factor));
}

namespace {

template <class D, class T>
FlowField Slider(std::shared_ptr<D> d, std::string key, float min, float max, bool whole, T D::*field) {
  return {.kind = FlowField::Kind::Slider, .textKey = std::move(key), .min = min, .max = max, .whole = whole, .optionKeys = {},
          .get = [d, field] { return static_cast<float>(d.get()->*field); },
          .set = [d, field](float v) { d.get()->*field = static_cast<T>(std::clamp(v, -1e6f, 1e6f)); }};
}

template <class D>
FlowField Switch(std::shared_ptr<D> d, std::string key, bool D::*field) {
  return {.kind = FlowField::Kind::Switch, .textKey = std::move(key), .min = 0, .max = 1, .whole = true, .optionKeys = {},
          .get = [d, field] { return (d.get()->*field) ? 1.0f : 0.0f; },
          .set = [d, field](float v) { d.get()->*field = v > 0.5f; }};
}

// The colour wheel: hue round the wheel, saturation out from its centre.
FlowField Colour(const std::shared_ptr<FlowActionData>& d) {
  FlowField f;
  f.kind = FlowField::Kind::Colour;
  f.textKey = "flow.field.colour";
  f.getColour = [d] { return d->color; };
  f.setColour = [d](engine::Color c) { d->color = c; };
  return f;
}

FlowField Message(const std::shared_ptr<FlowActionData>& d) {
  FlowField f;
  f.kind = FlowField::Kind::Text;
  f.textKey = "flow.field.text";
  f.limit = 60;
  f.getText = [d] { return d->text; };
  f.setText = [d](const std::string& t) { d->text = t; };
  return f;
}

FlowField Wheel(const std::shared_ptr<FlowTriggerData>& d, std::string key, int count, int FlowTriggerData::*field) {
  FlowField f;
  f.kind = FlowField::Kind::Wheel;
  f.textKey = std::move(key);
  f.max = static_cast<float>(count - 1);
  f.get = [d, field] { return static_cast<float>(d.get()->*field); };
  f.set = [d, field, count](float v) { d.get()->*field = std::clamp(static_cast<int>(v), 0, count - 1); };
  return f;
}

FlowField Animation(const std::shared_ptr<FlowActionData>& d) {
  FlowField f;
  f.kind = FlowField::Kind::Animation;
  f.action = d;
  return f;
}

}  // namespace

std::vector<FlowField> FieldsOf(const std::shared_ptr<FlowActionData>& d) {
  using D = FlowActionData;
  switch (d->kind) {
    case ActionKind::Led:
      return {Colour(d), Switch(d, "flow.field.random", &D::random), Slider(d, "flow.field.brightness", 0, 100, true, &D::brightness),
              Slider(d, "flow.field.seconds", 0, 10, true, &D::time)};
    case ActionKind::Blink:
      return {Colour(d), Switch(d, "flow.field.random", &D::random), Slider(d, "flow.field.times", 1, 11, true, &D::times),
              Slider(d, "flow.field.frequency", 0, 10, true, &D::frequency)};
    case ActionKind::Motor: case ActionKind::Drive:
      return {Slider(d, "flow.field.distance", -110, 110, true, &D::distance), Slider(d, "flow.field.speed", 0, 100, true, &D::speed),
              Switch(d, "flow.field.reverse", &D::reverse)};
    case ActionKind::Turn:
      return {Slider(d, "flow.field.angle", -360, 360, true, &D::angle), Slider(d, "flow.field.speed", 0, 100, true, &D::speed)};
    case ActionKind::Servo:
      return {Slider(d, "flow.field.angle", -90, 90, true, &D::angle), Switch(d, "flow.field.random", &D::random)};
    case ActionKind::Wait: return {Slider(d, "flow.field.seconds", 0, 61, true, &D::time)};
    case ActionKind::Matrix16Anim: return {Animation(d), Slider(d, "flow.field.seconds", 0, 10, true, &D::time)};
    case ActionKind::Notification: return {Message(d)};
    default: return {};
  }
}

std::vector<FlowField> FieldsOf(const std::shared_ptr<FlowTriggerData>& d) {
  using D = FlowTriggerData;
  switch (d->kind) {
    case TriggerKind::Button: {
      FlowField type{.kind = FlowField::Kind::Options, .textKey = "flow.field.press", .min = 0, .max = 2, .whole = true,
                     .optionKeys = {"flow.option.pressed", "flow.option.released", "flow.option.clicked"},
                     // Pressed → Released → Clicked → Pressed, as the option button steps.
                     .get = [d] { return d->type == D::ButtonType::Pressed ? 0.0f : d->type == D::ButtonType::Released ? 1.0f : 2.0f; },
                     .set = [d](float v) {
                       const int i = static_cast<int>(v) % 3;
                       d->type = i == 0 ? D::ButtonType::Pressed : i == 1 ? D::ButtonType::Released : D::ButtonType::Clicked;
                     }};
      return {type, Slider(d, "flow.field.clicks", 1, 10, true, &D::times)};
    }
    case TriggerKind::Distance: case TriggerKind::Light: case TriggerKind::Sound:
      return {Switch(d, "flow.field.above", &D::above), Slider(d, "flow.field.value", d->kind == TriggerKind::Light ? -99.0f : 0.0f,
                                                                 d->kind == TriggerKind::Distance ? 200.0f : 100.0f, true, &D::value)};
    case TriggerKind::Motion: return {Switch(d, "flow.field.motion", &D::motion)};
    case TriggerKind::Accelerometer:
      return {{.kind = FlowField::Kind::Options, .textKey = "flow.field.tilt", .min = 0, .max = 2, .whole = true,
               .optionKeys = {"flow.option.down", "flow.option.up", "flow.option.all"},
               .get = [d] { return static_cast<float>(d->condition); },
               .set = [d](float v) { d->condition = static_cast<D::Tilt>(static_cast<int>(v) % 3); }}};
    case TriggerKind::Timer: {
      // The dial shows the stored milliseconds in the unit they open in; switching the unit keeps them.
      auto unit = std::make_shared<TimerUnit>(TimerUnitFor(engine::TruncToInt<int>(d->value)));
      FlowField units{.kind = FlowField::Kind::Options, .textKey = "flow.field.unit", .min = 0, .max = 2, .whole = true,
                      .optionKeys = {"flow.unit.ms", "flow.unit.sec", "flow.unit.min"},
                      .get = [unit] { return static_cast<float>(*unit); },
                      .set = [unit](float v) { *unit = static_cast<TimerUnit>(static_cast<int>(v) % 3); }};
      FlowField dial{.kind = FlowField::Kind::Slider, .textKey = "flow.field.time", .min = 0, .max = 1000, .whole = true, .optionKeys = {},
                     .get = [d, unit] { return static_cast<float>(TimerShown(engine::TruncToInt<int>(d->value), *unit)); },
                     .set = [d, unit](float v) { d->value = static_cast<float>(TimerStored(v, *unit)); }};
      return {units, dial, Switch(d, "flow.field.random", &D::random)};
    }
    case TriggerKind::Clock: return {Wheel(d, "flow.field.time", 24, &D::hours), Wheel(d, "", 60, &D::minutes)};
  }
  return {};
}

void FlowSettingsPanel::OnSlider(int field, float value) {
  if (field < 0 || field >= static_cast<int>(fields_.size())) return;
  fields_[field].set(value);
  if (field < static_cast<int>(labels_.size()))
    if (auto* l = labels_[field].Get()) kit::SetText(l, kit::Text::Plain(std::to_string(static_cast<int>(fields_[field].get()))));
}

void FlowSettingsPanel::OnSwitch(int field, bool on) {
  if (field >= 0 && field < static_cast<int>(fields_.size())) fields_[field].set(on ? 1.0f : 0.0f);
}

void FlowSettingsPanel::OnOptions(int field) {
  if (field < 0 || field >= static_cast<int>(fields_.size())) return;
  FlowField& f = fields_[field];
  const int next = (static_cast<int>(f.get()) + 1) % static_cast<int>(f.optionKeys.size());
  f.set(static_cast<float>(next));
  if (field < static_cast<int>(labels_.size()))
    if (auto* l = labels_[field].Get()) kit::SetText(l, kit::Text::Key(f.optionKeys[next]));
}

void FlowSettingsPanel::OnColour(int field, engine::Color colour) {
  if (field >= 0 && field < static_cast<int>(fields_.size()) && fields_[field].setColour) fields_[field].setColour(colour);
}

void FlowSettingsPanel::OnText(int field, const std::string& text) {
  if (field >= 0 && field < static_cast<int>(fields_.size()) && fields_[field].setText) fields_[field].setText(text);
}

void FlowSettingsPanel::Close() { engine::Destroy(gameObject()); }

void FlowSettingsBackdrop::OnPointerClick(engine::PointerEventData&) {
  if (auto* p = panel.Get()) p->Close();
}

namespace {

constexpr float kWheelMm = 30;

// A colour wheel filled from the field; it writes back only once the child picks a colour.
void ColourWheel(GameObject* row, FlowSettingsPanel* panel, int field) {
  if (auto* layout = row->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(kit::Mm(row, kWheelMm + kit::Size::GapMm));
  auto* wheel = ColorWheel::Build(row, "ColourWheel", kWheelMm);
  wheel->SetValue(panel->fields()[field].getColour());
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
  WheelList* wheel = WheelList::Build(row, {.name = f.textKey.empty() ? "minutesScroll" : "hoursScroll", .count = static_cast<int>(f.max) + 1,
                                            .downward = true, .widthMm = 12});
  wheel->SetValue(static_cast<int>(f.get()));
  panel->Keep(wheel->onValueChanged.Subscribe([p = panel->ref<FlowSettingsPanel>(), field](int v) {
    if (FlowSettingsPanel* self = p.Get()) self->OnSlider(field, static_cast<float>(v));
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
  input->SetTextWithoutNotify(f.getText());
  kit::Bind(input->onValueChanged, panel, &FlowSettingsPanel::OnText, field);
}

}  // namespace

void OpenFlowSettings(std::shared_ptr<FlowActionData> action, std::shared_ptr<FlowTriggerData> trigger, engine::Vector2 screen) {
  auto* canvasComponent = engine::Scene::FindObjectOfType<engine::Canvas>();
  if (!canvasComponent || (!action && !trigger)) return;
  GameObject* canvas = (canvasComponent->rootCanvas() ? canvasComponent->rootCanvas() : canvasComponent)->gameObject();
  std::vector<FlowField> fields = action ? FieldsOf(action) : FieldsOf(trigger);
  const std::string titleKey = action ? std::string(Info(action->kind).textKey) : std::string(Info(trigger->kind).textKey);

  GameObject* layer = kit::Node(canvas, "FlowSettings");
  auto* panel = layer->AddComponent<FlowSettingsPanel>(std::move(fields));
  // A tap anywhere beside the window closes it.
  engine::Image* backdrop = kit::Panel(layer, {.name = "Destroy", .colour = {0, 0, 0, 0.25f}, .sprite = "", .catchesTaps = true});
  backdrop->gameObject()->AddComponent<FlowSettingsBackdrop>()->panel = panel->ref<FlowSettingsPanel>();
  GameObject* card = kit::Card(layer, {.name = "Window", .group = {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm},
                                       .place = {.anchorMin = {0.22f, 0.04f}, .anchorMax = {0.78f, 0.96f}}});
  GameObject* head = kit::Group(card, "Head", {.axis = kit::Axis::Row, .expandCross = false}, {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  // The fields scroll when a small screen cannot show them all.
  GameObject* window = kit::List(card, {.name = "Fields", .padMm = 0}).content->gameObject();
  kit::Label(head, {.name = "Title", .text = kit::Text::Key(titleKey), .style = kit::TextStyle::Title, .align = engine::TextAnchor::MiddleLeft,
                    .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto close = kit::Button(head, {.name = "Close", .icon = "cross", .role = kit::Role::Quiet, .tintIcon = false});
  kit::Bind(close.button->onClick, panel, &FlowSettingsPanel::Close);
  if (panel->fields().empty())
    kit::Label(window, {.name = "Nothing", .text = kit::Text::Key("flow.field.none"), .colour = kit::Palette::InkSoft(),
                        .box = {.minHeightMm = kit::Size::TapMm}});
  GameObject* lastRow = nullptr;
  for (int i = 0; i < static_cast<int>(panel->fields().size()); ++i) {
    const FlowField& f = panel->fields()[i];
    if (f.kind == FlowField::Kind::Animation) {
      BuildAnimationSettings(window, f.action);
      continue;
    }
    if (f.kind == FlowField::Kind::Wheel && f.textKey.empty() && lastRow) {
      kit::Label(lastRow, {.name = "Colon", .text = kit::Text::Plain(":"), .style = kit::TextStyle::Value, .box = kit::Fixed(2, 8)});
      NumberWheel(lastRow, panel, i);
      continue;
    }
    GameObject* row = kit::Group(window, "Field " + std::to_string(i), {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                                 {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
    lastRow = row;
    kit::Label(row, {.name = "Caption", .text = kit::Text::Key(f.textKey), .align = engine::TextAnchor::MiddleLeft,
                     .box = {.minWidthMm = 22, .minHeightMm = kit::Size::TapMm}});
    switch (f.kind) {
      case FlowField::Kind::Slider: {
        auto s = kit::Slider(row, {.name = "Slider", .min = f.min, .max = f.max, .wholeNumbers = f.whole,
                                   .box = {.minWidthMm = 30, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
        s.slider->SetValueWithoutNotify(std::clamp(f.get(), f.min, f.max));
        engine::Text* value = kit::Label(row, {.name = "Value", .text = kit::Text::Plain(std::to_string(static_cast<int>(f.get()))),
                                               .style = kit::TextStyle::Value, .box = kit::Fixed(12, kit::Size::TapMm)});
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
      case FlowField::Kind::Animation: break;
      case FlowField::Kind::Options: {
        const int at = std::clamp(static_cast<int>(f.get()), 0, static_cast<int>(f.optionKeys.size()) - 1);
        auto b = kit::Button(row, {.name = "Options", .text = kit::Text::Key(f.optionKeys[at]), .role = kit::Role::Secondary,
                                   .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm}});
        panel->SetLabel(i, b.label);
        kit::Bind(b.button->onClick, panel, &FlowSettingsPanel::OnOptions, i);
        break;
      }
    }
  }
  (void)screen;
}

}  // namespace flow
