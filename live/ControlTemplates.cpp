#include "live/ControlTemplates.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "live/ControlData.h"
#include "live/DriveController.h"
#include "live/Joystick.h"
#include "live/LedController.h"
#include "live/LedScreen.h"
#include "live/MotorSlider.h"
#include "live/PlaySound.h"
#include "live/SensorControl.h"
#include "live/TiltController.h"
#include "live/ZukiComponent.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace {

using engine::GameObject;
using kit::Place;

// The parts every control shares: its panel in the kind's colour, the kind's picture, caption and number.
struct Body {
  GameObject* root;
  ZukiComponent* control;
  GameObject* face;  // where the kind's own parts go
};

Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }

void AddControl(ZukiComponent& control, engine::Component* behaviour) {
  control.controls.push_back(behaviour->ref<engine::Component>());
}

void Slider(Body& b, bool servo) {
  auto* motor = b.root->AddComponent<MotorSlider>(servo);
  auto view = kit::Slider(b.face, {.name = "Slider", .min = -1, .max = 1, .place = Area(0.05f, 0.35f, 0.95f, 0.6f)});
  view.slider->SetValueWithoutNotify(0);
  kit::Bind(view.slider->onValueChanged, motor, &MotorSlider::UpdateIndicators);
  auto reverse = kit::Button(b.face, {.name = "Reverse", .icon = "arrow_down", .place = Area(0.3f, 0.05f, 0.7f, 0.3f)});
  kit::Bind(reverse.button->onClick, motor, &MotorSlider::ToggleReverse);
  AddControl(*b.control, view.slider);
  AddControl(*b.control, reverse.button);
  AddControl(*b.control, motor);
}

void Motor(Body& b) { Slider(b, false); }

void Servo(Body& b) {
  auto* dial = b.root->AddComponent<ServoDial>();
  auto view = kit::Slider(b.face, {.name = "Dial", .min = -150, .max = 150, .place = Area(0.05f, 0.1f, 0.95f, 0.5f)});
  view.slider->SetValueWithoutNotify(0);
  kit::Bind(view.slider->onValueChanged, dial, &ServoDial::UpdateAngle);
  AddControl(*b.control, view.slider);
}

