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

// The rows a scrolling text opens with: the text (at most H::MaxTextBytes) and its turn button.
template <class H>
std::vector<Field> TextRows() {
  return {Text<H>("text", "settings.text", H::MaxTextBytes, &H::text), InRow(Rotate<H>())};
}

// A scrolling text's speed, 1 (slowest) to 10.
template <class H>
Field RateSlider() {
  return Slider<H>("rateSlider", "settings.rate", 1, 10, [](H& h) { return h.rate; }, [](H& h, int v) { h.rate = v; });
}

}  // namespace fields
