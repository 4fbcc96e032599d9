#include "live/ControlTemplates.h"

#include <algorithm>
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
#include "live/GridCells.h"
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
#include "ui/kit/Density.h"
#include "ui/widgets/ZukiSlider.h"

namespace {

using engine::GameObject;
using kit::Place;

// The parts every control shares: its panel in the kind's colour, the kind's picture, caption and number.
struct Body {
  GameObject* root;
  ZukiComponent* control;
  GameObject* face;     // where the kind's own parts go
  engine::Image* body;  // the control's panel
};

Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }

constexpr float kIconRowMm = 4.6f;     // the header's picture and number
constexpr float kCaptionRowMm = 3.6f;  // the caption's own row on a narrow control
constexpr float kGapMm = 0.6f;         // between the cell's edge and the control's panel: neighbours keep a gap
constexpr float kInsetMm = 1.2f;       // between the cell's edge and the header

// A square of `sizeMm` at the top left, `insetMm` in.
Place TopLeft(float insetMm, float sizeMm) {
  return {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .offsetMinMm = {insetMm, -(insetMm + sizeMm)}, .offsetMaxMm = {insetMm + sizeMm, -insetMm}};
}
// A full-width row `downMm` below the top, `heightMm` high, inset on both sides.
Place TopRow(float downMm, float heightMm, float leftMm, float rightMm) {
  return {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {leftMm, -(downMm + heightMm)}, .offsetMaxMm = {-rightMm, -downMm}};
}
// A square of `sizeMm` at the top right, `insetMm` in.
Place TopRight(float insetMm, float sizeMm) {
  return {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .offsetMinMm = {-(insetMm + sizeMm), -(insetMm + sizeMm)}, .offsetMaxMm = {-insetMm, -insetMm}};
}

void AddControl(ZukiComponent& control, engine::Component* behaviour) {
  control.controls.push_back(behaviour->ref<engine::Component>());
}

constexpr float kTrackMm = 3.2f;  // a slider's drawn track
constexpr float kKnobMm = 6.5f;   // what shows of its handle

// A full target at the header's right end (a control's own switch or direction).
kit::ButtonView HeaderButton(Body& b, const std::string& name, const std::string& icon) {
  return kit::Button(b.root, {.name = name, .icon = icon, .place = TopRight(kInsetMm, kit::Size::TapMm)});
}

struct Upright {
  ZukiSlider* slider;
  engine::Image* knob;
};
// An upright slider over the whole of `area`, taken only by its handle (a full target; a tap on
// the track does nothing), with a glow under the held handle. A motor's track fills from its
// middle, up for forward and down for backward (into `view`).
Upright UprightSlider(GameObject* area, MotorSliderView* view) {
  const float half = kit::Size::TapMm / 2;
  GameObject* object = kit::Node(area, "Slider");
  GameObject* track = kit::Panel(object, {.name = "Track", .colour = kit::Palette::Navy(), .sprite = "rounded_panel",
                                          .place = {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .offsetMinMm = {-kTrackMm / 2, 0},
                                                    .offsetMaxMm = {kTrackMm / 2, 0}}})
                          ->gameObject();
  auto fill = [&](const char* name, float y0, float y1, int origin) {
    engine::Image* image = kit::Panel(track, {.name = name, .colour = kit::Palette::OnColour(), .sprite = "", .place = Area(0, y0, 1, y1)});
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Vertical);
    image->SetFillOrigin(origin);
    image->SetFillAmount(0);
    image->raycastTarget = false;
    return image->ref<engine::Image>();
  };
  if (view) {
    view->indicatorPositive = fill("Forward", 0.5f, 1, 0);
    view->indicatorNegative = fill("Backward", 0, 0.5f, 1);
  }
  // The handle (a full target) runs the area less its own height; the knob it shows is smaller,
  // so the track shows beyond it at both ends.
  GameObject* travel = kit::Node(object, "HandleArea", {}, {.offsetMinMm = {0, half}, .offsetMaxMm = {0, -half}});
  GameObject* handle = kit::Panel(travel, {.name = "Handle", .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true,
                                           .place = {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMinMm = {0, -half},
                                                     .offsetMaxMm = {0, half}}})
                           ->gameObject();
  auto centred = [](float sideMm) {
    return Place{.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-sideMm / 2, -sideMm / 2},
                 .offsetMaxMm = {sideMm / 2, sideMm / 2}};
  };
  engine::Image* glow = kit::Picture(handle, {.name = "Glow", .sprite = "circle", .colour = {1, 1, 1, 0.45f},
                                              .place = centred(kit::Size::TapMm + 1)});
  GameObject* knobArea = kit::Node(handle, "KnobArea", {}, centred(kKnobMm));
  engine::Image* knob = kit::Picture(knobArea, {.name = "Knob", .sprite = "circle", .colour = kit::Palette::Green(), .place = Area(0.04f, 0.04f, 0.96f, 0.96f)});
  kit::Picture(knobArea, {.name = "Centre", .sprite = "circle", .colour = kit::Palette::Card(), .place = Area(0.34f, 0.34f, 0.66f, 0.66f)});
  auto* slider = object->AddComponent<ZukiSlider>();
  slider->axis = ZukiSlider::Axis::Vertical;
  slider->handle = handle->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  slider->highlighted = glow->ref<engine::Graphic>();
  return {slider, knob};
}

