#pragma once
// ScratchLook: how a block looks: its body shape (a nine-sliced sprite tinted with the family
// colour), rows that fit their parts from left to right, parts sized to what they show, and the
// arms of loops and if-else blocks. The builder calls it; it knows nothing of kinds.
#include <string>

#include "blocks/catalogue/ScratchBuilder.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ScratchLook {

inline constexpr float RowHeight = 44;
// A field's height (number, text, drop-down, slot) and a reporter's: inside a row, with room above
// and below.
inline constexpr float FieldHeight = 34;
// Where a block's notch (and the tab of the block above, which fits in it) begins from its left.
inline constexpr float NotchX = 14;
inline constexpr int FontSize = 22;
// A button's touch square: 9.6 mm where the editor draws the font 3.2 mm tall, in either layout
// style. It reaches into the gaps beside its part and, taller than a row, out above and below the
// block, unseen, so that the block keeps its height.
inline constexpr float TapSide = 66;

// The body of a block of `shape`, tinted `colour`.
void Body(engine::GameObject* block, BlockShape shape, engine::Color colour);
// A content row: parts side by side, the row as wide as they need.
void Row(engine::GameObject* row, bool reporter, engine::Color colour);
// A part sized to its children, on a background of `sprite` ("" for none) tinted `tint`.
void Part(engine::GameObject* part, const std::string& sprite = "", engine::Color tint = engine::Color::White());
// A picture part: a box one row high, whatever the sprite's own size.
void Icon(engine::GameObject* part);
// A picture filling its part's box.
void FillIcon(engine::GameObject* picture);
// Widens a picture part and puts the clear square of TapSide centred on it, which takes the
// part's touches (its object is returned).
engine::GameObject* TapArea(engine::GameObject* part);
// The pixels of a picture field, `size` x `size`, drawn inside the part (they take no touch: a tap
// goes to the field and opens its window).
LedScreenCode* Picture(engine::GameObject* part, int size);
// A label: white on the block, dark inside a white field.
void Label(engine::Text* label, bool onField);
// An arm of a loop or if-else: the bar down the left and its foot; the last arm's foot carries
// the tab into the block below.
void Arm(engine::GameObject* arm, engine::Color colour, bool last);
// The tab under `above`, `x` units from its left edge, into the notch of a block hanging there.
void Tab(engine::GameObject* above, engine::Color colour, float x);
// After the parts were added: rows placed, and with `layOut` laid out (the body sized to its widest
// row) unless the block is held (ScratchElement::Hold), whose holder calls LayOut.
void Finish(ScratchElement& block, bool layOut = true);
// Lays out a block's rows and sizes its body to the widest: all of a reporter, with what is
// plugged into it; a stack block's rows, with what is plugged into them, not the blocks below.
void LayOut(ScratchElement& block);

}  // namespace ScratchLook
