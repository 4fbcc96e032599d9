/*
 * Builds the whole editor screen as one tree under a fresh canvas and registers that builder under
 * the screen's name. The session goes onto the canvas first, then come the workspace with its
 * nested content and states, the bar, the dock, the bin and the dialogs. Once these parts exist,
 * references to them are gathered into one view for WorkspaceCode, and the session is bound to the
 * workspace, the dock and the content. The clicks are connected last, so taps on the bar's buttons
 * end in methods of WorkspaceCode.
 */
#include "statemachine/editor/CodeScreen.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeDock.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/DrawerRoom.h"
#include "statemachine/editor/Erasable.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/StateSpacing.h"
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
#include "ui/notifications/SaveFailedBanner.h"
#include "ui/widgets/MotorSetupPanel.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace CodeScreen {
namespace {

using engine::GameObject;
using kit::Place;

// Anchors are fractions of the parent, from (0, 0) at the bottom left to (1, 1) at the top right.
// Equal corners pin a node to a point: Area(0.5f, 0.5f, 0.5f, 0.5f) is the parent's centre.
Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }

// The 3 mm are the bar group's padding of 1.5 mm, once above and once below, so the start button
// at its least height of MainTapMm just fits. The area below the bar and the failed save's banner
// are inset by the same value and move with it.
constexpr float kBarMm = kit::Size::MainTapMm + 3;  // the top bar
// Everything below the top bar.
Place Below() { return {.offsetMaxMm = {0, -kBarMm}}; }

// `ownColours`: the sprite is drawn in its own colours (the eraser's red cross), which the bar's
// ink would darken to near black.
kit::ButtonView Tool(GameObject* bar, const char* name, const char* icon, bool ownColours = false) {
  // A fixed square: the tools keep their size while the name box alone takes up the bar's spare
  // width.
  return kit::Button(bar, {.name = name, .icon = icon, .role = kit::Role::Quiet, .iconMm = 7, .tintIcon = !ownColours,
                           .box = kit::Fixed(kit::Size::TapMm + 1, kit::Size::TapMm + 1)});
}

}  // namespace

