#pragma once
// The project card every editor's grid uses unless it brings its own template: the preview (or
// the editor's picture) opens the project, the name below it is renamed where it is typed, and
// the pencil shows the options (share, with the code beside it, and delete).
#include <string>

#include "projects/CardView.h"

namespace Zukiworks::Orrery {

struct StandardCardDef {
  std::string placeholderSprite = "robot";  // shown while a project has no preview
};

CardView StandardCard(engine::GameObject* parent, const StandardCardDef& def = {});

// The standard card as a template.
inline CardTemplate StandardCardTemplate(StandardCardDef def = {}) {
  return [def](engine::GameObject* parent) { return StandardCard(parent, def); };
}

}  // namespace Zukiworks::Orrery
