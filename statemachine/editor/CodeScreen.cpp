#include "statemachine/editor/CodeScreen.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/Erasable.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/TriggerTile.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/editor/WorkspacePan.h"
#include "statemachine/elements/Catalogue.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"
#include "ui/layout/DeviceScaler.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace CodeScreen {
namespace {

using engine::GameObject;
using kit::Place;

Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }

constexpr float kBarMm = kit::Size::MainTapMm + 3;  // the top bar
// Everything below the top bar.
Place Below() { return {.offsetMaxMm = {0, -kBarMm}}; }

struct CategoryDef {
  const char* key;     // vocabulary key of the category's name
  const char* sprite;  // its button's picture
  kit::Kind colour;
  bool triggers;
  std::vector<const char*> kinds;
};

// The dock's categories in order (the tutorials use 0 sounds, 1 lights, 2 movement, 3 specials).
const std::vector<CategoryDef>& Categories() {
  static const std::vector<CategoryDef> all = {
      {"code.dock.sounds", "kind_sound", kit::Kind::Sound, false, {"sound", "usersound"}},
      {"code.dock.lights", "kind_light", kit::Kind::Light, false, {"light", "blink", "screen", "screentext", "display", "displaytext", "displayanimation"}},
      {"code.dock.movement", "kind_motion", kit::Kind::Motion, false, {"motor", "drive", "turn", "motor angle", "servo", "linetracker"}},
      {"code.dock.specials", "kind_control", kit::Kind::Control, false, {"standby", "notification", "signal", "photo"}},
      {"code.dock.sensors", "kind_sensors", kit::Kind::Sensors, true, {"clicked", "hold", "release", "light", "obstacle", "sound", "motion"}},
      {"code.dock.motion_sensors", "module_accelerometer", kit::Kind::Sensors, true,
       {"accelerometer", "pickup", "putdown", "movement", "linetracker_trigger", "temperature", "irsignal"}},
      {"code.dock.time", "kind_time", kit::Kind::Time, true, {"clock", "timer", "limiter"}},
  };
  return all;
}

constexpr float kDockPanelMm = 50;  // the sliding panel's width
constexpr float kItemMm = 14;

constexpr int kBuiltInSounds = 8;  // the robot's built-in sounds, one dock item each

// One dock item: the kind's disc and name; dragging it out makes a tile of the kind. `element`
// (from 0) numbers the items of one kind, such as the built-in sounds: "Dock action sound 3".
void DockItem(GameObject* row, const KindEntry& entry, bool trigger, int element = -1) {
  std::string name = "Dock " + std::string(trigger ? "trigger " : "action ") + std::string(entry.key);
  if (element >= 0) name += " " + std::to_string(element + 1);
  GameObject* item = kit::Group(row, name, {.spacingMm = 0.5f, .expandCross = false}, kit::Fixed(kItemMm, kItemMm));
  kit::Panel(item, {.name = "Hit", .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true, .box = {.ignoreLayout = true}});
  auto* disc = kit::Picture(item, {.name = "Disc", .sprite = trigger ? "pill" : "disc",
                                   .colour = trigger ? TriggerTile::RestColour() : kit::KindColour(entry.kind), .preserveAspect = !trigger,
                                   .box = kit::Fixed(trigger ? 13.0f : 9.5f, 9.5f)});
  kit::Picture(disc->gameObject(), {.name = "Icon", .sprite = std::string(entry.sprite), .colour = kit::Palette::OnColour(),
                                    .place = {.anchorMin = {0.2f, 0.1f}, .anchorMax = {0.8f, 0.9f}}});
  if (element >= 0) {  // the number on a badge at the disc's upper right
    auto* badge = kit::Picture(item, {.name = "Badge", .sprite = "disc", .colour = kit::Palette::Navy(),
                                      .box = {.ignoreLayout = true}, .place = {.anchorMin = {0.68f, 0.62f}, .anchorMax = {1, 0.9f}}});
    kit::Label(badge->gameObject(), {.name = "Index", .text = kit::Text::Plain(std::to_string(element + 1)), .style = kit::TextStyle::Caption,
                                     .colour = kit::Palette::OnColour(), .bold = true});
  }
  kit::Label(item, {.name = "Name", .text = kit::Text::Key(std::string(entry.textKey)), .style = kit::TextStyle::Caption,
                    .box = {.widthMm = kItemMm, .heightMm = 4}});
  auto* creator = item->AddComponent<ObjectCreator>();
  creator->templ = entry.tile;
  creator->moduleType = CodeLooks::ModuleOf(trigger, entry.key);
  creator->elementIndex = element >= 0 ? element : 0;
}

