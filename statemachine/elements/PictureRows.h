#pragma once
// Rows the picture kinds share (the matrix's and the display's pictures and texts): turning the
// picture, clearing it and its showing time.
#include "statemachine/elements/FieldHelpers.h"
#include "ui/matrix/BoolGrid.h"

namespace fields {

// Turns the picture a quarter; the next preview goes out even when the picture is unchanged.
template <class H>
Field Rotate() {
  return Button("rotate", "settings.rotate", "action_turn", [](KindPanel& p) {
    if (H* h = p.Holder<H>()) h->rotation = (h->rotation + 1) % 4;
    p.state["force"] = 1;
  });
}

// Empties the picture of `size` x `size` pixels.
template <class H>
Field Clear(int size) {
  return Button("reset", "settings.clear", "close_light", [size](KindPanel& p) {
    if (H* h = p.Holder<H>()) h->SetMatrix(MakeGrid(size, size));
    p.Refill();
  });
}

// The seconds a picture shows, endless past 10; `time` gives the holder's field.
Field PictureTime(const char* name, int* (*time)(DataHolder&));

}  // namespace fields
