#include "statemachine/editor/CodeDock.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "statemachine/editor/ActionGroup.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ElementContainer.h"
#include "statemachine/editor/TriggerTile.h"
#include "statemachine/elements/Catalogue.h"
#include "ui/drag/ElementRemover.h"
#include "ui/drag/LongPressEventTrigger.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/drawing/StyleComponents.h"
#include "ui/kit/Bind.h"
#include "link/ZukiInterface.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/FitText.h"
#include "ui/localization/Vocabulary.h"
#include "ui/layout/DeviceScaler.h"

namespace CodeDock {
namespace {

using engine::GameObject;

// What a category's group lists after its plain items.
enum class Listed { Kinds, Sounds, InfraredCodes };

struct CategoryDef {
  const char* key;     // vocabulary key of the category's name
  const char* sprite;  // its button's picture
  kit::Kind colour;
  bool triggers;
  DockGroup group;  // its plain items: the catalogue's kinds of this group, in catalogue order
  Listed listed = Listed::Kinds;
};

const std::vector<CategoryDef>& Categories() {
  static const std::vector<CategoryDef> all = {
      // "sound" and "usersound" items come from the robot's lists.
      {"code.dock.sounds", "kind_sound", kit::Kind::Sound, false, DockGroup::None, Listed::Sounds},
      {"code.dock.lights", "kind_light", kit::Kind::Light, false, DockGroup::Lights},
      {"code.dock.movement", "dock_movement", kit::Kind::Motion, false, DockGroup::Movement},
      {"code.dock.specials", "kind_control", kit::Kind::Control, false, DockGroup::Specials},
      {"code.dock.sensors", "kind_sensors", kit::Kind::Sensors, true, DockGroup::Sensors},
      // The "irsignal" items come from the robot's recorded codes.
      {"code.dock.motion_sensors", "module_accelerometer", kit::Kind::Sensors, true, DockGroup::MotionSensors, Listed::InfraredCodes},
      {"code.dock.time", "kind_time", kit::Kind::Time, true, DockGroup::Time},
  };
  return all;
}

constexpr float kDockPanelMm = 55;  // the sliding panel's width: three items and their gaps
constexpr float kItemMm = 16;       // an item's width: its name in two lines of the drawer's size
constexpr float kDiscMm = 9.5f;
constexpr float kLabelMm = 6.8f;    // two lines of the dock's captions
constexpr float kItemHeightMm = kDiscMm + 0.5f + kLabelMm;
constexpr int kPerRow = 3;
// The highest number a numbered item's name may carry (sounds 1 to 13, recorded slots below it).
constexpr int kWidestNumber = 99;

// The names of one drawer's items: one size for all of them, the largest at which every one fits
// its box in either language, so that names neither vary nor get cut within a drawer.
struct Drawer {
  std::vector<std::string> texts;                // every name the drawer may show, in both languages
  std::vector<engine::Ref<kit::FitText>> labels;
  int size = 0;                                  // 0 until the drawer is measured