// The motor's direction button: its two arrows are the direction markers, the chosen one bright.
engine::Button* DirectionButton(Body& b, MotorSliderView& view) {
  auto button = HeaderButton(b, "Reverse", "");
  auto marker = [&](const char* name, const char* sprite, float x0, float x1) {
    engine::Image* arrow = kit::Picture(button.background->gameObject(),
                                        {.name = name, .sprite = sprite, .colour = kit::Palette::OnColour(),
                                         .box = {.ignoreLayout = true}, .place = Area(x0, 0.25f, x1, 0.75f)});
    return arrow->ref<engine::Graphic>();
  };
  view.reverseLeft = marker("Left", "arrow_left", 0.08f, 0.5f);
  view.reverseRight = marker("Right", "arrow_right", 0.5f, 0.92f);
  return button.button;
}

void Slider(Body& b, bool servo) {
  MotorSliderView view;
  engine::Button* reverse = DirectionButton(b, view);
  // -1..1, back to 0 when let go (ZukiSlider's defaults).
  ZukiSlider* slider = UprightSlider(b.face, &view).slider;
  auto* motor = b.root->AddComponent<MotorSlider>(servo, std::move(view));
  motor->Listen(*slider);
  kit::Bind(reverse->onClick, motor, &MotorSlider::ToggleReverse);
  AddControl(*b.control, slider);
  AddControl(*b.control, reverse);
  AddControl(*b.control, motor);
}

void Motor(Body& b) { Slider(b, false); }

// The side of the largest square in the face of a control `cells` wide and high under a header
// `headerMm` high, less `besideMm` at its side, in canvas units.
float FaceSide(const Body& b, int cellsWide, int cellsHigh, float headerMm, float besideMm) {
  const float mm = kit::Mm(b.root, 1);
  const float w = GridCells::kCellSize * static_cast<float>(cellsWide) - (2 * kInsetMm + besideMm) * mm;
  const float h = GridCells::kCellSize * static_cast<float>(cellsHigh) - (headerMm + 2 * kInsetMm + 0.2f) * mm;
  return std::max(0.0f, std::min(w, h));
}