void Drive(Body& b) {
  auto* drive = b.root->AddComponent<DriveController>();
  engine::Image* pad = kit::Panel(b.face, {.name = "Pad", .colour = kit::Palette::Navy(), .sprite = "circle",
                                           .catchesTaps = true, .place = Area(0.1f, 0.05f, 0.9f, 0.85f)});
  GameObject* handle = kit::Node(pad->gameObject(), "Handle", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  dynamic_cast<engine::RectTransform*>(&handle->transform())->SetSizeDelta({110, 110});
  auto* knob = handle->AddComponent<engine::Image>();
  knob->SetSprite(UiSprites::Get("circle"));
  auto* stick = handle->AddComponent<Joystick>();
  drive->Listen(*stick);
  AddControl(*b.control, stick);
  AddControl(*b.control, drive);
}

void Tilt(Body& b) {
  b.root->AddComponent<DriveController>();
  engine::Image* pad = kit::Panel(b.face, {.name = "TiltPad", .colour = kit::Palette::Navy(), .sprite = "circle",
                                           .place = Area(0.1f, 0.3f, 0.9f, 0.95f)});
  GameObject* handle = kit::Node(pad->gameObject(), "TiltHandle", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  dynamic_cast<engine::RectTransform*>(&handle->transform())->SetSizeDelta({70, 70});
  handle->AddComponent<engine::Image>()->SetSprite(UiSprites::Get("circle"));
  auto* tilt = b.root->AddComponent<TiltController>(dynamic_cast<engine::RectTransform*>(&handle->transform())->ref<engine::RectTransform>());
  GameObject* row = kit::Node(b.face, "Switch", {}, Area(0.3f, 0.02f, 0.7f, 0.27f));
  auto toggle = kit::Toggle(row, {.name = "Tilt"});
  kit::Bind(toggle.toggle->onValueChanged, tilt, &TiltController::ToggleChanged);
  AddControl(*b.control, toggle.toggle);
  AddControl(*b.control, tilt);
}

void Led(Body& b) {
  engine::Image* swatch = kit::Panel(b.face, {.name = "Colour", .colour = engine::Color{1, 0, 0, 1}, .place = Area(0.2f, 0.6f, 0.8f, 0.8f)});
  auto toggle = kit::Button(b.face, {.name = "OnOff", .icon = "speaker", .place = Area(0.2f, 0.05f, 0.8f, 0.3f)});
  auto* led = b.root->AddComponent<LedController>(LedView{.handler = swatch->ref<engine::Graphic>(),
                                                          .toggleButton = toggle.background->ref<engine::Graphic>()});
  auto hue = kit::Slider(b.face, {.name = "Hue", .place = Area(0.05f, 0.35f, 0.95f, 0.55f)});
  kit::Bind(hue.slider->onValueChanged, led, &LedController::ChangeColor);
  kit::Bind(toggle.button->onClick, led, &LedController::ToggleState);
  AddControl(*b.control, hue.slider);
  AddControl(*b.control, toggle.button);
  AddControl(*b.control, led);
}

void Screen(Body& b) {
  GameObject* area = kit::Node(b.face, "Painter", {}, Area(0.5f, 0.55f, 0.5f, 0.55f));
  auto* painter = area->AddComponent<LedScreenCode>();
  painter->pixelSize = 34;
  painter->spriteOn = UiSprites::Get("pixel_on");
  painter->spriteOff = UiSprites::Get("pixel_off");
  auto toggle = kit::Button(b.face, {.name = "OnOff", .icon = "speaker", .place = Area(0.05f, 0.02f, 0.3f, 0.17f)});
  auto rotate = kit::Button(b.face, {.name = "Rotate", .icon = "action_turn", .place = Area(0.375f, 0.02f, 0.625f, 0.17f)});
  auto clear = kit::Button(b.face, {.name = "Clear", .icon = "close_light", .place = Area(0.7f, 0.02f, 0.95f, 0.17f)});
  auto* screen = b.root->AddComponent<LedScreen>(LedScreenView{.painter = painter->ref<LedScreenCode>(),
                                                               .onButton = toggle.background->ref<engine::Graphic>()});
  kit::Bind(toggle.button->onClick, screen, &LedScreen::ToggleOn);
  kit::Bind(rotate.button->onClick, screen, &LedScreen::Rotate);
  kit::Bind(clear.button->onClick, screen, &LedScreen::Reset);
  for (engine::Component* c : std::initializer_list<engine::Component*>{painter, toggle.button, rotate.button, clear.button, screen})
    AddControl(*b.control, c);
}

void Sound(Body& b) {
  engine::Image* target = kit::Panel(b.face, {.name = "Press", .colour = kit::Palette::Navy(), .catchesTaps = true,
                                              .place = Area(0.15f, 0.1f, 0.85f, 0.6f)});
  auto* sound = target->gameObject()->AddComponent<PlaySound>(PlaySoundDef{.normal = kit::Palette::Navy(), .pressed = kit::Palette::Green()},
                                                              target->ref<engine::Graphic>());
  AddControl(*b.control, sound);
}

void Sensor(Body& b, std::string_view key) {
  engine::Image* scale = kit::Panel(b.face, {.name = "Scale", .colour = kit::Palette::Green(), .sprite = "",
                                             .place = Area(0.15f, 0.1f, 0.85f, 0.3f)});
  scale->SetType(engine::ImageType::Filled);
  scale->SetFillAmount(0);
  engine::Text* value = kit::Label(b.face, {.name = "Value", .text = kit::Text::Plain(""), .style = kit::TextStyle::Value,
                                            .place = Area(0.05f, 0.3f, 0.95f, 0.55f)});
  auto* sensor = b.root->AddComponent<SensorControl>(*SensorKinds::Find(key),
                                                     SensorView{.indicator = scale->ref<engine::Image>(), .text = value->ref<engine::Text>()});
  AddControl(*b.control, sensor);
}

using Face = void (*)(Body&);
struct Template {
  std::string_view key;
  Face face;
};
// The kind's own parts, one row per kind of the kinds table.
const std::array<Template, 13> kTemplates = {{
    {"motor", Motor},
    {"servo", Servo},
    {"joystick", Drive},
    {"gyro", Tilt},
    {"led", Led},
    {"screen", Screen},
    {"playSound", Sound},
    {"button", [](Body& b) { Sensor(b, "button"); }},
    {"proximity", [](Body& b) { Sensor(b, "proximity"); }},
    {"light", [](Body& b) { Sensor(b, "light"); }},
    {"sound", [](Body& b) { Sensor(b, "sound"); }},
    {"motion", [](Body& b) { Sensor(b, "motion"); }},
    {"temperature", [](Body& b) { Sensor(b, "temperature"); }},
}};

}  // namespace

ZukiComponent* BuildControl(const ControlKind& kind, int index, GameObject* parent) {
  const Template* row = nullptr;
  for (const Template& t : kTemplates)
    if (t.key == kind.key) row = &t;
  if (!row) return nullptr;
  GameObject* root = GameObject::CreateWith<engine::RectTransform>("Control " + std::string(kind.key), parent);
  auto* control = root->AddComponent<ZukiComponent>(
      ZukiComponentDef{.width = kind.width, .height = kind.height, .type = kind.module, .color = kit::KindColour(kind.colour)}, index);
  root->AddComponent<ControlData>(std::string(kind.key));
  kit::Panel(root, {.name = "Body", .colour = kit::KindColour(kind.colour), .catchesTaps = true, .place = Area(0.03f, 0.03f, 0.97f, 0.97f)});
  const float top = kind.height > 1 ? 0.85f : 0.7f;
  kit::Picture(root, {.name = "Icon", .sprite = std::string(kind.sprite), .place = Area(0.06f, top, 0.3f, 0.97f)});
  kit::Label(root, {.name = "Caption", .text = kit::Text::Key(std::string(kind.textKey)), .style = kit::TextStyle::Caption,
                    .colour = kit::Palette::OnColour(), .place = Area(0.3f, top, 0.8f, 0.97f)});
  if (kind.indices > 1)
    kit::Label(root, {.name = "Number", .text = kit::Text::Plain(std::to_string(index + 1)), .style = kit::TextStyle::Value,
                      .colour = kit::Palette::OnColour(), .place = Area(0.8f, top, 0.97f, 0.97f)});
  GameObject* face = kit::Node(root, "Face", {}, Area(0.03f, 0.03f, 0.97f, top));
  Body body{root, control, face};
  row->face(body);
  control->EnableControls(false);
  return control;
}

ZukiComponent* CreateComponent(const std::string& type, int index, GameObject* parent) {
  const ControlKind* kind = ControlKinds::Find(type);
  if (!kind) {
    engine::Log::Warning("live: no control of type \"" + type + "\"");
    return nullptr;
  }
  return BuildControl(*kind, index, parent);
}