  void Note(const std::string& key, bool numbered) {
    const auto& tables = Zukiworks::Localization::Vocabulary::Instance().tables();
    for (auto language : {Zukiworks::Localization::Language::English, Zukiworks::Localization::Language::German})
      texts.push_back(tables.Lookup(key, language) + (numbered ? " " + std::to_string(kWidestNumber) : std::string()));
  }
  void Add(engine::Text* label) {
    auto* fit = label->gameObject()->GetComponent<kit::FitText>();
    if (!fit) return;
    labels.push_back(fit->ref<kit::FitText>());
    if (size > 0) fit->SetLargestSize(size);
  }
  // Measures the names in their box and gives every label the size found.
  void Measure(engine::Text* sample, engine::GameObject* unit) {
    auto* fit = sample ? sample->gameObject()->GetComponent<kit::FitText>() : nullptr;
    if (!fit) return;
    const engine::Vector2 box{kit::Mm(unit, kItemMm), kit::Mm(unit, kLabelMm)};
    int fitting = fit->def().largestSize;
    for (const std::string& text : texts) {
      auto s = kit::FitText::FittingSize(text, sample->settings(), box, fit->def().smallestSize, fitting);
      fitting = s ? *s : fit->def().smallestSize;
    }
    size = fitting;
    for (auto& label : labels)
      if (auto* l = kit::Ref(label, "Drawer.labels")) l->SetLargestSize(size);
  }
};
using DrawerPtr = std::shared_ptr<Drawer>;

std::string ItemName(const KindEntry& entry, bool trigger) {
  return "Dock " + std::string(trigger ? "trigger " : "action ") + std::string(entry.key);
}

// One dock item: the kind's disc and name; dragging it out makes a tile of the kind. A numbered
// item (an entry of a robot's list) carries a badge whose number its ObjectStyle writes, and its
// name counts too ("Sound 3").
GameObject* DockItem(GameObject* parent, const KindEntry& entry, bool trigger, bool numbered, Drawer& drawer) {
  GameObject* item = kit::Group(parent, ItemName(entry, trigger), {.spacingMm = 0.5f, .align = engine::TextAnchor::UpperCenter, .expandCross = false},
                                kit::Fixed(kItemMm, kItemHeightMm));
  kit::Panel(item, {.name = "Hit", .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true, .box = {.ignoreLayout = true}});
  auto* disc = kit::Picture(item, {.name = "Disc", .sprite = trigger ? "pill" : "disc",
                                   .colour = trigger ? TriggerTile::RestColour() : kit::KindColour(entry.kind), .preserveAspect = !trigger,
                                   .box = kit::Fixed(trigger ? 13.0f : kDiscMm, kDiscMm)});
  kit::Picture(disc->gameObject(), {.name = "Icon", .sprite = std::string(entry.sprite), .colour = kit::Palette::OnColour(),
                                    .place = {.anchorMin = {0.2f, 0.1f}, .anchorMax = {0.8f, 0.9f}}});
  auto* name = kit::Label(item, {.name = "Name", .text = numbered ? kit::Text{} : kit::Text::Key(std::string(entry.textKey)),
                                 .style = kit::TextStyle::Caption, .align = engine::TextAnchor::UpperCenter, .wrap = true,
                                 .box = kit::Fixed(kItemMm, kLabelMm)});
  drawer.Add(name);
  if (numbered) {  // the number on a badge at the disc's upper right, and in the name
    auto* badge = kit::Picture(item, {.name = "Badge", .sprite = "disc", .colour = kit::Palette::Navy(),
                                      .box = {.ignoreLayout = true}, .place = {.anchorMin = {0.68f, 0.72f}, .anchorMax = {1, 1}}});
    auto* index = kit::Label(badge->gameObject(), {.name = "Index", .style = kit::TextStyle::Caption, .colour = kit::Palette::OnColour(), .bold = true});
    auto* style = item->AddComponent<ObjectStyle>();
    style->number = index->ref<engine::Text>();
    style->label = name->ref<engine::Text>();
    style->name = Zukiworks::Localization::Vocabulary::Instance().Item(std::string(entry.textKey));
  }
  auto* creator = item->AddComponent<ObjectCreator>();
  // The catalogue's rows live as long as the process, so the template may keep the row.
  creator->templ = [row = &entry, trigger](GameObject* parent) {
    return trigger ? CodeLooks::TriggerTile(*row, parent) : CodeLooks::ActionTile(*row, parent);
  };
  creator->moduleType = entry.module;
  return item;
}

// A numbered item the child may remove: a long press shows its list's crosses, its cross removes it
// and tells the container (which tells the robot).
GameObject* RemovableItem(GameObject* parent, const KindEntry& entry, bool trigger, int preinstalled, Drawer& drawer) {
  GameObject* item = DockItem(parent, entry, trigger, true, drawer);
  auto cross = kit::Button(item, {.name = "Cross", .icon = "cross", .role = kit::Role::Danger, .iconMm = 5,
                                  .box = {.ignoreLayout = true},
                                  .place = {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .offsetMinMm = {-0.5f, -kit::Size::TapMm + 0.5f},
                                            .offsetMaxMm = {kit::Size::TapMm - 0.5f, 0.5f}}});
  auto* remover = item->AddComponent<ElementRemover>();
  remover->element = item->ref();
  remover->cross = cross.button->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  remover->preinstalledNumber = preinstalled;
  cross.button->onClick.AddListener([r = remover->ref<ElementRemover>()] {
    ElementRemover* self = r.Get();
    if (!self || !self->creator()) return;
    if (auto* container = self->gameObject()->GetComponentInParent<ElementContainer>(true)) container->ElementRemoved(*self->creator());
    self->RemoveElement();
  });
  auto* press = item->AddComponent<LongPressEventTrigger>();
  press->durationThreshold = kLongPressSeconds;
  remover->gesture = press->onLongPress.Subscribe([r = remover->ref<ElementRemover>()] {
    if (ElementRemover* self = r.Get(); self && !self->preinstalled()) self->ShowCrosses(true);
  });
  return item;
}

// A grid of items, kPerRow to a row, that grows with them.
GameObject* ItemGrid(GameObject* column, const std::string& name) {
  GameObject* grid = kit::Node(column, name);
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  layout->SetConstraintCount(kPerRow);
  layout->SetCellSize({kit::Mm(grid, kItemMm), kit::Mm(grid, kItemHeightMm)});
  layout->SetSpacing({kit::Mm(grid, 1.5f), kit::Mm(grid, 1)});
  return grid;
}

// An ElementContainer of type C on a new grid: its items are numbered removable items of `entry`.
template <class C>
C* ListOf(GameObject* column, const std::string& name, const KindEntry& entry, bool trigger, int preinstalled, const DrawerPtr& drawer) {
  GameObject* grid = ItemGrid(column, name);
  drawer->Note(std::string(entry.textKey), true);
  return grid->AddComponent<C>(ElementContainerDef{
      .item = [&entry, trigger, preinstalled, drawer](GameObject* parent) { return RemovableItem(parent, entry, trigger, preinstalled, *drawer); },
      .elementName = ItemName(entry, trigger)});
}

// A group of items that folds away under its title: collapsed only the title shows, a tap on it
// opens the items (closing any other open group of the dock) and a second tap folds them again.
// Returns where the items go.
GameObject* FoldedGroup(GameObject* column, const std::string& name, const kit::Text& title) {
  constexpr float kTitleMm = kit::Size::TapMm;
  constexpr float kWidthMm = kDockPanelMm - 4;
  GameObject* group = kit::Node(column, name + "Group", {.widthMm = kWidthMm, .heightMm = kTitleMm, .minWidthMm = kWidthMm, .minHeightMm = kTitleMm});
  group->AddComponent<engine::RectMask>();  // the items show only as far as the group has grown
  // The items, under room for the title; the group grows to their size.
  GameObject* container = kit::Group(group, name + "Items", {.spacingMm = 0, .align = engine::TextAnchor::UpperLeft, .expandCross = false},
                                     {.ignoreLayout = true});
  auto* rect = container->rectTransform<engine::RectTransform>();
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition({0, 0});
  auto* fitter = container->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  container->AddComponent<engine::CanvasGroup>();
  kit::Node(container, "TitleRoom", kit::Fixed(kWidthMm, kTitleMm));
  // The title over the items' top, with the arrow that shows it opens.
  auto head = kit::Button(group, {.name = name + "Title", .text = title, .icon = "arrow_down", .role = kit::Role::Quiet,
                                  .textStyle = kit::TextStyle::Caption, .iconMm = 4,
                                  .box = {.ignoreLayout = true},
                                  .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -kTitleMm}}});
  if (head.label) head.label->SetAlignment(engine::TextAnchor::MiddleLeft);
  auto* folding = group->AddComponent<ActionGroup>();
  folding->icon = head.icon ? head.icon->ref<engine::Graphic>() : engine::Ref<engine::Graphic>{};
  folding->container = rect->ref<engine::RectTransform>();
  kit::Bind(head.button->onClick, folding, &ActionGroup::Toggle);
  container->SetActive(false);
  return container;
}

