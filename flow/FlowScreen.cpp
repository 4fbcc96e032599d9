/*
 * Builds the flow editor's object tree and wires its buttons, and builds the hub's grid of saved
 * programs. BuildFlowScreen puts the session on the canvas first, then makes the drawing area, the
 * top bar, the dock and the save-failed banner, and last the workspace, which is handed references
 * to the parts made before it. The dock has a button and a sideways scrolling row of items for
 * each category; an item carries a template that makes its node when it is dragged out. Sizes are
 * given in millimetres and turned into canvas units by kit::Mm.
 */
#include "flow/FlowScreen.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/FlowDock.h"
#include "flow/FlowDrawerRoom.h"
#include "flow/FlowProjectXml.h"
#include "flow/FlowSettings.h"
#include "flow/FlowSession.h"
#include "flow/FlowWorkspace.h"
#include "handover/Handover.h"
#include "link/ModuleVisible.h"
#include "projects/ProjectPage.h"
#include "projects/StandardCard.h"
#include "ui/drag/DragForwarding.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/drawing/PolygonLine.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Screen.h"
#include "ui/kit/Theme.h"
#include "ui/notifications/SaveFailedBanner.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "ui/workspace/WorkspaceScroller.h"

namespace flow {
namespace {

using engine::GameObject;
using kit::Place;

constexpr float kNodeMm = 13;  // an action node's diameter on the screen
constexpr float kItemMm = 13;  // a dock item's
constexpr float kItemNumberMm = 4;  // the item's number, beside its disc
// One tap target with padding on both sides. The top bar, the dock bar and the insets of the
// drawing area all use it, so they stay in step.
constexpr float kBarMm = kit::Size::TapMm + 2 * kit::Size::PadMm;

// Null for an object without a RectTransform. The callers here use the result at once, so pass
// only objects that have one.
engine::RectTransform* Rect(GameObject* o) { return dynamic_cast<engine::RectTransform*>(&o->transform()); }

// The module a dock item needs, for its visibility: its kind's row says which.
std::pair<ModuleType, int> ModuleOf(const FlowDockItem& item) {
  // The item's kind is a plain number that means an ActionKind or a TriggerKind depending on the
  // action flag, so the flag must be looked at before each cast.
  const ModuleType module = item.action ? Info(static_cast<ActionKind>(item.kind)).module : Info(static_cast<TriggerKind>(item.kind)).module;
  // Without a module the index has nothing to select and is set to 0.
  return {module, module == ModuleType::None ? 0 : item.index};
}

// Names both the dock cell and, with " node" added, the object dragged out of it. The index here
// counts from 0, while the number shown on the item counts from 1.
std::string ItemName(const FlowDockItem& item) {
  const std::string_view type = item.action ? Info(static_cast<ActionKind>(item.kind)).type : Info(static_cast<TriggerKind>(item.kind)).type;
  return "Dock " + std::string(type) + " " + std::to_string(item.index);
}

// One dock item: the node's disc at item size with its number at its foot beside it, clear of
// the icon; dragging it up makes the node.
void DockItem(GameObject* row, const FlowDockItem& item) {
  // The cell is 13 + 4 = 17 mm wide and 13 mm high: the disc takes the left 13 mm and the number
  // the last 4 mm.
  GameObject* cell = kit::Node(row, ItemName(item), kit::Fixed(kItemMm + kItemNumberMm, kItemMm));
  // Makes the whole cell answer to touch, the strip beside the disc included.
  auto* touch = cell->AddComponent<EmptyGraphic>();
  touch->raycastTarget = true;
  GameObject* graphic = kit::Node(cell, "Graphic", {}, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}});
  // The graphic is laid out at 100 units and then scaled as a whole to 13 mm, so its inner
  // proportions do not depend on the item size. If 13 mm came to 130 canvas units, the scale would
  // be 1.3.
  Rect(graphic)->SetSizeDelta({100, 100});
  // With the pivot on the left edge the scaling grows to the right only, and the disc stays at the
  // start of its cell.
  Rect(graphic)->SetPivot({0, 0.5f});
  const float scale = kit::Mm(cell, kItemMm) / 100;
  graphic->transform().SetLocalScale({scale, scale, 1});
  if (item.action) {
    const auto kind = static_cast<ActionKind>(item.kind);
    BuildElementGraphic(graphic, kit::KindColour(KindOf(kind)), Info(kind).sprite, item.index, false);
  } else {
    const auto kind = static_cast<TriggerKind>(item.kind);
    BuildElementGraphic(graphic, kit::KindColour(KindOf(kind)), Info(kind).sprite, item.index, false);
  }
  engine::Text* number = kit::Label(cell, {.name = "Number", .text = kit::Text::Plain(std::to_string(item.index + 1)),
                                           .style = kit::TextStyle::Caption, .colour = kit::Palette::Ink(),
                                           .place = {.anchorMin = {1, 0}, .anchorMax = {1, 0.4f}, .offsetMinMm = {-kItemNumberMm, 0}}});
  // Touches on the number fall through to the cell, which holds the drag components.
  number->raycastTarget = false;
  const auto [type, index] = ModuleOf(item);
  // Items that need no module get no visibility component, so no module decides whether they show.
  if (type != ModuleType::None) {
    auto* visible = cell->AddComponent<ModuleVisible>();
    visible->type = type;
    visible->index = index;
  }
  cell->AddComponent<PassDrag>();
  auto* creator = cell->AddComponent<ObjectCreator>();
  // The row scrolls sideways only, which leaves the vertical drag free for making a node.
  creator->verticalDragEvent = true;
  creator->elementIndex = item.index;
  // The item is captured by value: the template runs when a drag starts, long after the loop that
  // built the row has ended.
  creator->templ = [item](GameObject* parent) {
    GameObject* o = kit::Node(parent, ItemName(item) + " node");
    o->AddComponent<FlowDockElement>(item);
    return o;
  };
}