// The servo's dial: a disc the finger turns, its pie and pointer showing the angle it holds.
void Servo(Body& b) {
  const float side = FaceSide(b, 1, 2, kIconRowMm + kCaptionRowMm, 0);
  engine::Image* disc = kit::Panel(b.face, {.name = "Dial", .colour = kit::Palette::Navy(), .sprite = "circle", .catchesTaps = true,
                                            .place = Area(0.5f, 0.5f, 0.5f, 0.5f)});
  disc->gameObject()->rectTransform<engine::RectTransform>()->SetSizeDelta({side, side});
  engine::Image* pie = kit::Panel(disc->gameObject(), {.name = "Pie", .colour = kit::Palette::Green(), .sprite = "circle",
                                                       .place = {.offsetMinMm = {1, 1}, .offsetMaxMm = {-1, -1}}});
  pie->SetType(engine::ImageType::Filled);
  pie->SetFillMethod(engine::FillMethod::Radial360);
  pie->SetFillOrigin(2);  // the top
  pie->SetFillAmount(0);
  pie->raycastTarget = false;
  // The pointer: a bar from the middle to the rim, turning about the middle.
  GameObject* needle = kit::Node(disc->gameObject(), "Needle", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  needle->rectTransform<engine::RectTransform>()->SetSizeDelta({side, side});
  kit::Picture(needle, {.name = "Bar", .sprite = "pill", .colour = kit::Palette::OnColour(), .preserveAspect = false,
                        .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 1}, .offsetMinMm = {-0.8f, 0}, .offsetMaxMm = {0.8f, -1.5f}}});
  kit::Picture(disc->gameObject(), {.name = "Hub", .sprite = "circle", .colour = kit::Palette::Card(), .place = Area(0.4f, 0.4f, 0.6f, 0.6f)});
  auto* dial = disc->gameObject()->AddComponent<ServoDial>(
      ServoDialView{.pie = pie->ref<engine::Image>(), .needle = needle->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>()});
  AddControl(*b.control, dial);
}

// The wiring button at the header's right end: opens the screen's wiring panel on this control.
void WiringButton(Body& b, DriveController& drive) {
  auto button = kit::Button(b.root, {.name = "Wiring", .icon = "wiring", .tintIcon = false, .place = TopRight(kInsetMm, kit::Size::TapMm)});
  kit::Bind(button.button->onClick, &drive, &DriveController::OpenWiring);
}

// A round pad as large as fits `area`, square whatever the cell size, with a knob that travels
// inside it (its centre never nearer the edge than its radius, so it never covers the header).
struct Pad {
  engine::Image* pad;
  GameObject* knob;
};
Pad RoundPad(GameObject* area, const std::string& name, float sideUnits, float knobShare, bool catchesTaps) {
  engine::Image* pad = kit::Panel(area, {.name = name, .colour = kit::Palette::Navy(), .sprite = "circle", .catchesTaps = catchesTaps,
                                         .place = Area(0.5f, 0.5f, 0.5f, 0.5f)});
  pad->gameObject()->rectTransform<engine::RectTransform>()->SetSizeDelta({sideUnits, sideUnits});
  const float knob = sideUnits * knobShare;
  GameObject* travel = kit::Node(pad->gameObject(), "Travel", {}, Area(0, 0, 1, 1));
  travel->rectTransform<engine::RectTransform>()->SetSizeDelta({-knob, -knob});
  GameObject* handle = kit::Node(travel, name == "Pad" ? "Handle" : "TiltHandle", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  handle->rectTransform<engine::RectTransform>()->SetSizeDelta({knob, knob});
  auto* image = handle->AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get("circle"));
  return {pad, handle};
}

// The side of the largest square in the face of a control `cells` wide and high, less `belowMm`
// at its foot, in canvas units.
float FaceSquare(const Body& b, int cellsWide, int cellsHigh, float headerMm, float belowMm) {
  const float mm = kit::Mm(b.root, 1);
  const float w = GridCells::kCellSize * static_cast<float>(cellsWide) - 2 * kInsetMm * mm;
  const float h = GridCells::kCellSize * static_cast<float>(cellsHigh) - (headerMm + 2 * kInsetMm + 0.2f + belowMm) * mm;
  return std::max(0.0f, std::min(w, h));
}

void Drive(Body& b) {
  auto* drive = b.root->AddComponent<DriveController>();
  const Pad pad = RoundPad(b.face, "Pad", FaceSquare(b, 2, 2, kit::Size::TapMm, 0), 0.4f, true);
  auto* stick = pad.knob->AddComponent<Joystick>();
  drive->Listen(*stick);
  WiringButton(b, *drive);
  AddControl(*b.control, stick);
  AddControl(*b.control, drive);
}