void Sounds(GameObject* column, const DrawerPtr& drawer) {
  const KindEntry* sound = Catalogue::FindAction("sound");
  const KindEntry* user = Catalogue::FindAction("usersound");
  // The items are there as the screen is built (a challenge hides some of them right after), not
  // only once the container wakes.
  if (sound) ListOf<SoundsContainer>(column, "Sounds", *sound, false, kBuiltInSounds, drawer)->RefreshElements(SoundsContainer::kUntilReported);
  if (!user) return;
  // The recorded slots, then the item whose tile records into a slot chosen in its panel, folded
  // under their title.
  GameObject* items = FoldedGroup(column, "UserSounds", kit::Text::Key("code.dock.user_sounds"));
  auto* slots = ListOf<UserSoundsContainer>(items, "UserSounds", *user, false, 0, drawer);
  drawer->Note(std::string(user->textKey), false);
  GameObject* fresh = DockItem(slots->gameObject(), *user, false, false, *drawer);
  slots->last = fresh->ref();
  slots->ignore.push_back(fresh->GetComponent<ObjectCreator>()->ref<ObjectCreator>());
  slots->RefreshElements({ZukiInterface::userSounds()});
}

void InfraredCodes(GameObject* column, const DrawerPtr& drawer) {
  const KindEntry* ir = Catalogue::FindTrigger("irsignal");
  if (!ir) return;
  auto* codes = ListOf<IrsContainer>(column, "InfraredCodes", *ir, true, 0, drawer);
  auto record = kit::Button(codes->gameObject(), {.name = "RecordIr", .icon = "add", .role = kit::Role::Quiet, .iconMm = 6,
                                                  .box = kit::Fixed(kItemMm, kItemHeightMm)});
  codes->last = record.button->gameObject()->ref();
  codes->record = record.button->ref<engine::Selectable>();
  kit::Bind(record.button->onClick, codes, &IrsContainer::RecordIr);
}

}  // namespace