// A sideways scrolling row of items.
GameObject* DockRow(GameObject* area, int category) {
  // Fully transparent, but it catches touches, so a drag that starts between two items still
  // reaches the row.
  auto* viewport = kit::Panel(area, {.name = "Row " + std::to_string(category), .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true});
  // Clips the items that are scrolled out of the row.
  viewport->gameObject()->AddComponent<engine::RectMask>();
  viewport->gameObject()->AddComponent<engine::CanvasGroup>();
  GameObject* content = kit::Node(viewport->gameObject(), "Content");
  auto* rect = Rect(content);
  // Anchored to the left edge over the full height, with the pivot on the left, so the content
  // grows to the right as its width is set below.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({0, 0});
  kit::AddGroup(content, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm,
                          .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
  // Sets the content's width to what its items need; the scroll rect compares that width with the
  // viewport to know how far it may scroll.
  content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = rect->ref<engine::RectTransform>();
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  for (const FlowDockItem& item : DockItems(category)) DockItem(content, item);
  return viewport->gameObject();
}

// Collects the dock's parts in a FlowDockView while they are made, moves the view into the
// FlowDock component and only then binds the category buttons, because their handler is a method
// of that component.
FlowDock* BuildDock(GameObject* canvas) {
  // Movement holds the motors: its button shows the motor, as the motor item does.
  static constexpr const char* kIcons[kDockCategories] = {"kind_sound", "kind_light", "action_motor", "kind_control", "kind_sensors"};
  // The icon, name and kind tables are indexed by the same category number that goes to DockItems
  // and ToggleCategory. Adding or moving a category means changing all three tables and the items
  // together.
  static constexpr const char* kNames[kDockCategories] = {"Sounds", "Lights", "Motion", "Control", "Triggers"};
  GameObject* bar = kit::Node(canvas, "Dock", {}, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .offsetMaxMm = {0, kBarMm}});
  kit::Panel(bar, {.name = "DockBackground", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true});
  static constexpr kit::Kind kKinds[kDockCategories] = {kit::Kind::Sound, kit::Kind::Light, kit::Kind::Motion, kit::Kind::Control, kit::Kind::Sensors};
  FlowDockView view;
  view.selector = kit::Panel(bar, {.name = "Selector", .colour = engine::Color::Clear(), .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}})
                      ->ref<engine::Image>();
  for (kit::Kind k : kKinds) view.colours.push_back(kit::KindColour(k));
  GameObject* buttons = kit::Group(bar, "Categories", {.axis = kit::Axis::Row, .padMm = kit::Size::PadMm, .expandCross = false});
  // Keeps the buttons until the dock exists and their clicks can be bound.
  std::vector<kit::ButtonView> made;
  for (int c = 0; c < kDockCategories; ++c) {
    auto b = kit::Button(buttons, {.name = std::string("Category ") + kNames[c], .icon = kIcons[c], .tintIcon = false,
                                   .box = kit::Fixed(kit::Size::TapMm * 1.4f, kit::Size::TapMm)});
    view.categories.push_back(b.background->ref<engine::Image>());
    made.push_back(b);
  }
  // The rows' area sits on the bar and grows upwards from it when a category opens.
  GameObject* area = kit::Node(canvas, "DockRows", {}, {.anchorMin = {0, 0}, .anchorMax = {1, 0}});
  Rect(area)->SetPivot({0.5f, 0});
  Rect(area)->SetAnchoredPosition({0, kit::Mm(canvas, kBarMm)});
  // The height is one item with padding above and below, as the rows inside have.
  Rect(area)->SetSizeDelta({0, kit::Mm(canvas, kItemMm + 2 * kit::Size::PadMm)});
  area->AddComponent<engine::CanvasGroup>();
  kit::Panel(area, {.name = "RowsBackground", .colour = {1, 1, 1, 0.85f}, .sprite = "", .catchesTaps = true});
  view.rowArea = Rect(area)->ref<engine::RectTransform>();
  for (int c = 0; c < kDockCategories; ++c) view.rows.push_back(DockRow(area, c)->ref());
  // Lies in the same area as the rows, over the middle 40% of its width, and takes no touches
  // itself.
  auto* trash = kit::Panel(area, {.name = "Trash", .colour = kit::Palette::Red(), .sprite = "rounded_panel", .catchesTaps = false,
                                  .place = {.anchorMin = {0.3f, 0.1f}, .anchorMax = {0.7f, 0.9f}}});
  kit::Picture(trash->gameObject(), {.name = "TrashIcon", .sprite = "cross", .colour = kit::Palette::OnColour(),
                                     .place = {.anchorMin = {0.4f, 0.1f}, .anchorMax = {0.6f, 0.9f}}});
  view.trash = trash->gameObject()->ref();
  // The view is moved from here on, so nothing below may read it.
  auto* dock = bar->AddComponent<FlowDock>(std::move(view));
  for (int c = 0; c < kDockCategories; ++c) kit::Bind(made[c].button->onClick, dock, &FlowDock::ToggleCategory, c);
  return dock;
}

}  // namespace