void Tilt(Body& b) {
  auto* drive = b.root->AddComponent<DriveController>();
  const float switchMm = kit::Size::TapMm + 1;
  GameObject* upper = kit::Node(b.face, "TiltArea", {}, {.offsetMinMm = {0, switchMm}});
  const Pad pad = RoundPad(upper, "TiltPad", FaceSquare(b, 2, 2, kit::Size::TapMm, switchMm), 0.3f, false);
  auto* tilt = b.root->AddComponent<TiltController>(pad.knob->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
  GameObject* row = kit::Node(b.face, "Switch", {}, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .offsetMinMm = {-kit::Size::TapMm, 0},
                                                     .offsetMaxMm = {kit::Size::TapMm, kit::Size::TapMm}});
  auto toggle = kit::Toggle(row, {.name = "Tilt"});
  kit::Bind(toggle.toggle->onValueChanged, tilt, &TiltController::ToggleChanged);
  WiringButton(b, *drive);
  AddControl(*b.control, toggle.toggle);
  AddControl(*b.control, tilt);
}

void Led(Body& b) {
  auto toggle = HeaderButton(b, "OnOff", "action_light");
  Upright hue = UprightSlider(b.face, nullptr);
  hue.slider->minValue = 0;
  hue.slider->maxValue = 1;
  hue.slider->resetToDefault = false;  // the colour stays where the child put it
  hue.knob->SetColor(engine::HsvToRgb(0, 1, 1));
  auto* led = b.root->AddComponent<LedController>(LedView{.handler = hue.knob->ref<engine::Graphic>(),
                                                          .toggleButton = toggle.background->ref<engine::Graphic>()});
  led->Listen(*hue.slider);
  kit::Bind(toggle.button->onClick, led, &LedController::ToggleState);
  AddControl(*b.control, hue.slider);
  AddControl(*b.control, toggle.button);
  AddControl(*b.control, led);
}

// The matrix: the on/off switch in the header, the painter as large as fits beside a column of
// the turn and clear buttons at the face's right.
void Screen(Body& b) {
  const float tap = kit::Size::TapMm;
  const float side = FaceSide(b, 2, 2, tap, tap + kit::Size::GapMm);
  GameObject* area = kit::Node(b.face, "Painter", {}, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}});
  area->rectTransform<engine::RectTransform>()->SetSizeDelta({side, side});
  area->rectTransform<engine::RectTransform>()->SetAnchoredPosition({side / 2, 0});
  // Set up before it wakes, so that its pixels show from the start, in edit mode too.
  area->SetActive(false);
  auto* painter = area->AddComponent<LedScreenCode>();
  painter->pixelSize = side / static_cast<float>(LedScreen::kSize);
  painter->realSize = painter->pixelSize * 0.85f;
  painter->spriteOn = UiSprites::Get("pixel_on");
  painter->spriteOff = UiSprites::Get("pixel_off");
  area->SetActive(true);
  auto toggle = HeaderButton(b, "OnOff", "module_matrix");
  auto column = [&](const char* name, const char* icon, bool top) {
    const Place place{.anchorMin = {1, top ? 1.0f : 0.0f}, .anchorMax = {1, top ? 1.0f : 0.0f},
                      .offsetMinMm = {-tap, top ? -tap : 0}, .offsetMaxMm = {0, top ? 0 : tap}};
    return kit::Button(b.face, {.name = name, .icon = icon, .place = place});
  };
  auto rotate = column("Rotate", "action_turn", true);
  auto clear = column("Clear", "close_light", false);
  auto* screen = b.root->AddComponent<LedScreen>(LedScreenView{.painter = painter->ref<LedScreenCode>(),
                                                               .onButton = toggle.background->ref<engine::Graphic>()});
  kit::Bind(toggle.button->onClick, screen, &LedScreen::ToggleOn);
  kit::Bind(rotate.button->onClick, screen, &LedScreen::Rotate);
  kit::Bind(clear.button->onClick, screen, &LedScreen::Reset);
  for (engine::Component* c : std::initializer_list<engine::Component*>{painter, toggle.button, rotate.button, clear.button, screen})
    AddControl(*b.control, c);
}

// The sound button: the whole control is the button, so a press anywhere on it plays.
void Sound(Body& b) {
  auto* sound = b.body->gameObject()->AddComponent<PlaySound>(PlaySoundDef{.normal = b.body->color(), .pressed = kit::Palette::Navy()},
                                                              b.body->ref<engine::Graphic>());
  AddControl(*b.control, sound);
}

