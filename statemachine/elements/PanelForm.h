#pragma once
// The definition of one kind's settings panel: its rows, and what it sends while open. Kinds
// differ only in these rows, so one panel class builds and runs them all; the rows see it as a
// KindPanel.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "ui/matrix/BoolGrid.h"

class KindPanel;
namespace engine {
class GameObject;
}

enum class FieldKind {
  Slider,    // a caption, a slider and its value text
  Switch,    // a caption and an on/off switch
  Choice,    // a row of options of which one is chosen
  Button,    // a button that does something (a preview, a reset)
  TextInput, // a one-line text field with a character limit and a counter
  Colour,    // a colour wheel
  Painter,   // an LED painter of `limit` x `limit` pixels
  Reading,   // the live reading of a sensor as a bar with a text (see PanelForm::poll)
  Note,      // a line of text (shown or hidden by the kind)
  Custom,    // a widget the kind builds itself (a clock, a dial), beside the rows like a picture
};

struct Field {
  FieldKind kind = FieldKind::Slider;
  std::string name{};     // the widget's object name
  std::string textKey{};  // the caption's vocabulary key (or the button's text)
  std::string icon{};     // a button's picture
  float min = 0, max = 1;
  int limit = 0;        // text field: characters; painter: pixels per side
  std::vector<std::string> options{};  // Choice: the options' vocabulary keys (plain texts with plainOptions)
  bool plainOptions = false;
  bool counter = true;  // TextInput: shows length/limit
  bool inRow = false;   // Button: a picture button in the row before it
  // Slider: the value shown for the holder; Switch: 0 or 1; Choice: the option's index.
  std::function<float(KindPanel&)> get{};
  // Slider: the rounded value; Switch: 0 or 1; Choice: the index chosen.
  std::function<void(KindPanel&, int)> set{};
  // Slider: the value text for a rounded value; formatIn, when set, also sees the panel (a unit it keeps).
  std::function<std::string(int)> format{};
  std::function<std::string(KindPanel&, int)> formatIn{};
  // Button: what a press does.
  std::function<void(KindPanel&)> press{};
  // TextInput.
  std::function<std::string(KindPanel&)> getText{};
  std::function<void(KindPanel&, const std::string&)> setText{};
  // Colour.
  std::function<engine::Color(KindPanel&)> getColour{};
  std::function<void(KindPanel&, engine::Color)> setColour{};
  // Painter: the holder's picture, and giving it the painter's grid.
  std::function<BoolGridPtr(KindPanel&)> getGrid{};
  std::function<void(KindPanel&, BoolGridPtr)> setGrid{};
  // Custom: builds the widget under `parent`, wires its events to the panel (writing only while
  // the panel is not quiet, then calling Edited) and returns its root; `fill` shows the holder's
  // values in it.
  std::function<engine::GameObject*(engine::GameObject* parent, KindPanel&)> build{};
  std::function<void(KindPanel&, engine::GameObject* root)> fill{};
  // Custom: stands in the rows' column under the title instead of beside it (a wide widget).
  bool inRows = false;
  // Whether the row is built at all (the drive's steering only for second-generation robots).
  std::function<bool()> shown{};
};

struct PanelForm {
  std::string titleKey{};
  bool numbered = false;  // the title carries the module's number ("Motor 2")
  std::vector<Field> fields{};
  // Previews: after an edit `preview` runs at the next frame whose cooldown has run out, then the
  // cooldown starts again; 0 sends within the edit itself. Negative: no preview.
  float previewSeconds = -1;
  std::function<void(KindPanel&)> preview{};
  // Polling: `poll` runs on the first frame and then every `pollSeconds` while the link is up.
  float pollSeconds = -1;
  std::function<void(KindPanel&)> poll{};
  // Runs once the holder is set (subscriptions to the robot's readings); `close` when the panel goes.
  std::function<void(KindPanel&)> open{};
  std::function<void(KindPanel&)> close{};
  // Runs after every edit (other rows that follow it, such as the button's texts).
  std::function<void(KindPanel&)> edited{};
};
