#pragma once
// BuildProjectGrid<T>: the scrolling grid of one editor's projects under a page, with the
// new-project control first; the grid component is ProjectController<T>.
//
//   auto view = Zukiworks::Orrery::BuildProjectGrid<ProjectCodeXml>(page, {.editorScreen = "code",
//                                                                     .slot = &handover::codeProject});
#include <string>

#include "projects/ProjectController.h"
#include "projects/StandardCard.h"
#include "engine/scene/GameObject.h"

namespace Zukiworks::Orrery {

struct ProjectPageDef {
  std::string editorScreen;               // the screen a card opens ("code", "scratch", "flow", "live")
  handover::ProjectSlot* slot = nullptr;  // the editor's hand-over slot; null: Project::current
  CardTemplate cardTemplate{};            // empty: the standard card with `placeholderSprite`
  std::string placeholderSprite = "robot";
  float minCardWidthMm = 40;              // columns: as many as fit the screen at this width
  float cardHeightMm = 50;                // on a large screen
  float smallCardHeightMm = 35;           // on a small screen (the phone layout style): one row fits
};

struct ProjectPageView {
  ProjectGrid* grid = nullptr;
  ProjectGridView parts;
};

namespace detail {
// The scroll list, the container with its grid group and the new-project control; `def` gets its
// card template filled in.
ProjectGridView BuildGridParts(engine::GameObject* parent, ProjectPageDef& def);
}  // namespace detail

template <class T>
ProjectPageView BuildProjectGrid(engine::GameObject* parent, ProjectPageDef def = {}) {
  ProjectGridView parts = detail::BuildGridParts(parent, def);
  auto* grid = parts.container.Get()->gameObject()->template AddComponent<ProjectController<T>>(
      ProjectGridDef{.editorScreen = def.editorScreen, .slot = def.slot, .cardTemplate = def.cardTemplate});
  grid->Bind(parts);
  return {grid, parts};
}

}  // namespace Zukiworks::Orrery
