#pragma once
// ScratchMatrix : engine::Component. The picture field of a block: an 8x8 image for the LED
// matrix or a 16x16 image for the display, sent turned by `rotation` quarter turns.
#include "blocks/elements/ScratchFields.h"
#include "blocks/machine/FieldValue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "statemachine/display/MatrixBytes.h"
#include "ui/matrix/BoolGrid.h"
#include "ui/matrix/LedScreenCode.h"

class ScratchMatrix : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
  // A tap opens the field's editor window (ScratchFieldWindow); press and release do nothing but
  // keep the tap from reaching the block below.
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}

  // Picture size in cells: 8 for the matrix field, 16 for the display field.
  void SetSize(int size) { icon = BoolGrid(size, size); }
  int Size() const { return icon.Rows(); }

  // [row, column], true = lit.
  BoolGrid icon{8, 8};
  int rotation = 0;
  // The module drop-down of the block (set by the catalogue).
  engine::Ref<ScratchPopdown> index;
  // The drawing of `icon` on the block (made by the builder; none in a bare field).
  engine::Ref<LedScreenCode> picture;

  // `icon` takes the cells of `grid` (cells outside it read off) and the block draws them.
  void SetPicture(const BoolGrid& grid);
  // Draws `icon` again after it was changed in place.
  void RefreshPicture();

  // The 8x8 picture as the robot's eight row bytes.
  MatrixGlyph Rows() const { return MatrixBytes::EncodeMatrix(icon, rotation); }
  // The 16x16 picture as the display's two halves.
  DisplayHalves Halves() const { return MatrixBytes::EncodeDisplay(icon, rotation); }
  // The picture as the robot takes it: the eight rows of an 8x8 field, the two halves of a 16x16.
  ScratchMachine::Picture Capture() const {
    if (Size() != 16) {
      const MatrixGlyph rows = Rows();
      return {{ScratchMachine::Bytes(rows.begin(), rows.end())}};
    }
    const DisplayHalves halves = Halves();
    return {{ScratchMachine::Bytes(halves.half0.begin(), halves.half0.end()),
             ScratchMachine::Bytes(halves.half1.begin(), halves.half1.end())}};
  }
};
