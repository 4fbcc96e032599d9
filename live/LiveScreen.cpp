#include "live/LiveScreen.h"

#include "projects/ProjectPage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "handover/Handover.h"
#include "live/ControlKinds.h"
#include "live/DeleteArea.h"
#include "live/MenuEntries.h"
#include "live/ProjectLiveXml.h"
#include "live/RemotePlugin.h"
#include "live/WorkspaceLive.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace live {
namespace {

using engine::GameObject;
using kit::Place;

Place Area(float x0, float y0, float x1, float y1) { return {.anchorMin = {x0, y0}, .anchorMax = {x1, y1}}; }

// One menu entry: the kind's colour, picture, caption and module number.
ComponentCreator* Entry(GameObject* list, const MenuEntry& entry, const ComponentCreatorDef& base) {
  const ControlKind* kind = ControlKinds::Find(entry.kind);
  const std::string number = kind->indices > 1 ? std::to_string(entry.index + 1) : "";
  GameObject* row = kit::Group(list, "Entry " + std::string(entry.kind) + " " + number,
                               {.axis = kit::Axis::Row, .padMm = 1, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                               {.minHeightMm = kit::Size::TapMm + 2, .flexibleWidth = 1});
  auto* background = row->AddComponent<engine::Image>();
  background->SetSprite(engine::SpritePtr{});
  background->SetColor(kit::KindColour(kind->colour));
  kit::Picture(row, {.sprite = std::string(kind->sprite), .colour = kit::Palette::OnColour(), .box = kit::Fixed(kit::Size::IconMm, kit::Size::IconMm)});
  kit::Label(row, {.name = "Caption", .text = kit::Text::Key(std::string(kind->textKey)), .colour = kit::Palette::OnColour(),
                   .align = engine::TextAnchor::MiddleLeft, .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  if (!number.empty())
    kit::Label(row, {.name = "Number", .text = kit::Text::Plain(number), .style = kit::TextStyle::Value, .colour = kit::Palette::OnColour(),
                     .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  ComponentCreatorDef def = base;
  def.entry = entry;
  return row->AddComponent<ComponentCreator>(std::move(def));
}

}  // namespace

void BuildLiveScreen() {
  GameObject* canvas = kit::ScreenCanvas({.name = "LiveScreen"});
  canvas->AddComponent<RemotePlugin>();
  kit::Panel(canvas, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
  GameObject* bar = kit::Node(canvas, "TopBar", {}, Area(0, 0.86f, 1, 1));
  kit::AddGroup(bar, {.axis = kit::Axis::Row, .padMm = kit::Size::PadMm, .expandCross = false});
  auto back = kit::Button(bar, {.name = "Back", .text = kit::Text::Key("live.back"), .role = kit::Role::Secondary});
  engine::Text* connection = kit::Label(bar, {.name = "Connection", .text = kit::Text::Key("live.disconnected"),
                                              .colour = kit::Palette::InkSoft(), .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto play = kit::Button(bar, {.name = "Play", .text = kit::Text::Key("live.play"), .role = kit::Role::Main,
                                .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm}});

  // The menu on the left (dropping a control on it deletes the control), the grid on the right.
  auto menu = kit::List(canvas, {.name = "Menu", .place = Area(0, 0, 0.3f, 0.86f)});
  GameObject* menuObject = menu.scroll->gameObject();
  menuObject->AddComponent<DeleteArea>();
  kit::Panel(menuObject, {.name = "MenuBackground", .colour = kit::Palette::Card(), .sprite = ""})->gameObject()->transform().SetSiblingIndex(0);
  GameObject* area = kit::Node(canvas, "GridArea", {}, Area(0.3f, 0, 1, 0.86f));
  GameObject* gridObject = kit::Node(area, "Grid", {}, Area(0, 0, 1, 1));
  GameObject* highlightObject = kit::Node(gridObject, "Highlight", {}, Area(0.5f, 0.5f, 0.5f, 0.5f));
  auto* highlight = highlightObject->AddComponent<engine::Image>();
  highlight->SetSprite(engine::SpritePtr{});
  highlight->raycastTarget = false;
  auto* grid = gridObject->AddComponent<Grid>(GridView{.highlight = highlight->ref<engine::Image>(), .playButton = play.button->gameObject()->ref()});
  engine::Text* noSpace = kit::Label(canvas, {.name = "NoSpace", .text = kit::Text::Key("live.no_space"), .colour = kit::Palette::Red(),
                                              .place = Area(0.3f, 0.4f, 1, 0.5f)});
  noSpace->gameObject()->SetActive(false);

  WorkspaceView view{.grid = grid->ref<Grid>(), .menu = menuObject->ref(), .playButton = play.button->ref<engine::Button>(),
                     .playLabel = play.label ? play.label->ref<engine::Text>() : engine::Ref<engine::Text>{},
                     .connection = connection->ref<engine::Text>(),
                     .hideOnPreview = {menuObject->ref(), bar->ref(), noSpace->gameObject()->ref()}};
  GameObject* content = menu.content->gameObject();
  const ComponentCreatorDef base{.grid = grid->ref<Grid>(), .noSpace = noSpace->gameObject()->ref(),
                                 .onCreated = [b = play.button->ref<engine::Button>()] {
                                   if (engine::Button* p = b.Get()) p->SetInteractable(true);
                                 }};
  for (const MenuEntry& entry : MenuEntries::All()) view.entries.push_back(Entry(content, entry, base)->ref<ComponentCreator>());
  auto* workspace = canvas->AddComponent<WorkspaceLive>(std::move(view));
  kit::Bind(play.button->onClick, workspace, &WorkspaceLive::TogglePlay);
  kit::Bind(back.button->onClick, workspace, &WorkspaceLive::Exit);
}

void RegisterLiveScreen() { engine::Scene::RegisterScreen(kScreenName, BuildLiveScreen); }

void BuildLiveProjectsPage(GameObject* parent) {
  Zukiworks::Orrery::BuildProjectGrid<ProjectLiveXml>(
      parent, {.editorScreen = kScreenName, .slot = &handover::liveProject, .placeholderSprite = "tab_live"});
}

}  // namespace live
