#pragma once
// The display panels' shared picture gallery: pictures the editor's session keeps while its screen
// lives (never saved, each tile saves its own; KindPanel::pictures), shown as numbered entries
// under the painter. Picking an entry shares its
// picture with the tile; the tile's first edit gives it its own copy and the entry a copy of that.
#include <vector>

#include "statemachine/elements/KindPanel.h"
#include "statemachine/elements/PanelForm.h"

// The gallery's rows: the entries, a new entry and deleting the chosen one.
std::vector<Field> GalleryFields();
// Opening: the tile's picture is found in the gallery and chosen, or a copy of it is added.
void OpenGallery(KindPanel& panel);
// After every edit: the chosen entry takes a copy of the tile's picture.
void GalleryFollowsEdit(KindPanel& panel);