void Build() {
  GameObject* canvas = kit::ScreenCanvas({.name = "CodeScreen"});
  // The screen's session first: every part below finds it from its own object.
  auto* session = canvas->AddComponent<CodeSession>();
  // Has to be set before any tile is made: the makers in CodeTiles read the looks at that moment,
  // and a state made earlier would stay bare.
  session->SetLooks(CodeLooks::TileLooks());
  // The workspace: its background takes every point of the editing area (drops, pans, the eraser's end).
  auto* background = kit::Panel(canvas, {.name = "Workspace", .colour = CodeLooks::DefaultColor(), .sprite = "", .catchesTaps = true,
                                         .place = Below()});
  GameObject* workspaceObject = background->gameObject();
  workspaceObject->SetTag("Pattern");
  // Present from the start but disabled, so it does nothing until it is switched on.
  workspaceObject->AddComponent<EraserSurface>()->SetEnabled(false);
  // The node that panning and zooming act on. The background stays still around it and goes on
  // covering the whole editing area.
  GameObject* content = kit::Node(workspaceObject, "Content", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  content->SetTag("Content");
  workspaceObject->AddComponent<WorkspacePan>()->content = content->ref();
  // Pinch zoom (on a desktop the wheel and the two-finger stand-in) beside the one-finger pan.
  workspaceObject->AddComponent<workspace::WorkspaceScaler>(content->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
  // Lies inside Content, so the states and arrows follow each pan and zoom without being moved
  // themselves.
  GameObject* statesObject = kit::Node(content, "States", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  statesObject->AddComponent<StateContainer>();
  statesObject->AddComponent<StateSpacing>();
  // One group over the whole program, handed to the workspace by SetStateContent once that
  // component exists.
  auto* statesGroup = statesObject->AddComponent<engine::CanvasGroup>();

  // The top bar.
  GameObject* bar = kit::Panel(canvas, {.name = "TopBar", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true,
                                        .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -kBarMm}}})
                        ->gameObject();
  // With expandCross off the children keep their own heights, so the tools are not stretched to
  // that of the taller start button.
  kit::AddGroup(bar, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = 1.5f, .expandCross = false});
  // Wide enough for its word at the body size in either language, however full the bar gets.
  auto back = kit::Button(bar, {.name = "Back", .text = kit::Text::Key("code.back"), .role = kit::Role::Secondary,
                                .box = {.minWidthMm = 22, .minHeightMm = kit::Size::TapMm}});
  auto* nameBox = kit::Panel(bar, {.name = "Name", .colour = kit::Palette::Field(), .catchesTaps = true,
                                   .box = {.heightMm = kit::Size::TapMm, .minWidthMm = 25, .flexibleWidth = 1}});
  kit::AddGroup(nameBox->gameObject(), {.axis = kit::Axis::Row, .padMm = 1.5f, .expandCross = false});
  auto* nameText = kit::Label(nameBox->gameObject(), {.name = "Text", .align = engine::TextAnchor::MiddleLeft, .ellipsis = false,
                                                     .box = {.heightMm = kit::Size::TapMm - 3, .flexibleWidth = 1}});
  // The field sits on the box, which catches the taps, and writes into the label inside it. A tap
  // beside a short name therefore still reaches the field.
  auto* nameField = nameBox->gameObject()->AddComponent<engine::InputField>();
  nameField->textComponent = nameText->ref<engine::Text>();
  nameField->characterLimit = 40;
  auto restore = kit::Button(bar, {.name = "Restore", .text = kit::Text::Key("code.restore"), .role = kit::Role::Secondary});
  auto connect = Tool(bar, "Connect", "connect");
  auto loop = Tool(bar, "Loop", "spinner");
  auto eraser = Tool(bar, "Eraser", "cross", true);
  auto start = kit::Button(bar, {.name = "StartButton", .text = kit::Text::Key("code.start"), .role = kit::Role::Main,
                                 .box = {.minWidthMm = 26, .minHeightMm = kit::Size::MainTapMm}});

  // Made after the workspace under the same canvas, so the dock lies in front of it: later
  // siblings are drawn and hit over earlier ones.
  Dock* dock = CodeDock::Build(kit::Node(canvas, "DockArea", {}, Below()));
  // The drawer slides out inside its clip: the clip is what it covers once open.
  if (const engine::RectTransform* panel = dock->view().dock.Get(); panel && panel->gameObject()->parent())
    workspaceObject->AddComponent<DrawerRoom>(dock->ref<Dock>(), panel->gameObject()->parent()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                                              content->ref());

  // The trash bin, bottom right: a drop on it deletes.
  auto* binObject = kit::Panel(canvas, {.name = "Trash", .colour = kit::Palette::Red(), .sprite = "disc", .catchesTaps = true,
                                        .place = {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .offsetMinMm = {-18, 3}, .offsetMaxMm = {-4, 17}}})
                        ->gameObject();
  // Body and lid are placed as fractions of the disc, which is 14 mm on each side (from -18 to -4
  // and from 3 to 17). The body is thus 0.6 * 14 = 8.4 mm wide and high, and the lid starts 0.03 *
  // 14 = 0.42 mm above it.
  auto* binBody = kit::Picture(binObject, {.name = "Body", .sprite = "cross", .colour = kit::Palette::OnColour(), .place = Area(0.2f, 0.15f, 0.8f, 0.75f)});
  auto* binLid = kit::Picture(binObject, {.name = "Lid", .sprite = "pill", .colour = kit::Palette::OnColour(), .place = Area(0.15f, 0.78f, 0.85f, 0.9f)});
  auto* bin = binObject->AddComponent<DeleteAreaCode>();
  // Lid and body are passed on as separate objects, so the bin can treat each by itself.
  bin->lid = binLid->gameObject()->ref();
  bin->body = binBody->gameObject()->ref();

  // The failed save's banner and the question for a changed workshop program.
  GameObject* failed = ui::BuildSaveFailedBanner(canvas, {.topInsetMm = kBarMm});
  // Both the save question and the motor set-up window hang under this layer, so the single entry
  // for it in hideOnPreview covers the two.
  GameObject* layer = kit::DialogLayer(canvas);
  auto window = kit::Dialog(layer, {.name = "SaveWindow", .title = kit::Text::Key("code.save_title"), .body = kit::Text::Key("code.save_body"),
                                    .button = kit::Text::Key("code.save"), .secondary = kit::Text::Key("code.dont_save")});
  // The drive and line-tracker panels open it; drives, loading and saving use its wiring.
  MotorSetupWindow* motorSetup = BuildMotorSetupWindow(layer);

  // Sits on the same object as the StateContainer, and is added only now because its view refers
  // to parts made above.
  auto* workspace = statesObject->AddComponent<WorkspaceCode>();
  // hideOnPreview lists the controls that must not show in a program's picture. The workspace is
  // left out on purpose: CodePreview measures its background and draws the program on it.
  WorkspaceCodeView view{.connectBackground = connect.background->ref<engine::Graphic>(),
                         .loopBackground = loop.background->ref<engine::Graphic>(),
                         .eraserBackground = eraser.background->ref<engine::Graphic>(),
                         .background = background->ref<engine::Graphic>(),
                         .projectName = nameField->ref<engine::InputField>(),
                         .restoreButton = restore.button->gameObject()->ref(),
                         .saveWindow = window.root->ref(),
                         .saveFailed = failed->ref(),
                         .startLabel = start.label ? start.label->ref<engine::Text>() : engine::Ref<engine::Text>{},
                         .startBackground = start.background->ref<engine::Graphic>(),
                         .content = content->ref(),
                         .dock = dock->ref<Dock>(),
                         .motorSetup = motorSetup->ref<MotorSetupWindow>(),
                         .hideOnPreview = {bar->ref(), dock->gameObject()->ref(), binObject->ref(), failed->ref(), layer->ref()}};
  // Sorts each tool's icon into its own list by comparing addresses; a tool without an icon adds
  // nothing. The eraser is the fall-through case, so a further tool in this loop needs a branch of
  // its own or its icon lands in eraserIcons.
  for (auto* v : {&connect, &loop, &eraser})
    if (v->icon) (v == &connect ? view.connectIcons : v == &loop ? view.loopIcons : view.eraserIcons).push_back(v->icon->ref<engine::Graphic>());
  // The view is moved from here and must not be read afterwards.
  workspace->Bind(std::move(view));
  session->Bind(workspace->ref<WorkspaceCode>(), workspace->states());
  session->BindDock(dock->ref<Dock>());
  // Called without a container, which keeps the states bound two calls earlier.
  session->BindContent(content);
  // The view carries only the start button's label and background, so the button itself is handed
  // over here.
  workspace->SetStartButton(start.button);
  workspace->SetStateContent(statesGroup);
  kit::Bind(back.button->onClick, workspace, &WorkspaceCode::Exit);
  kit::Bind(restore.button->onClick, workspace, &WorkspaceCode::RestoreWorkshop);
  kit::Bind(connect.button->onClick, workspace, &WorkspaceCode::ToggleConnectMode);
  kit::Bind(loop.button->onClick, workspace, &WorkspaceCode::ToggleLoopMode);
  kit::Bind(eraser.button->onClick, workspace, &WorkspaceCode::ToggleEraserTool);
  kit::Bind(start.button->onClick, workspace, &WorkspaceCode::ToggleRun);
  kit::Bind(window.button->onClick, workspace, &WorkspaceCode::SaveAndExit);
  // The dialog's second button is optional in its view, hence the check before it is bound.
  if (window.secondary) kit::Bind(window.secondary->onClick, workspace, &WorkspaceCode::JustExit);
}

void Register() {
  // Passes the function itself, so registering builds nothing yet.
  engine::Scene::RegisterScreen(kName, Build);
}

}  // namespace CodeScreen