void Sensor(Body& b, std::string_view key) {
  engine::Image* scale = kit::Panel(b.face, {.name = "Scale", .colour = kit::Palette::Green(), .sprite = "",
                                             .place = Area(0.15f, 0.08f, 0.85f, 0.3f)});
  scale->SetType(engine::ImageType::Filled);
  scale->SetFillAmount(0);
  engine::Text* value = kit::Label(b.face, {.name = "Value", .text = kit::Text::Plain(""), .style = kit::TextStyle::Value, .colour = kit::Palette::OnColour(),
                                            .place = Area(0.02f, 0.32f, 0.98f, 1)});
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
  engine::Image* panel = kit::Panel(root, {.name = "Body", .colour = kit::KindColour(kind.colour), .catchesTaps = true,
                                           .place = {.offsetMinMm = {kGapMm, kGapMm}, .offsetMaxMm = {-kGapMm, -kGapMm}}});
  // The header in millimetres, so it reads the same on every screen: the picture, the caption and
  // the module number (or a drive control's wiring button) in one row; on a control one cell wide
  // the caption takes a row of its own below the picture and the number, where it has the whole width.
  const bool narrow = kind.width == 1;
  // A drive control's wiring button, or a motor's direction, an LED's or a matrix's on/off button,
  // takes the header's right end.
  const bool wiring = kind.record == ControlXml::Record::Drive;
  const bool direction = kind.record == ControlXml::Record::Motor || kind.key == "led" || kind.key == "screen";
  const float rowMm = wiring || direction ? kit::Size::TapMm : kIconRowMm;
  const float headerMm = narrow ? rowMm + kCaptionRowMm : rowMm;
  kit::Picture(root, {.name = "Icon", .sprite = ControlKinds::Icon(kind, index), .place = TopLeft(kInsetMm, kIconRowMm)});
  const float rightSlot = wiring || direction ? kit::Size::TapMm : kind.indices > 1 ? kIconRowMm : 0;
  const float captionLeft = narrow ? kInsetMm : kInsetMm + kIconRowMm;
  const float captionRight = narrow ? kInsetMm : kInsetMm + rightSlot;
  kit::Label(root, {.name = "Caption", .text = kit::Text::Key(std::string(kind.textKey)), .style = kit::TextStyle::Caption,
                    .colour = kit::Palette::OnColour(),
                    .place = narrow ? TopRow(kInsetMm + rowMm, kCaptionRowMm, captionLeft, captionRight)
                                    : TopRow(kInsetMm, kIconRowMm, captionLeft, captionRight)});
  // The module number at the right end, or below the picture where a button takes that end.
  if (kind.indices > 1)
    kit::Label(root, {.name = "Number", .text = kit::Text::Plain(std::to_string(index + 1)), .style = kit::TextStyle::Value,
                      .colour = kit::Palette::OnColour(),
                      .place = direction ? Place{.anchorMin = {0, 1}, .anchorMax = {0, 1},
                                                .offsetMinMm = {kInsetMm, -(kInsetMm + 2 * kIconRowMm)},
                                                .offsetMaxMm = {kInsetMm + kIconRowMm, -(kInsetMm + kIconRowMm)}}
                                        : TopRight(kInsetMm, kIconRowMm)});
  GameObject* face = kit::Node(root, "Face", {}, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .offsetMinMm = {kInsetMm, kInsetMm},
                                                  .offsetMaxMm = {-kInsetMm, -(kInsetMm + headerMm + 0.2f)}});
  Body body{root, control, face, panel};
  row->face(body);
  // The record follows the behaviour the face put on the control: a drive's wiring, a slider's
  // direction (the servo's slider too), or the plain record.
  const std::string type(kind.key);
  if (root->GetComponentInChildren<DriveController>(true)) root->AddComponent<DriveData>(type);
  else if (root->GetComponentInChildren<MotorSlider>(true)) root->AddComponent<MotorData>(type);
  else root->AddComponent<ControlData>(type);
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
