/*
 * Lays out an editor's project grid: a scrolling list, a grid whose column count comes from the
 * screen's width, and the new-project button as its first cell; BuildProjectGrid then adds its
 * controller to the same grid object and binds it to the handles returned here.
 */
#include "projects/ProjectPage.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/layout/DeviceScaler.h"

namespace Zukiworks::Orrery::detail {

ProjectGridView BuildGridParts(engine::GameObject* parent, ProjectPageDef& def) {
  // Written into the caller's def, because BuildProjectGrid passes def.cardTemplate on to the
  // controller after this returns.
  if (!def.cardTemplate) def.cardTemplate = StandardCardTemplate({.placeholderSprite = def.placeholderSprite});
  auto list = kit::List(parent, {.name = "Projects", .spacingMm = 0, .padMm = 0, .edgeFade = kit::Palette::Background()});
  auto* container = kit::Node(list.content->gameObject(), "Grid");
  auto* grid = container->AddComponent<engine::GridLayoutGroup>();
  const float gap = kit::Size::GapMm;
  const float widthMm = kit::ScreenMm(parent).x - 2 * kit::Size::MarginMm;
  // n cards need n widths but only n - 1 gaps, so one gap is added to the room before dividing.
  // With 130 mm of room, 40 mm cards and a 2 mm gap, 132 / 42 gives 3 columns; a very narrow
  // screen still gets 1.
  const int columns = std::max(1, static_cast<int>(std::floor((widthMm + gap) / (def.minCardWidthMm + gap))));
  const float heightMm = DeviceScaler::SmallScreen() ? def.smallCardHeightMm : def.cardHeightMm;
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(columns);
  grid->SetSpacing({kit::Mm(container, gap), kit::Mm(container, gap)});
  grid->SetCellSize({kit::Mm(container, def.minCardWidthMm), kit::Mm(container, heightMm)});

  // The empty page invites: the first cell is always the big new-project card.
  auto add = kit::Button(container, {.name = "NewProject", .text = kit::Text::Key("projects.new"), .icon = "add", .role = kit::Role::Main,
                                     .layout = kit::Axis::Column, .iconMm = 14});
  return {.container = grid->ref<engine::GridLayoutGroup>(), .newProject = add.button->ref<engine::Button>()};
}

}  // namespace Zukiworks::Orrery::detail
