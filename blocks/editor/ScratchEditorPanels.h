#pragma once
// The block editor's function dialog and watch panel, built from the screen kit for the screen
// "scratch" (ScratchEditorScreen places them).
namespace engine {
class GameObject;
}
class ScratchCreateFunction;
class ScratchWatch;

namespace scratch {

// Font size of block texts on screen, millimetres (the body text of the kit, a little smaller).
inline constexpr float BlockTextMm = 3.2f;
// How much larger than their design units blocks are drawn on the screen of `object`, so their
// texts measure BlockTextMm in both layout styles.
float BlockScale(const engine::GameObject* object);

// The function dialog, hidden, under `layer` (its backdrop covers the screen).
ScratchCreateFunction* BuildFunctionDialog(engine::GameObject* layer);
// The watch panel at the right edge of `area` (the workspace), its reporters drawn at `blockScale`.
ScratchWatch* BuildWatchPanel(engine::GameObject* area, float blockScale);

}  // namespace scratch