// The order matters: the session comes before whatever looks it up, and the dock and the banner
// before the workspace that refers to them. The button clicks are bound last, since they call the
// workspace.
void BuildFlowScreen() {
  GameObject* canvas = kit::ScreenCanvas({.name = "FlowScreen"});
  canvas->AddComponent<FlowSession>();  // the screen's session first: the workspace and the dock find it
  auto* background = kit::Panel(canvas, {.name = "Background", .colour = kit::Tint::FlowWorkspace, .sprite = ""});

  // The workspace takes the touches on the whole drawing area; the drawing sits scaled at its centre,
  // in a view that two fingers (or the wheel) zoom and one finger on the background moves.
  GameObject* area = kit::Node(canvas, "Workspace", {}, {.offsetMinMm = {0, kBarMm}, .offsetMaxMm = {0, -kBarMm}});
  area->AddComponent<EmptyGraphic>()->raycastTarget = true;
  // A point anchor 60% of the way up rather than in the middle; the dock's rows open over the
  // lower part of the area.
  GameObject* viewNode = kit::Node(area, "View", {}, {.anchorMin = {0.5f, 0.6f}, .anchorMax = {0.5f, 0.6f}});
  // The scaler on the touch area and the scroller on the view are both given this one rect, so
  // zooming and moving act on the same object.
  auto viewRect = Rect(viewNode)->ref<engine::RectTransform>();
  area->AddComponent<workspace::WorkspaceScaler>(viewRect);
  auto* scroller = viewNode->AddComponent<workspace::WorkspaceScroller>(viewRect);
  GameObject* drawing = kit::Node(viewNode, "Drawing", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  // Makes kNodeSize drawing units come out as 13 mm, so positions in a program do not depend on
  // the screen. It is set on the drawing and not on the view, where it would get mixed up with the
  // zoom; the two scales multiply.
  const float scale = kit::Mm(canvas, kNodeMm) / FlowProgram::kNodeSize;
  drawing->transform().SetLocalScale({scale, scale, 1});

  GameObject* bar = kit::Node(canvas, "TopBar", {}, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -kBarMm}});
  kit::AddGroup(bar, {.axis = kit::Axis::Row, .padMm = kit::Size::PadMm, .expandCross = false});
  auto back = kit::Button(bar, {.name = "Back", .text = kit::Text::Key("flow.back"), .role = kit::Role::Secondary});
  auto connect = kit::Button(bar, {.name = "Connect", .icon = "connect", .role = kit::Role::Secondary});
  auto eraser = kit::Button(bar, {.name = "Eraser", .icon = "cross", .role = kit::Role::Secondary});
  // Takes up the free width and so pushes Play and Stop to the right end of the bar.
  kit::Node(bar, "Space", {.flexibleWidth = 1});
  auto play = kit::Button(bar, {.name = "Play", .text = kit::Text::Key("flow.start_run"), .role = kit::Role::Main,
                                .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm}});
  auto stop = kit::Button(bar, {.name = "Stop", .text = kit::Text::Key("flow.stop_run"), .role = kit::Role::Danger,
                                .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm}});

  FlowDock* dock = BuildDock(canvas);
  GameObject* saveFailed = ui::BuildSaveFailedBanner(canvas, {.topInsetMm = kBarMm});
  // The rows' area is looked up by name and used without a check, so "DockRows" here must match
  // the name given in BuildDock, and the dock must be built already. It is listed beside the dock
  // because it hangs on the canvas and is not hidden along with the bar.
  FlowWorkspaceView view{.container = Rect(drawing)->ref<engine::RectTransform>(),
                         .background = background->ref<engine::Image>(),
                         .playButton = play.button->gameObject()->ref(),
                         .stopButton = stop.button->gameObject()->ref(),
                         .connectButton = connect.background->ref<engine::Image>(),
                         .eraserButton = eraser.background->ref<engine::Image>(),
                         .dock = dock->ref<FlowDock>(),
                         .scroller = scroller->ref<workspace::WorkspaceScroller>(),
                         .hideOnPreview = {bar->ref(), dock->gameObject()->ref(), canvas->transform().Find("DockRows")->gameObject()->ref(),
                                           saveFailed->ref()},
                         .saveFailed = saveFailed->ref(),
                         .openSettings = OpenFlowSettings};
  // Goes on the touch area, the object that receives the touches on the drawing.
  auto* workspace = area->AddComponent<FlowWorkspace>(std::move(view));
  area->AddComponent<FlowDrawerRoom>(workspace->ref<FlowWorkspace>(), dock->ref<FlowDock>());
  kit::Bind(back.button->onClick, workspace, &FlowWorkspace::Exit);
  kit::Bind(play.button->onClick, workspace, &FlowWorkspace::Run);
  kit::Bind(stop.button->onClick, workspace, &FlowWorkspace::Stop);
  kit::Bind(connect.button->onClick, workspace, &FlowWorkspace::ToggleTransitionCreator);
  kit::Bind(eraser.button->onClick, workspace, &FlowWorkspace::ToggleEraser);
}

