/*
 * Turns a tutorial's name into the set of robot modules it needs and builds the panel that checks
 * for them. AddModulesCheck asks ModulesNeeded for a bit mask first and builds nothing when the
 * mask is 0. Otherwise it lays out backdrop, card, texts, icons and button, then hands the pieces
 * to one ModulesCheck component, which does the checking. The index of an icon ties together the
 * sprite table, the built slots and the component's module list.
 */
#include "tutorials/scripts/TourModules.h"

#include <array>

#include "link/Module.h"
#include "link/ModulesCheck.h"
#include "tutorials/scripts/Tutorial1.h"
#include "tutorials/scripts/Tutorial2.h"
#include "tutorials/scripts/TutorialOnboarding.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace tutorials {
namespace {

// The picture of each of the check's 18 icons, by the bit it stands for (the first-generation
// layout: motors 1-4, servos 1-2, LEDs 1-2, matrix, infrared, camera, buttons 1-2, light,
// weather, the distance sensor, motion).
constexpr std::array<const char*, ModulesCheck::kIcons> kIconSprites = {
    "module_motor", "module_motor", "module_motor",  "module_motor", "module_servo",  "module_servo",
    "module_led",   "module_led",   "module_matrix", "module_ir",    "module_camera", "module_button",
    "module_button", "action_light", "module_meteo", "module_ultrasonic", "module_ultrasonic", "module_motion"};

}  // namespace

// A name that matches none of the tutorials gives 0, which AddModulesCheck takes as "no panel". A
// new tutorial that drives hardware therefore needs a line here.
std::uint64_t ModulesNeeded(const std::string& tutorial) {
  // Motor 0 and motor 1 have separate masks, so or-ing them asks for two motors, not for either
  // one.
  const std::uint64_t motor0 = Module::BitmaskForType(ModuleType::Motor, 0), motor1 = Module::BitmaskForType(ModuleType::Motor, 1);
  const std::uint64_t led = Module::BitmaskForType(ModuleType::LedRgb, 0);
  // Drives and turns take two motors; the lights an LED; sounds come from the main block.
  if (tutorial == Tutorial1::kName) return motor0 | motor1;
  if (tutorial == Tutorial2::kName) return motor0 | motor1 | led;
  if (tutorial == TutorialOnboarding::kName || tutorial == TutorialOnboarding2::kName) return motor0 | led;
  return 0;
}

void AddModulesCheck(engine::GameObject* canvas, const std::string& tutorial, engine::GameObject* tourLayer) {
  const std::uint64_t needed = ModulesNeeded(tutorial);
  if (!canvas || needed == 0) return;
  // The panel on a backdrop of its own, over the tour's hands and texts.
  auto* holder = kit::Node(canvas, "ModulesCheck");
  // The backdrop takes taps itself, so a press beside the card does not reach the editor beneath.
  auto* content = kit::Panel(holder, {.name = "Backdrop", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true})->gameObject();
  // Both anchors sit at the middle, so the offsets give the size: 110 mm wide (-55 to 55) and 54
  // mm high (-27 to 27).
  auto* card = kit::Card(content, {.name = "Card", .group = {.spacingMm = kit::Size::GapMm, .padMm = 4},
                                   .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-55, -27}, .offsetMaxMm = {55, 27}}});
  kit::Label(card, {.name = "Title", .text = kit::Text::Key("tour.modules.title"), .style = kit::TextStyle::Title, .box = {.heightMm = kit::Type::TitleMm * 1.3f}});
  kit::Label(card, {.name = "Hint", .text = kit::Text::Key("tour.modules.hint"), .colour = kit::Palette::InkSoft(), .wrap = true,
                    .box = {.heightMm = kit::Type::BodyMm * 2.2f}});
  constexpr float kIconMm = 11;
  // The height comes to 11 * 2 + 1 = 23 mm; the icons hang on a child anchored at the middle of
  // this strip.
  auto* row = kit::Node(card, "Icons", {.heightMm = kIconMm * 2 + 1});
  auto* icons = kit::Node(row, "Row", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  auto go = kit::Button(card, {.name = "Continue", .text = kit::Text::Key("tour.modules.continue"), .role = kit::Role::Main,
                               .box = {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::MainTapMm}});
  // The component sits on the holder, one level above the backdrop it gets as its content, so
  // switching the backdrop off leaves the component's own object active.
  auto* check = holder->AddComponent<ModulesCheck>();
  // A slot is built for every icon, whatever the tutorial needs; the need itself reaches the
  // component as its requirement.
  for (int i = 0; i < ModulesCheck::kIcons; ++i) {
    // The slot (lit or dim) behind the module's picture.
    auto* slot = kit::Picture(icons, {.name = "Module " + std::to_string(i), .sprite = "module_slot_off",
                                      .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                .offsetMinMm = {-kIconMm / 2, -kIconMm / 2}, .offsetMaxMm = {kIconMm / 2, kIconMm / 2}}});
    kit::Picture(slot->gameObject(), {.name = "Picture", .sprite = kIconSprites[static_cast<std::size_t>(i)],
                                      .place = {.offsetMinMm = {1.5f, 1.5f}, .offsetMaxMm = {-1.5f, -1.5f}}});
    // The component gets the slot's image, not the picture on top, so its on and off sprites
    // change the background and leave the module's drawing alone.
    check->modules[static_cast<std::size_t>(i)] = slot->ref<engine::Image>();
  }
  check->content = content->ref();
  check->container = icons->ref();
  // An icon's 11 mm plus 2 mm makes 13 mm, converted for the icon row.
  check->spacing = kit::Mm(icons, kIconMm + 2);
  check->button = go.button->ref<engine::Selectable>();
  check->requirement = needed;
  if (tourLayer) check->tourLayer = tourLayer->ref();
  check->moduleOn = UiSprites::Get("module_slot_on");
  check->moduleOff = UiSprites::Get("module_slot_off");
  kit::Bind(go.button->onClick, check, &ModulesCheck::Continue);
}

}  // namespace tutorials