Dock* BuildDock(GameObject* canvas) {
  // A small screen has no room for one column of category buttons: it gets two.
  const int perRow = DeviceScaler::SmallScreen() ? 2 : 1;
  const float stripMm = perRow * kit::Size::TapMm + (perRow - 1) * 1.5f + 4;
  GameObject* area = kit::Node(canvas, "DockArea", {}, Below());
  // The panel slides out from behind the category strip.
  GameObject* panelClip = kit::Node(area, "DockClip", {}, {.anchorMin = {0, 0}, .anchorMax = {0, 1},
                                                          .offsetMinMm = {stripMm, 0},
                                                          .offsetMaxMm = {stripMm + kDockPanelMm, 0}});
  panelClip->AddComponent<engine::RectMask>();
  auto* panel = kit::Panel(panelClip, {.name = "DockPanel", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true});
  GameObject* panelObject = panel->gameObject();
  panelObject->SetTag("Dock");
  auto* panelRect = panelObject->rectTransform<engine::RectTransform>();
  panelRect->SetAnchoredPosition({-kit::UnitsPerMm(canvas) * (kDockPanelMm + 2), 0});
  GameObject* container = kit::Node(panelObject, "Groups", {}, Area(0, 0, 1, 1));
  GameObject* strip = kit::Panel(area, {.name = "Categories", .colour = kit::Palette::Navy(), .sprite = "", .catchesTaps = true,
                                        .place = {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .offsetMaxMm = {stripMm, 0}}})
                          ->gameObject();
  strip->SetTag("Dock");
  GameObject* buttons = kit::Group(strip, "Buttons", {.spacingMm = 1.5f, .padMm = 2, .align = engine::TextAnchor::UpperCenter, .expandCross = false});
  buttons->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  auto* marker = kit::Panel(strip, {.name = "Highlight", .colour = {1, 1, 1, 1}, .sprite = "rounded_panel",
                                    .place = {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}}});
  DockView view{.dock = panelRect->ref<engine::RectTransform>(), .container = container->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                .hightlight = marker->ref<engine::Graphic>()};
  std::vector<kit::ButtonView> categoryButtons;
  const float unitsPerMm = kit::UnitsPerMm(canvas);
  int index = 0;
  GameObject* buttonRow = nullptr;
  for (const CategoryDef& c : Categories()) {
    if (index % perRow == 0)
      buttonRow = kit::Group(buttons, "Row", {.axis = kit::Axis::Row, .spacingMm = 1.5f, .expandCross = false}, {.heightMm = kit::Size::TapMm});
    auto b = kit::Button(buttonRow, {.name = "Category " + std::to_string(index), .icon = c.sprite, .role = kit::Role::Quiet, .iconMm = 6.5f,
                                   .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
    b.background->SetColor(kit::KindColour(c.colour));
    if (b.icon) b.icon->SetColor(kit::Palette::OnColour());
    view.categories.push_back(b.background->ref<engine::Graphic>());
    view.icons.push_back(b.icon ? b.icon->ref<engine::Graphic>() : engine::Ref<engine::Graphic>{});
    categoryButtons.push_back(b);
    // The category's group, one panel width further right than the one before.
    GameObject* group = kit::Node(container, "Group " + std::to_string(index), {},
                                  {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .offsetMinMm = {kDockPanelMm * static_cast<float>(index), 0},
                                   .offsetMaxMm = {kDockPanelMm * static_cast<float>(index), 0}});
    group->AddComponent<engine::CanvasGroup>();
    GameObject* column = kit::Group(group, "Items", {.spacingMm = 1, .padMm = 2, .align = engine::TextAnchor::UpperLeft, .expandCross = false});
    column->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    kit::Label(column, {.name = "Title", .text = kit::Text::Key(c.key), .style = kit::TextStyle::Body,
                        .align = engine::TextAnchor::MiddleLeft, .bold = true, .box = {.widthMm = kDockPanelMm - 4, .heightMm = 5}});
    GameObject* row = nullptr;
    int inRow = 0;
    for (const char* key : c.kinds) {
      const KindEntry* entry = c.triggers ? Catalogue::FindTrigger(key) : Catalogue::FindAction(key);
      if (!entry) continue;
      // The built-in sound is chosen by its item: one item per sound.
      const bool sounds = !c.triggers && std::string(key) == "sound";
      for (int element = sounds ? 0 : -1; element < (sounds ? kBuiltInSounds : 0); ++element) {
        if (!row || inRow == 3) {
          row = kit::Group(column, "Row", {.axis = kit::Axis::Row, .spacingMm = 1.5f, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                           {.heightMm = kItemMm});
          inRow = 0;
        }
        DockItem(row, *entry, c.triggers, element);
        ++inRow;
      }
    }
    view.groups.push_back(group->GetComponent<engine::CanvasGroup>()->ref<engine::CanvasGroup>());
    ++index;
  }
  (void)unitsPerMm;
  auto* markerRect = marker->gameObject()->rectTransform<engine::RectTransform>();
  markerRect->SetSizeDelta({kit::UnitsPerMm(canvas) * (kit::Size::TapMm + 2), kit::UnitsPerMm(canvas) * (kit::Size::TapMm + 2)});
  marker->gameObject()->SetActive(false);
  marker->gameObject()->SetAsFirstSibling();  // behind the buttons: a ring of the chosen colour
  auto* dock = area->AddComponent<Dock>(std::move(view));
  for (std::size_t i = 0; i < categoryButtons.size(); ++i)
    kit::Bind(categoryButtons[i].button->onClick, dock, &Dock::ToggleCategory, static_cast<int>(i));
  return dock;
}

kit::ButtonView Tool(GameObject* bar, const char* name, const char* icon) {
  return kit::Button(bar, {.name = name, .icon = icon, .role = kit::Role::Quiet, .iconMm = 7, .box = kit::Fixed(kit::Size::TapMm + 1, kit::Size::TapMm + 1)});
}

}  // namespace

void Build() {
  GameObject* canvas = kit::ScreenCanvas({.name = "CodeScreen"});
  // The workspace: its background takes every point of the editing area (drops, pans, the eraser's end).
  auto* background = kit::Panel(canvas, {.name = "Workspace", .colour = CodeLooks::DefaultColor(), .sprite = "", .catchesTaps = true,
                                         .place = Below()});
  GameObject* workspaceObject = background->gameObject();
  workspaceObject->SetTag("Pattern");
  workspaceObject->AddComponent<EraserSurface>()->SetEnabled(false);
  GameObject* content = kit::Node(workspaceObject, "Content", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  content->SetTag("Content");
  workspaceObject->AddComponent<WorkspacePan>()->content = content->ref();
  // Pinch zoom (on a desktop the wheel and the two-finger stand-in) beside the one-finger pan.
  workspaceObject->AddComponent<workspace::WorkspaceScaler>(content->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
  GameObject* statesObject = kit::Node(content, "States", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  statesObject->AddComponent<StateContainer>();
  auto* statesGroup = statesObject->AddComponent<engine::CanvasGroup>();

  // The top bar.
  GameObject* bar = kit::Panel(canvas, {.name = "TopBar", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true,
                                        .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -kBarMm}}})
                        ->gameObject();
  kit::AddGroup(bar, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = 1.5f, .expandCross = false});
  auto back = kit::Button(bar, {.name = "Back", .text = kit::Text::Key("code.back"), .role = kit::Role::Secondary});
  auto* nameBox = kit::Panel(bar, {.name = "Name", .colour = kit::Palette::Field(), .catchesTaps = true,
                                   .box = {.heightMm = kit::Size::TapMm, .minWidthMm = 25, .flexibleWidth = 1}});
  kit::AddGroup(nameBox->gameObject(), {.axis = kit::Axis::Row, .padMm = 1.5f, .expandCross = false});
  auto* nameText = kit::Label(nameBox->gameObject(), {.name = "Text", .align = engine::TextAnchor::MiddleLeft, .ellipsis = false,
                                                     .box = {.heightMm = kit::Size::TapMm - 3, .flexibleWidth = 1}});
  auto* nameField = nameBox->gameObject()->AddComponent<engine::InputField>();
  nameField->textComponent = nameText->ref<engine::Text>();
  nameField->characterLimit = 40;
  auto restore = kit::Button(bar, {.name = "Restore", .text = kit::Text::Key("code.restore"), .role = kit::Role::Secondary});
  auto connect = Tool(bar, "Connect", "connect");
  auto loop = Tool(bar, "Loop", "spinner");
  auto eraser = Tool(bar, "Eraser", "cross");
  auto start = kit::Button(bar, {.name = "StartButton", .text = kit::Text::Key("code.start"), .role = kit::Role::Main,
                                 .box = {.minWidthMm = 26, .minHeightMm = kit::Size::MainTapMm}});

  Dock* dock = BuildDock(canvas);

  // The trash bin, bottom right: a drop on it deletes.
  auto* binObject = kit::Panel(canvas, {.name = "Trash", .colour = kit::Palette::Red(), .sprite = "disc", .catchesTaps = true,
                                        .place = {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .offsetMinMm = {-18, 3}, .offsetMaxMm = {-4, 17}}})
                        ->gameObject();
  auto* binBody = kit::Picture(binObject, {.name = "Body", .sprite = "cross", .colour = kit::Palette::OnColour(), .place = Area(0.2f, 0.15f, 0.8f, 0.75f)});
  auto* binLid = kit::Picture(binObject, {.name = "Lid", .sprite = "pill", .colour = kit::Palette::OnColour(), .place = Area(0.15f, 0.78f, 0.85f, 0.9f)});
  auto* bin = binObject->AddComponent<DeleteAreaCode>();
  bin->lid = binLid->gameObject()->ref();
  bin->body = binBody->gameObject()->ref();

  // The failed save's banner and the question for a changed workshop program.
  auto* failed = kit::Panel(canvas, {.name = "SaveFailed", .colour = kit::Palette::Red(), .catchesTaps = true,
                                     .place = {.anchorMin = {0.22f, 1}, .anchorMax = {0.78f, 1}, .offsetMinMm = {0, -kBarMm - 16},
                                               .offsetMaxMm = {0, -kBarMm - 2}}});
  kit::Label(failed->gameObject(), {.name = "Text", .text = kit::Text::Key("code.save.failed"), .colour = kit::Palette::OnColour(),
                                    .wrap = true, .place = {.offsetMinMm = {3, 1}, .offsetMaxMm = {-3, -1}}});
  GameObject* layer = kit::DialogLayer(canvas);
  auto window = kit::Dialog(layer, {.name = "SaveWindow", .title = kit::Text::Key("code.save_title"), .body = kit::Text::Key("code.save_body"),
                                    .button = kit::Text::Key("code.save"), .secondary = kit::Text::Key("code.dont_save")});

  auto* workspace = statesObject->AddComponent<WorkspaceCode>();
  WorkspaceCodeView view{.connectBackground = connect.background->ref<engine::Graphic>(),
                         .loopBackground = loop.background->ref<engine::Graphic>(),
                         .eraserBackground = eraser.background->ref<engine::Graphic>(),
                         .background = background->ref<engine::Graphic>(),
                         .projectName = nameField->ref<engine::InputField>(),
                         .restoreButton = restore.button->gameObject()->ref(),
                         .saveWindow = window.root->ref(),
                         .saveFailed = failed->gameObject()->ref(),
                         .startLabel = start.label ? start.label->ref<engine::Text>() : engine::Ref<engine::Text>{},
                         .startBackground = start.background->ref<engine::Graphic>(),
                         .content = content->ref(),
                         .dock = dock->ref<Dock>(),
                         .hideOnPreview = {bar->ref(), dock->gameObject()->ref(), binObject->ref(), failed->gameObject()->ref(), layer->ref()}};
  for (auto* v : {&connect, &loop, &eraser})
    if (v->icon) (v == &connect ? view.connectIcons : v == &loop ? view.loopIcons : view.eraserIcons).push_back(v->icon->ref<engine::Graphic>());
  workspace->Bind(std::move(view));
  workspace->SetStartButton(start.button);
  workspace->SetStateContent(statesGroup);
  kit::Bind(back.button->onClick, workspace, &WorkspaceCode::Exit);
  kit::Bind(restore.button->onClick, workspace, &WorkspaceCode::RestoreWorkshop);
  kit::Bind(connect.button->onClick, workspace, &WorkspaceCode::ToggleConnectMode);
  kit::Bind(loop.button->onClick, workspace, &WorkspaceCode::ToggleLoopMode);
  kit::Bind(eraser.button->onClick, workspace, &WorkspaceCode::ToggleEraserTool);
  kit::Bind(start.button->onClick, workspace, &WorkspaceCode::ToggleRun);
  kit::Bind(window.button->onClick, workspace, &WorkspaceCode::SaveAndExit);
  if (window.secondary) kit::Bind(window.secondary->onClick, workspace, &WorkspaceCode::JustExit);
}

void Register() {
  CodeLooks::InstallCodeLooks();
  engine::Scene::RegisterScreen(kName, Build);
}

}  // namespace CodeScreen