// Uses the same name that the projects page passes as its editor screen, so opening a card there
// leads here.
void RegisterFlowScreen() { engine::Scene::RegisterScreen(kScreenName, BuildFlowScreen); }

void BuildFlowProjectsPage(GameObject* parent) {
  // Starts from the standard card and switches off its share button, plate and texts. The objects
  // stay in the card and in the returned view; they are only inactive.
  Zukiworks::Orrery::CardTemplate card = [](GameObject* cell) {
    Zukiworks::Orrery::CardView v = Zukiworks::Orrery::StandardCard(cell, {.placeholderSprite = "tab_flow"});
    // Sharing a flow program sends nothing anywhere: the card offers none.
    if (auto* share = kit::Ref(v.share, "CardView.share")) share->gameObject()->SetActive(false);
    if (auto* plate = kit::Ref(v.sharePlate, "CardView.sharePlate")) plate->SetActive(false);
    // There can be several share texts, and an entry may be empty.
    for (auto& t : v.shareText)
      if (auto* text = t.Get()) text->gameObject()->SetActive(false);
    return v;
  };
  Zukiworks::Orrery::BuildProjectGrid<FlowProjectXml>(
      parent, {.editorScreen = kScreenName, .slot = &handover::flowProject, .cardTemplate = card, .placeholderSprite = "tab_flow"});
}

}  // namespace flow
