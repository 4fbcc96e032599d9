/*
 * Builds Field descriptions whose callbacks carry values between a settings row and the holder
 * being edited. The callbacks keep no holder of their own but ask the panel for it on each run,
 * cast to H. When the tile is gone or its holder is of another class, getters give a neutral value
 * and setters do nothing. Numeric values go out as float and come back as int.
 */
#pragma once
// Short ways to write a kind's rows: each wraps the holder's getter and setter of one value, typed
// to the kind's holder class, into a Field.
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "statemachine/elements/KindPanel.h"
#include "statemachine/elements/PanelForm.h"

namespace fields {

using Format = std::function<std::string(int)>;

std::string Number(int v);
// "∞" above `limit`, else the number.
Format Endless(int limit);
// "-∞" below -limit, "∞" above limit, else the number.
Format SignedEndless(int limit);
// The vocabulary text of `key` with "{0}" replaced by the number; "∞" above `endlessAbove`.
Format Unit(std::string key, int endlessAbove = INT_MAX);
// The vocabulary text of `key`.
std::string Word(const std::string& key);

// H cannot be deduced and is named by the caller; G and S follow from the arguments. The range is
// only stored in the field, and set receives the int as it arrives.
template <class H, class G, class S>
Field Slider(std::string name, std::string key, float min, float max, G get, S set, Format format = Number) {
  Field f{.kind = FieldKind::Slider, .name = std::move(name), .textKey = std::move(key), .min = min, .max = max};
  f.get = [get](KindPanel& p) -> float {
    H* h = p.Holder<H>();
    return h ? static_cast<float>(get(*h)) : 0.0f;
  };
  f.set = [set](KindPanel& p, int v) {
    if (H* h = p.Holder<H>()) set(*h, v);
  };
  f.format = std::move(format);
  return f;
}

// Writes the member directly, with no setter in between, so it suits values from which the holder
// derives nothing else.
template <class H>
Field Switch(std::string name, std::string key, bool H::*member) {
  Field f{.kind = FieldKind::Switch, .name = std::move(name), .textKey = std::move(key)};
  f.get = [member](KindPanel& p) -> float {
    H* h = p.Holder<H>();
    // The ->* operator binds tighter than &&, so h is tested before the member is read.
    return h && h->*member ? 1.0f : 0.0f;
  };
  f.set = [member](KindPanel& p, int v) {
    if (H* h = p.Holder<H>()) h->*member = v != 0;
  };
  return f;
}

template <class H, class G, class S>
Field Choice(std::string name, std::string key, std::vector<std::string> options, G get, S set) {
  Field f{.kind = FieldKind::Choice, .name = std::move(name), .textKey = std::move(key), .options = std::move(options)};
  f.get = [get](KindPanel& p) -> float {
    H* h = p.Holder<H>();
    return h ? static_cast<float>(get(*h)) : 0.0f;
  };
  f.set = [set](KindPanel& p, int v) {
    if (H* h = p.Holder<H>()) set(*h, v);
  };
  return f;
}

// A picture button placed in the row before it.
inline Field InRow(Field f) {
  // Works on its own copy and returns it, so it can wrap a builder call in place.
  f.inRow = true;
  return f;
}

// Unlike the value rows, press gets the panel itself and has to check Holder for null on its own.
inline Field Button(std::string name, std::string key, std::string icon, std::function<void(KindPanel&)> press) {
  return Field{.kind = FieldKind::Button, .name = std::move(name), .textKey = std::move(key), .icon = std::move(icon), .press = std::move(press)};
}

template <class H>
Field Text(std::string name, std::string key, int limit, std::string H::*member) {
  Field f{.kind = FieldKind::TextInput, .name = std::move(name), .textKey = std::move(key), .limit = limit};
  f.getText = [member](KindPanel& p) -> std::string {
    H* h = p.Holder<H>();
    return h ? h->*member : std::string();
  };
  f.setText = [member](KindPanel& p, const std::string& text) {
    if (H* h = p.Holder<H>()) h->*member = text;
  };
  return f;
}

// Needs color() and SetColor() on H. Going through the setter lets a holder refresh what depends
// on the colour, as LightDataHolder does with its tile.
template <class H>
Field Colour(std::string name) {
  Field f{.kind = FieldKind::Colour, .name = std::move(name)};
  f.getColour = [](KindPanel& p) {
    H* h = p.Holder<H>();
    return h ? h->color() : engine::Color::White();
  };
  f.setColour = [](KindPanel& p, engine::Color c) {
    if (H* h = p.Holder<H>()) h->SetColor(c);
  };
  return f;
}

// The size travels in limit, the member that Text uses for its own limit. getGrid gives null
// without a holder, so its caller has to expect that.
template <class H>
Field Painter(std::string name, int size) {
  Field f{.kind = FieldKind::Painter, .name = std::move(name), .limit = size};
  f.getGrid = [](KindPanel& p) -> BoolGridPtr {
    H* h = p.Holder<H>();
    return h ? h->matrix() : nullptr;
  };
  f.setGrid = [](KindPanel& p, BoolGridPtr grid) {
    if (H* h = p.Holder<H>()) h->SetMatrix(std::move(grid));
  };
  return f;
}

// Has no getter, since the bar and text are pushed in through KindPanel::ShowReading.
inline Field Reading(std::string name, std::string key) {
  return Field{.kind = FieldKind::Reading, .name = std::move(name), .textKey = std::move(key)};
}

}  // namespace fields

namespace fields {
inline Field Note(std::string name, std::string key) {
  return Field{.kind = FieldKind::Note, .name = std::move(name), .textKey = std::move(key)};
}
}  // namespace fields
