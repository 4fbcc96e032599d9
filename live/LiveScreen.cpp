#include "live/LiveScreen.h"

#include "projects/ProjectPage.h"
#include "projects/StandardCard.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "handover/Handover.h"
#include "live/ControlKinds.h"
#include "ui/drag/DeleteArea.h"
#include "live/GridArrows.h"
#include "live/GridZoom.h"
#include "live/LiveSession.h"
#include "live/GroupsScroll.h"
#include "live/WiringPanel.h"
#include "live/MenuEntries.h"
#include "live/Onboarding.h"
#include "live/OnboardingScreen.h"
#include "live/ProjectLiveXml.h"
#include "live/RemotePlugin.h"
#include "live/WorkspaceLive.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"
#include "ui/notifications/SaveFailedBanner.h"

namespace live {
namespace {

using engine::GameObject;
using kit::Place;

Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }

constexpr float kMenuMm = 46;   // the menu's width
constexpr float kArrowMm = 4;   // the strips at its ends that show there is more

// One menu entry: the kind's colour, picture, caption and module number; a kind with a picture
// per index shows that picture in place of the number.
ComponentCreator* Entry(GameObject* list, const MenuEntry& entry, const ComponentCreatorDef& base) {
  const ControlKind* kind = ControlKinds::Find(entry.kind);
  const bool ownPicture = !kind->indexIcons.empty();
  const std::string number = kind->indices > 1 ? std::to_string(entry.index + 1) : "";
  GameObject* row = kit::Group(list, "Entry " + std::string(entry.kind) + " " + number,
                               {.axis = kit::Axis::Row, .padMm = 1, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                               {.minHeightMm = kit::Size::TapMm + 2, .flexibleWidth = 1});
  auto* background = row->AddComponent<engine::Image>();
  background->SetSprite(engine::SpritePtr{});
  background->SetColor(kit::KindColour(kind->colour));
  kit::Picture(row, {.name = "Icon", .sprite = ControlKinds::Icon(*kind, entry.index), .colour = kit::Palette::OnColour(),
                     .box = kit::Fixed(kit::Size::IconMm, kit::Size::IconMm)});
  kit::Label(row, {.name = "Caption", .text = kit::Text::Key(std::string(kind->textKey)), .colour = kit::Palette::OnColour(),
                   .align = engine::TextAnchor::MiddleLeft, .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  if (!number.empty() && !ownPicture)
    kit::Label(row, {.name = "Number", .text = kit::Text::Plain(number), .style = kit::TextStyle::Value, .colour = kit::Palette::OnColour(),
                     .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  ComponentCreatorDef def = base;
  def.entry = entry;
  return row->AddComponent<ComponentCreator>(std::move(def));
}

}  // namespace

void BuildLiveScreen() {
  GameObject* canvas = kit::ScreenCanvas({.name = "LiveScreen"});
  canvas->AddComponent<LiveSession>();  // the screen's session: its controls reach the screen through it
  canvas->AddComponent<RemotePlugin>();
  kit::Panel(canvas, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
  // The bar is as high as its main button and a millimetre on each side, so every button sits in
  // it centred and the workspace keeps the rest of a low phone screen.
  constexpr float kBarMm = kit::Size::MainTapMm + 2;
  GameObject* bar = kit::Node(canvas, "TopBar", {}, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {kit::Size::PadMm, -kBarMm},
                                                     .offsetMaxMm = {-kit::Size::PadMm, 0}});
  kit::AddGroup(bar, {.axis = kit::Axis::Row, .padMm = 1, .align = engine::TextAnchor::MiddleCenter, .expandCross = false});
  auto back = kit::Button(bar, {.name = "Back", .text = kit::Text::Key("live.back"), .role = kit::Role::Secondary});
  // The connection state; a tap opens the robot's connection screen.
  auto connection = kit::Button(bar, {.name = "Connection", .text = kit::Text::Key("live.disconnected"), .icon = "connect",
                                      .role = kit::Role::Quiet, .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm,
                                                                        .flexibleWidth = 1}});
  auto play = kit::Button(bar, {.name = "Play", .text = kit::Text::Key("live.play"), .role = kit::Role::Main,
                                .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm}});

  // Below the bar the grid takes the whole width; the menu slides in over its left side while the
  // grid shrinks about its right edge to stay beside it. Dropping a control on the menu deletes it.
  GameObject* area = kit::Node(canvas, "Workspace", {}, {.offsetMaxMm = {0, -kBarMm}});
  GameObject* slide = kit::Node(area, "Slide");
  slide->rectTransform<engine::RectTransform>()->SetPivot({1, 0.5f});
  GameObject* zoom = kit::Node(slide, "Zoom");
  auto* gridZoom = zoom->AddComponent<GridZoom>();
  // The view shows no part of a control scrolled past its edge, where the arrows lie.
  auto* clip = zoom->AddComponent<engine::RectMask>();
  // A layout made on a larger screen may hold more controls than these cells: the grid then grows
  // past the screen's edge and scrolls, dragged by its empty cells (and, playing, by any control's
  // face that is no slider or button).
  auto* scroll = zoom->AddComponent<engine::ScrollRect>();
  GameObject* gridObject = kit::Node(zoom, "Grid", {}, Area(0, 0, 1, 1));
  scroll->content = gridObject->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  kit::Panel(gridObject, {.name = "Cells", .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true});
  GameObject* highlightObject = kit::Node(gridObject, "Highlight", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  auto* highlight = highlightObject->AddComponent<engine::Image>();
  highlight->SetSprite(engine::SpritePtr{});
  highlight->raycastTarget = false;
  auto* grid = gridObject->AddComponent<Grid>(GridView{.highlight = highlight->ref<engine::Image>(),
                                                       .playButton = play.button->gameObject()->ref(),
                                                       .scroll = scroll->ref<engine::ScrollRect>(),
                                                       .clip = clip->ref<engine::RectMask>()});
  // A grid covered with controls cannot be dragged in edit mode (a drag moves the control under
  // the finger), so arrows at the view's edges scroll it by a tap, in either mode.
  // Each in the middle of the band the view keeps clear at an edge it scrolls past.
  constexpr float kArrowRoomMm = 2 * kit::Size::GapMm + kit::Size::TapMm;
  GridArrowsView arrows{.scroll = scroll->ref<engine::ScrollRect>(), .zoom = gridZoom->ref<GridZoom>(), .roomMm = kArrowRoomMm};
  engine::Button* arrowButtons[4] = {};
  struct ArrowPlace { const char* name; engine::Vector2 anchor; float turn; };
  constexpr ArrowPlace kArrows[] = {{"MoreLeft", {0, 0.5f}, 0}, {"MoreRight", {1, 0.5f}, 180}, {"MoreDown", {0.5f, 0}, 90}, {"MoreUp", {0.5f, 1}, -90}};
  for (std::size_t i = 0; i < std::size(kArrows); ++i) {
    const ArrowPlace& a = kArrows[i];
    const engine::Vector2 inward{a.anchor.x == 0 ? 1.0f : a.anchor.x == 1 ? -1.0f : 0, a.anchor.y == 0 ? 1.0f : a.anchor.y == 1 ? -1.0f : 0};
    const engine::Vector2 centre = inward * (kit::Size::GapMm + kit::Size::TapMm / 2);
    const float half = kit::Size::TapMm / 2;
    auto arrow = kit::Button(slide, {.name = a.name, .icon = "arrow_left", .role = kit::Role::Secondary, .iconMm = 6,
                                     .box = {.ignoreLayout = true},
                                     .place = {.anchorMin = a.anchor, .anchorMax = a.anchor, .offsetMinMm = centre - engine::Vector2{half, half},
                                               .offsetMaxMm = centre + engine::Vector2{half, half}}});
    if (arrow.icon) arrow.icon->transform().SetLocalEulerZ(a.turn);
    arrows.arrows[i] = arrow.button->gameObject()->ref();
    arrowButtons[i] = arrow.button;
  }
  auto* gridArrows = slide->AddComponent<GridArrows>(std::move(arrows));
  for (std::size_t i = 0; i < std::size(kArrows); ++i)
    kit::Bind(arrowButtons[i]->onClick, gridArrows, &GridArrows::Step, static_cast<GridArrows::Side>(i));

  GameObject* menuRoot = kit::Node(area, "MenuPanel", {}, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .offsetMaxMm = {kMenuMm, 0}});
  menuRoot->AddComponent<DeleteArea>();
  kit::Panel(menuRoot, {.name = "MenuBackground", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true});
  auto menu = kit::List(menuRoot, {.name = "Menu", .place = {.offsetMinMm = {0, kArrowMm}, .offsetMaxMm = {0, -kArrowMm}}});
  // Arrows at the menu's ends say there is more to scroll to.
  engine::Image* up = kit::Picture(menuRoot, {.name = "MoreAbove", .sprite = "arrow_down", .colour = kit::Palette::InkSoft(),
                                              .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -kArrowMm}}});
  up->transform().SetLocalScale({1, -1, 1});
  engine::Image* down = kit::Picture(menuRoot, {.name = "MoreBelow", .sprite = "arrow_down", .colour = kit::Palette::InkSoft(),
                                                .place = {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .offsetMaxMm = {0, kArrowMm}}});
  menu.scroll->gameObject()->AddComponent<GroupsScroll>(GroupsScrollView{
      .before = up->gameObject()->ref(), .after = down->gameObject()->ref(), .scrollBar = {}, .axis = GroupsScroll::Axis::Vertical});

  engine::Text* noSpace = kit::Label(canvas, {.name = "NoSpace", .text = kit::Text::Key("live.no_space"), .colour = kit::Palette::RedInk(),
                                              .place = Area(0.3f, 0.4f, 1, 0.5f)});
  noSpace->gameObject()->SetActive(false);
  GameObject* saveFailed = ui::BuildSaveFailedBanner(canvas, {.topInsetMm = kBarMm});
  // An empty grid says what to do; the first control made hides it.
  engine::Text* hint = kit::Label(area, {.name = "Hint", .text = kit::Text::Key("live.hint"), .colour = kit::Palette::InkSoft(), .wrap = true,
                                         .place = {.anchorMin = {0, 0.3f}, .anchorMax = {1, 0.7f}, .offsetMinMm = {kMenuMm + 4, 0}, .offsetMaxMm = {-4, 0}}});
  hint->raycastTarget = false;

  GameObject* layer = kit::DialogLayer(canvas);
  const kit::DialogView save = kit::Dialog(layer, {.name = "SaveLayout", .title = kit::Text::Key("live.save.title"),
                                                   .body = kit::Text::Key("live.save.body"), .button = kit::Text::Key("live.save.yes"),
                                                   .secondary = kit::Text::Key("live.save.no")});
  save.root->SetActive(false);

  WorkspaceView view{.grid = grid->ref<Grid>(), .menu = menuRoot->ref(),
                     .workspace = area->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                     .slide = slide->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                     .zoom = zoom->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
                     .saveDialog = save.root->ref(),
                     .hint = hint->gameObject()->ref(),
                     .saveFailed = saveFailed->ref(),
                     .playButton = play.button->ref<engine::Button>(),
                     .playLabel = play.label ? play.label->ref<engine::Text>() : engine::Ref<engine::Text>{},
                     .connection = connection.label->ref<engine::Text>(),
                     .hideOnPreview = {menuRoot->ref(), bar->ref(), noSpace->gameObject()->ref(), saveFailed->ref()}};
  for (engine::Button* arrow : arrowButtons) view.hideOnPreview.push_back(arrow->gameObject()->ref());
  GameObject* content = menu.content->gameObject();
  const ComponentCreatorDef base{.grid = grid->ref<Grid>(), .noSpace = noSpace->gameObject()->ref(),
                                 .onCreated = [b = play.button->ref<engine::Button>(), h = hint->gameObject()->ref()] {
                                   if (engine::Button* p = b.Get()) p->SetInteractable(true);
                                   if (engine::GameObject* o = h.Get()) o->SetActive(false);
                                 }};
  for (const MenuEntry& entry : MenuEntries::All()) view.entries.push_back(Entry(content, entry, base)->ref<ComponentCreator>());
  const engine::Ref<Grid> gridRef = grid->ref<Grid>();
  const WiringPanelView wiring = BuildWiringPanel(layer, [gridRef] {
    if (Grid* g = gridRef.Get()) g->projectChanged = true;  // the wiring is saved with the layout
  });
  view.wiring = wiring.panel->ref<JoystickSettings>();
  view.wiringDialog = wiring.root->ref();
  auto* workspace = canvas->AddComponent<WorkspaceLive>(std::move(view));
  kit::Bind(play.button->onClick, workspace, &WorkspaceLive::TogglePlay);
  kit::Bind(back.button->onClick, workspace, &WorkspaceLive::Exit);
  kit::Bind(connection.button->onClick, workspace, &WorkspaceLive::ConnectionScreen);
  kit::Bind(save.button->onClick, workspace, &WorkspaceLive::SaveAndExit);
  kit::Bind(save.secondary->onClick, workspace, &WorkspaceLive::JustExit);
}

void RegisterLiveScreen() {
  engine::Scene::RegisterScreen(kScreenName, BuildLiveScreen);
  engine::Scene::RegisterScreen(Onboarding::kScreenName, BuildOnboardingScreen);
}

void BuildLiveProjectsPage(GameObject* parent, const CardLiveMaker& makeCard) {
  Zukiworks::Orrery::BuildProjectGrid<ProjectLiveXml>(
      parent, {.editorScreen = kScreenName,
               .slot = &handover::liveProject,
               .cardTemplate = [makeCard](GameObject* cell) {
                 Zukiworks::Orrery::CardView view = Zukiworks::Orrery::StandardCard(cell, {.placeholderSprite = "tab_live"});
                 // The day it was last saved, below its picture.
                 engine::Text* date = kit::Label(view.root.Get(), {.name = "Date", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                                                                   .box = {.heightMm = 4, .minHeightMm = 4, .flexibleWidth = 1}});
                 date->gameObject()->SetSiblingIndex(1);
                 view.date = date->ref<engine::Text>();
                 Zukiworks::Orrery::AddCardCross(view, [&makeCard](GameObject* card, engine::Ref<engine::RectTransform> cross) {
                   return static_cast<Zukiworks::Orrery::CardCross*>(makeCard(card, std::move(cross)));
                 });
                 return view;
               }});
  // The introduction, in the page's lower right corner over the grid's free end.
  auto help = kit::Button(parent, {.name = "Help", .text = kit::Text::Key("live.help"), .icon = "tab_live", .role = kit::Role::Secondary,
                                   .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .ignoreLayout = true},
                                   .place = {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .offsetMinMm = {-(36 + kit::Size::MarginMm), kit::Size::MarginMm},
                                             .offsetMaxMm = {-kit::Size::MarginMm, kit::Size::MarginMm + kit::Size::TapMm}}});
  help.button->onClick.AddListener([] { engine::Scene::LoadScreen(Onboarding::kScreenName); });
}

}  // namespace live