Dock* Build(GameObject* area) {
  // A small screen has no room for one column of category buttons: it gets two.
  const int perRow = DeviceScaler::SmallScreen() ? 2 : 1;
  const float stripMm = perRow * kit::Size::TapMm + (perRow - 1) * 1.5f + 4;
  // The panel slides out from behind the category strip.
  GameObject* panelClip = kit::Node(area, "DockClip", {}, {.anchorMin = {0, 0}, .anchorMax = {0, 1},
                                                          .offsetMinMm = {stripMm, 0},
                                                          .offsetMaxMm = {stripMm + kDockPanelMm, 0}});
  panelClip->AddComponent<engine::RectMask>();
  auto* panel = kit::Panel(panelClip, {.name = "DockPanel", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true});
  GameObject* panelObject = panel->gameObject();
  panelObject->SetTag("Dock");
  auto* panelRect = panelObject->rectTransform<engine::RectTransform>();
  const float unitsPerMm = kit::UnitsPerMm(area);
  panelRect->SetAnchoredPosition({-unitsPerMm * (kDockPanelMm + 2), 0});
  GameObject* container = kit::Node(panelObject, "Groups", {}, {.anchorMin = {0, 0}, .anchorMax = {1, 1}});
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
    // The category's group, one panel width further right than the one before; its items scroll
    // when they are more than the panel's height holds.
    GameObject* group = kit::Node(container, "Group " + std::to_string(index), {},
                                  {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .offsetMinMm = {kDockPanelMm * static_cast<float>(index), 0},
                                   .offsetMaxMm = {kDockPanelMm * static_cast<float>(index), 0}});
    group->AddComponent<engine::CanvasGroup>();
    auto list = kit::List(group, {.name = "Items", .spacingMm = 1, .padMm = 2, .place = {.anchorMin = {0, 0}, .anchorMax = {1, 1}}});
    GameObject* column = list.content->gameObject();
    if (auto* layout = column->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) layout->SetChildAlignment(engine::TextAnchor::UpperLeft);
    kit::Label(column, {.name = "Title", .text = kit::Text::Key(c.key), .style = kit::TextStyle::Body,
                        .align = engine::TextAnchor::MiddleLeft, .bold = true, .box = {.widthMm = kDockPanelMm - 4, .heightMm = 5}});
    auto drawer = std::make_shared<Drawer>();
    GameObject* grid = c.group == DockGroup::None ? nullptr : ItemGrid(column, "Kinds");
    if (grid)
      for (const KindEntry& entry : c.triggers ? Catalogue::Triggers() : Catalogue::Actions())
        if (entry.dock == c.group) {
          drawer->Note(std::string(entry.textKey), false);
          DockItem(grid, entry, c.triggers, false, *drawer);
        }
    if (c.listed == Listed::Sounds) Sounds(column, drawer);
    if (c.listed == Listed::InfraredCodes) InfraredCodes(column, drawer);
    if (!drawer->labels.empty()) drawer->Measure(drawer->labels.front().Get()->gameObject()->GetComponent<engine::Text>(), column);
    view.groups.push_back(group->GetComponent<engine::CanvasGroup>()->ref<engine::CanvasGroup>());
    ++index;
  }
  auto* markerRect = marker->gameObject()->rectTransform<engine::RectTransform>();
  markerRect->SetSizeDelta({unitsPerMm * (kit::Size::TapMm + 2), unitsPerMm * (kit::Size::TapMm + 2)});
  marker->gameObject()->SetActive(false);
  marker->gameObject()->SetAsFirstSibling();  // behind the buttons: a ring of the chosen colour
  auto* dock = area->AddComponent<Dock>(std::move(view));
  for (std::size_t i = 0; i < categoryButtons.size(); ++i)
    kit::Bind(categoryButtons[i].button->onClick, dock, &Dock::ToggleCategory, static_cast<int>(i));
  return dock;
}

}  // namespace CodeDock
