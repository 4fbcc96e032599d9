#pragma once
// The screen kit's builders: each takes a definition struct with defaults (sizes in millimetres,
// colours by theme name, texts as kit::Text) and returns the parts a component binds to. Children
// are placed by layout groups; a Place (anchors and offsets) is only for what a screen fixes.
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

namespace kit {

using engine::GameObject;

// Room a piece takes in its parent's group, in millimetres (negative: unset). Outside a group the
// piece stretches over its parent, or sits where `place` puts it.
struct Box {
  float widthMm = -1, heightMm = -1;        // preferred
  float minWidthMm = -1, minHeightMm = -1;  // never smaller
  float flexibleWidth = -1, flexibleHeight = -1;
  bool ignoreLayout = false;                // placed by `place` even inside a group
};
inline Box Fixed(float widthMm, float heightMm) { return {.widthMm = widthMm, .heightMm = heightMm, .minWidthMm = widthMm, .minHeightMm = heightMm}; }
inline Box Grow(float flexible = 1) { return {.flexibleWidth = flexible, .flexibleHeight = flexible}; }

// Anchors (fractions of the parent) and corner offsets in millimetres.
struct Place {
  engine::Vector2 anchorMin{0, 0}, anchorMax{1, 1};
  engine::Vector2 offsetMinMm{0, 0}, offsetMaxMm{0, 0};
};

// A bare rectangle.
GameObject* Node(GameObject* parent, const std::string& name, const Box& box = {}, const Place& place = {});
// Applies `box` (a layout element) to an object; nothing when every field is unset.
void SetBox(GameObject* object, const Box& box);

enum class Axis { Row, Column };
struct GroupDef {
  Axis axis = Axis::Column;
  float spacingMm = Size::GapMm;
  float padMm = 0;
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool expandMain = false;  // spread children over the free room along the axis
  bool expandCross = true;  // children fill the other axis
};
// A rectangle whose children a horizontal or vertical group places.
GameObject* Group(GameObject* parent, const std::string& name, const GroupDef& def = {}, const Box& box = {});
engine::HorizontalOrVerticalLayoutGroup* AddGroup(GameObject* object, const GroupDef& def);

struct PanelDef {
  std::string name = "Panel";
  engine::Color colour = Palette::Card();
  std::string sprite = "rounded_panel";  // sliced when the sprite has borders; empty: a plain rectangle
  bool catchesTaps = false;              // a backdrop or a card that must not pass taps through
  Box box{};
  Place place{};
};
engine::Image* Panel(GameObject* parent, const PanelDef& def = {});

enum class TextStyle { Body, Title, Caption, Value };
struct LabelDef {
  std::string name = "Label";
  Text text{};
  TextStyle style = TextStyle::Body;
  engine::Color colour = Palette::Ink();
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool wrap = false;      // several lines; otherwise one line
  bool bold = false;      // titles and values are bold anyway
  bool regular = false;   // a title or value without bold (a name that must fit whole)
  bool ellipsis = true;   // cut what does not fit at the smallest size
  bool richText = false;
  Box box{};
  Place place{};
};
// A text that fits its box (kit::FitText: shrinks to the theme's minimum, then cuts).
engine::Text* Label(GameObject* parent, const LabelDef& def);
// Font size in canvas units for a style on the screen of `object`.
int FontSize(const GameObject* object, TextStyle style);

struct PictureDef {
  std::string name = "Picture";
  std::string sprite{};
  engine::Color colour{1, 1, 1, 1};
  bool preserveAspect = true;
  Box box{};
  Place place{};
};
// An image that never catches taps.
engine::Image* Picture(GameObject* parent, const PictureDef& def);

enum class Role { Main, Secondary, Danger, Quiet };
struct ButtonDef {
  std::string name = "Button";
  Text text{};               // empty: an icon button
  std::string icon{};        // sprite drawn before the text, or alone
  Role role = Role::Secondary;
  Axis layout = Axis::Row;  // icon beside (row) or above (column) the text
  TextStyle textStyle = TextStyle::Body;
  float iconMm = Size::IconMm;
  bool tintIcon = true;    // false for a sprite drawn in its own colours
  float padMm = 1.5f;      // between the button's edge and its icon and text
  float spacingMm = 1.5f;  // between icon and text
  Box box = {.minWidthMm = Size::TapMm, .minHeightMm = Size::TapMm};
  Place place{};
};
struct ButtonView {
  engine::Button* button = nullptr;
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;  // null without an icon
  engine::Text* label = nullptr;  // null without a text
};
// A button whose icon and label a row (or column) lays out inside its padding; presses dim it.
ButtonView Button(GameObject* parent, const ButtonDef& def);
engine::Color RoleColour(Role role);
engine::Color RoleInk(Role role);

struct SliderDef {
  std::string name = "Slider";
  float min = 0, max = 1;
  bool wholeNumbers = false;
  float handleMm = Size::TapMm;  // the handle's diameter: the thing the finger takes
  Box box = {.minWidthMm = 40, .minHeightMm = Size::TapMm};
  Place place{};
};
struct SliderView {
  engine::Slider* slider = nullptr;
  engine::RectTransform* fill = nullptr;
  engine::RectTransform* handle = nullptr;
};
// A horizontal slider: a track with a green fill and a round white handle.
SliderView Slider(GameObject* parent, const SliderDef& def);

struct ToggleDef {
  std::string name = "Toggle";
  bool on = false;
  Box box = Fixed(Size::TapMm * 1.8f, Size::TapMm);
};
struct ToggleView {
  engine::Toggle* toggle = nullptr;
  engine::Image* knob = nullptr;
};
// A switch: a navy track that turns green with its knob while on.
ToggleView Toggle(GameObject* parent, const ToggleDef& def);

struct ListDef {
  std::string name = "List";
  float spacingMm = Size::GapMm;
  float padMm = Size::PadMm;
  // The colour the list stands on: rows fade into it at an edge of the view they pass, so a row
  // scrolled almost out leaves no thin clipped band. None: rows are only clipped.
  std::optional<engine::Color> edgeFade{};
  Box box = Grow();
  Place place{};
};
struct ListView {
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;  // rows go here; a column sized to them
};
// A vertical list that scrolls when its rows are taller than its box (clipped to it).
ListView List(GameObject* parent, const ListDef& def = {});

struct CardDef {
  std::string name = "Card";
  engine::Color colour = Palette::Card();
  GroupDef group = {.padMm = Size::PadMm};
  Box box{};
  Place place{};
};
// A white rounded card that lays out its children with `group`.
GameObject* Card(GameObject* parent, const CardDef& def = {});

}  // namespace kit
