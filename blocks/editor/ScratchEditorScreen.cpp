/*
 * Builds the object tree of the block editor's screen and hands its parts to the components that
 * run it. BuildScratchScreen makes the workspace area, the top bar, the dock and an overlay layer,
 * then joins them through button bindings and callbacks. The dock and the two dialogs are built
 * once, while the keypad and the entry menu are built anew at each opening. Callbacks that outlive
 * the build hold Refs and test them before use. Order counts: the session comes before everything
 * else, the dock's view is complete before it is moved into its component, and the keypad's layer
 * ends up above the dialogs.
 */
#include "blocks/editor/ScratchEditorScreen.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/catalogue/ScratchLook.h"
#include "blocks/editor/ScratchDock.h"
#include "blocks/editor/ScratchEditorPanels.h"
#include "blocks/editor/ScratchFunctionDialog.h"
#include "blocks/editor/ScratchFieldEditors.h"
#include "blocks/editor/ScratchFieldWindows.h"
#include "blocks/editor/ScratchNumpadWindow.h"
#include "blocks/editor/ScratchRunView.h"
#include "blocks/editor/ScratchVariableDialog.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchFields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"
#include "ui/notifications/SaveFailedBanner.h"
#include "ui/widgets/MotorSetupPanel.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "ui/workspace/WorkspaceScroller.h"
#include "blocks/elements/ScratchSession.h"

namespace scratch {
namespace {

using engine::GameObject;
using kit::Place;

// The top bar pads its row by 1 mm above and below, so the 2 mm added here leave exactly MainTapMm
// for Start and Stop.
constexpr float kBarMm = kit::Size::MainTapMm + 2;
// Follows the same sum as the top bar: 1.5 mm of padding on both sides of a row of buttons TapMm
// high.
constexpr float kCategoryBarMm = kit::Size::TapMm + 3;
constexpr float kCreateButtonMm = 32;  // the palette's "Make a variable" and "Make a function"
constexpr float kDesignHeight = 1536;  // the drawer heights are in units of a screen this high

engine::RectTransform* RectOf(GameObject* o) { return o->rectTransform<engine::RectTransform>(); }

// The caption stays beside the text as a fixed 14 mm column and is not a placeholder, so it
// remains readable once something is typed. The input component sits on the box that catches the
// taps, not on the label that shows the text.
engine::InputField* Field(GameObject* parent, const std::string& name, const std::string& hintKey) {
  auto* box = kit::Panel(parent, {.name = name, .colour = kit::Palette::Field(), .catchesTaps = true,
                                  .box = {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  kit::AddGroup(box->gameObject(), {.axis = kit::Axis::Row, .padMm = 2});
  kit::Label(box->gameObject(), {.name = "Hint", .text = kit::Text::Key(hintKey), .style = kit::TextStyle::Caption,
                                 .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::MiddleLeft, .box = {.widthMm = 14}});
  auto* text = kit::Label(box->gameObject(), {.name = "Text", .align = engine::TextAnchor::MiddleLeft, .ellipsis = false, .box = {.flexibleWidth = 1}});
  auto* field = box->gameObject()->AddComponent<engine::InputField>();
  field->textComponent = text->ref<engine::Text>();
  return field;
}

// The marker beside a running block, in block units under the workspace content: a row high,
// from its bottom-left corner, so that placed 48 units left of and below the block's top-left
// corner it points at the block's first row.
GameObject* Marker(GameObject* parent) {
  auto* marker = kit::Picture(parent, {.name = "RunMarker", .sprite = "run_marker", .colour = kit::Palette::Green()});
  // The marker lies among the blocks, so it has to let touches through to them.
  marker->raycastTarget = false;
  auto* rect = RectOf(marker->gameObject());
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({ScratchLook::RowHeight - 4, ScratchLook::RowHeight - 4});
  return marker->gameObject();
}

// What the keypad keeps clear of: the workspace (it stays inside it where it fits) and the watch
// panel over it, which stays readable while a number of the workspace is typed.
struct KeypadRoom {
  // KeypadRoom is copied into the keypad callback, which lives on after the screen is built. Refs
  // let each opening ask whether the two rectangles still exist and where they are now.
  engine::Ref<engine::RectTransform> area, watch;
};

// KeypadCard : engine::Component. Keeps a tap on the keypad's free room from reaching the outside
// behind it, which closes the keypad.
class KeypadCard : public engine::Component, public engine::IPointerClickHandler {
public:
  // Empty on purpose: being a click handler is all the card needs. It is a child of the object
  // that carries the closing button, so without this a tap between two keys would end the input.
  void OnPointerClick(engine::PointerEventData&) override {}
};

// The height has to match the rows built in OpenKeypad, because the place is worked out from it.
// Head and message take 8 + 4 mm, four gaps 6 mm and the padding 5 mm, which leaves 50 - 23 = 27
// mm for three rows of keys, 9 mm each.
constexpr float kKeypadWidthMm = 76, kKeypadHeightMm = 50;

// The rectangle `of` covers in `in`'s local units.
engine::Rect RectIn(const engine::RectTransform& of, const engine::Transform& in) {
  // The way through world space allows the two to have different parents and scales, such as a
  // field in the zoomed program and the keypad's layer. The result is the upright box around all
  // four corners, so it also holds for a turned rectangle.
  const auto corners = of.GetWorldCorners();
  // Starts inside out, so that the first corner sets all four limits.
  engine::Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
  for (const engine::Vector3& c : corners) {
    const engine::Vector3 p = in.InverseTransformPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// For rectangles that lie apart the width or height comes out negative. Both signs are tested
// before multiplying, since a distance of 2 across and 3 upwards would otherwise give -2 * -3 = 6
// as an overlap. Rectangles that only touch give 0.
float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > 0 && h > 0 ? w * h : 0;
}

// The centre of a window of `size` beside `field`: at its right edge as the keypad opens, else at
// its left edge, under it or above it, each moved into `room`; the place that covers least of the
// field wins, the earlier one on a tie.
engine::Vector2 BesideField(const engine::Rect& field, engine::Vector2 size, const engine::Rect& room, float gap) {
  const engine::Vector2 half = size * 0.5f;
  const engine::Vector2 mid = field.center();
  // The order is the order of preference. Example across: a field from 100 to 140, a window 60
  // wide, a gap of 5 and a room ending at 180. The right place wants its centre at 140 + 5 + 30 =
  // 175, is moved back to 150 and then covers the field from 120 on. The left place has its centre
  // at 100 - 5 - 30 = 65 and covers nothing if the room begins at 35 or less, so it wins.
  const engine::Vector2 wanted[] = {{field.xMax() + gap + half.x, mid.y},
                                    {field.xMin() - gap - half.x, mid.y},
                                    {mid.x, field.yMin() - gap - half.y},
                                    {mid.x, field.yMax() + gap + half.y}};
  engine::Vector2 best{};
  float least = std::numeric_limits<float>::max();
  for (const engine::Vector2& w : wanted) {
    // std::clamp needs an upper limit that is not below the lower one, which the inner max ensures
    // when the room is smaller than the window. The window then sits at the room's left or bottom
    // edge and sticks out on the other side.
    const engine::Vector2 c{std::clamp(w.x, room.xMin() + half.x, std::max(room.xMin() + half.x, room.xMax() - half.x)),
                            std::clamp(w.y, room.yMin() + half.y, std::max(room.yMin() + half.y, room.yMax() - half.y))};
    const float covered = OverlapArea(engine::Rect(c.x - half.x, c.y - half.y, size.x, size.y), field);
    if (covered < least) {
      least = covered;
      best = c;
    }
  }
  return best;
}

// The keypad beside the number field it edits: inside the screen (inside the workspace where it
// fits there) and, for a field of the workspace, left of the watch panel.
void OpenKeypad(GameObject* layer, ScratchNumpad& pad, const KeypadRoom& room) {
  // Clears what an earlier opening left, so there is one keypad at a time. Counting down keeps the
  // remaining indexes right even if a child leaves the list at once.
  for (int i = layer->transform().childCount() - 1; i >= 0; --i) engine::Destroy(layer->transform().GetChild(i)->gameObject());
  // A tap outside the keypad closes it (every key has written the field already); the outside is
  // clear, so the program and the watch panel stay readable.
  GameObject* outside = kit::Panel(layer, {.name = "KeypadOutside", .colour = engine::Color::Clear(), .sprite = "", .catchesTaps = true})->gameObject();
  auto* close = outside->AddComponent<engine::Button>();
  GameObject* card = kit::Card(outside, {.name = "Keypad", .group = {.spacingMm = 1.5f, .padMm = 2.5f},
                                       .box = {.widthMm = kKeypadWidthMm},
                                       .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                 .offsetMinMm = {-kKeypadWidthMm / 2, -kKeypadHeightMm / 2},
                                                 .offsetMaxMm = {kKeypadWidthMm / 2, kKeypadHeightMm / 2}}});
  auto* layerRect = RectOf(layer);
  const engine::Rect screen = layerRect->rect();
  const float margin = kit::Mm(layer, 1);
  const engine::Vector2 size{kit::Mm(layer, kKeypadWidthMm), kit::Mm(layer, kKeypadHeightMm)};
  // The widest choice, the whole screen less a margin of 1 mm. The steps below can only narrow it.
  engine::Rect free = engine::Rect::MinMax(screen.xMin() + margin, screen.yMin() + margin, screen.xMax() - margin, screen.yMax() - margin);
  engine::RectTransform* area = room.area.Get();
  // True only for a number field inside the workspace. The one in the variable dialog lies under
  // another layer and keeps the whole screen, as the dialog covers the workspace anyway.
  if (area && pad.gameObject()->IsChildOf(area->gameObject())) {
    // Inside the workspace where it fits there, else at least below the top bar (over the
    // category buttons), else anywhere on the screen.
    const engine::Rect a = RectIn(*area, layer->transform());
    // Example in millimetres from the bottom, with a margin of 1, a keypad 50 high, a screen of 72
    // and a workspace from 12 to 60: top is 59. From 13 to 59 there are only 46, too few, but from
    // 1 to 59 there are 58, so the keypad may cover the category buttons and still stays below the
    // top bar.
    const float top = std::min(free.yMax(), a.yMax() - margin);
    if (top - std::max(free.yMin(), a.yMin() + margin) >= size.y)
      free = engine::Rect::MinMax(free.xMin(), std::max(free.yMin(), a.yMin() + margin), free.xMax(), top);
    else if (top - free.yMin() >= size.y)
      free = engine::Rect::MinMax(free.xMin(), free.yMin(), free.xMax(), top);
    // Only the right limit moves, and a hidden watch panel takes no room. If what is left is
    // narrower than the keypad, BesideField starts it at the left edge and it reaches over the
    // panel.
    if (engine::RectTransform* watch = room.watch.Get(); watch && watch->gameObject()->activeInHierarchy())
      free = engine::Rect::MinMax(free.xMin(), free.yMin(), std::min(free.xMax(), RectIn(*watch, layer->transform()).xMin() - margin), free.yMax());
  }
  // A number field without a rectangle leaves the card in the middle of the screen, where its
  // offsets put it.
  if (auto* field = pad.gameObject()->rectTransform<engine::RectTransform>()) {
    const engine::Vector2 at = BesideField(RectIn(*field, layer->transform()), size, free, kit::Mm(layer, 1.5f));
    // The place is in the layer's local units, whose zero need not be the middle of the screen.
    // The card is anchored to the middle, so the centre is taken off to get its distance from
    // there.
    RectOf(card)->SetAnchoredPosition(at - screen.center());
  }
  // The number between its name and its range, so that the keypad fits under a phone's top bar.
  GameObject* head = kit::Group(card, "Head", {.axis = kit::Axis::Row, .spacingMm = 1, .expandCross = false}, {.heightMm = 8});
  // The three labels need 22 + 20 + 24 mm and two gaps of 1 mm, 68 in all, within the 76 - 5 = 71
  // mm inside the card's padding. Wider texts call for a new sum.
  auto* title = kit::Label(head, {.name = "Title", .style = kit::TextStyle::Caption, .align = engine::TextAnchor::MiddleLeft, .box = {.widthMm = 22, .heightMm = 6, .flexibleWidth = 1}});
  auto* value = kit::Label(head, {.name = "Value", .style = kit::TextStyle::Value, .box = {.widthMm = 20, .heightMm = 8, .flexibleWidth = 1}});
  auto* limit = kit::Label(head, {.name = "Limit", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::MiddleRight,
                                  .box = {.widthMm = 24, .heightMm = 6, .flexibleWidth = 1}});
  // Has a height of its own, so the keys below do not jump when a message appears or goes.
  auto* message = kit::Label(card, {.name = "Message", .style = kit::TextStyle::Caption, .colour = kit::Palette::RedInk(), .box = {.heightMm = 4}});
  card->AddComponent<KeypadCard>();
  // The window works on the labels built above and on the number field it was opened for. It sits
  // on the outside rather than the card, so that it belongs to the object that holds the whole
  // keypad.
  auto* window = outside->AddComponent<ScratchNumpadWindow>(ScratchNumpadWindowView{.title = title->ref<engine::Text>(), .limit = limit->ref<engine::Text>(),
                                                                                  .message = message->ref<engine::Text>(), .value = value->ref<engine::Text>()},
                                                         pad.ref<ScratchNumpad>());
  // Keys of a row share its width through flexibleWidth, so five digits and the four keys of the
  // last row both fill the card. TapMm is the least a key may measure.
  const auto key = [&](GameObject* row, const std::string& name, kit::Text text, kit::Role role = kit::Role::Secondary) {
    return kit::Button(row, {.name = name, .text = std::move(text), .role = role, .padMm = 0.5f, .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}}).button;
  };
  for (int line = 0; line < 2; ++line) {
    GameObject* row = kit::Group(card, "Keys", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true});
    for (int k = 0; k < 5; ++k) {
      // Runs 1 to 5 in the first row and 6 to 9 in the second; its last key gives (5 + 4 + 1) % 10
      // = 0, so 0 follows 9 as on a keyboard.
      const int digit = (line * 5 + k + 1) % 10;
      kit::Bind(key(row, "Key" + std::to_string(digit), kit::Text::Plain(std::to_string(digit)))->onClick, window, &ScratchNumpadWindow::ButtonNumber, digit);
    }
  }
  GameObject* row = kit::Group(card, "Keys", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true});
  kit::Bind(key(row, "KeyDot", kit::Text::Plain("."))->onClick, window, &ScratchNumpadWindow::ButtonDot);
  kit::Bind(key(row, "KeySign", kit::Text::Plain("±"))->onClick, window, &ScratchNumpadWindow::ButtonSign);
  kit::Bind(key(row, "KeyDelete", kit::Text::Plain("⌫"))->onClick, window, &ScratchNumpadWindow::ButtonDelete);
  kit::Bind(key(row, "KeyDone", kit::Text::Key("scratch.numpad.done"), kit::Role::Main)->onClick, window, &ScratchNumpadWindow::Close);
  // Bound last because the window did not exist when the outside was made. Done and a tap outside
  // end in the same call, as there is nothing left to confirm.
  kit::Bind(close->onClick, window, &ScratchNumpadWindow::Close);
}

ScratchCreateVariable* BuildVariableDialog(GameObject* layer, const std::function<void(ScratchNumpad&)>& openKeypad) {
  auto* backdrop = kit::Panel(layer, {.name = "VariableDialog", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true});
  // Fits a phone held sideways (about 68 mm high): six rows and their gaps.
  GameObject* card = kit::Card(backdrop->gameObject(), {.name = "Card", .group = {.spacingMm = 1.5f, .padMm = 2},
                                                         .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-45, -32}, .offsetMaxMm = {45, 32}}});
  // The card is 2 * 32 = 64 mm high. Title and message take 7 + 4 mm, five gaps 7.5 mm and the
  // padding 4 mm, which leaves 41.5 mm for the four rows that are TapMm high. Another row has to
  // fit into that.
  auto* title = kit::Label(card, {.name = "Title", .style = kit::TextStyle::Title, .box = {.heightMm = 7, .minHeightMm = 7}});
  auto* name = Field(card, "Name", "scratch.variable.name");
  GameObject* types = kit::Group(card, "Types", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true});
  std::array<engine::Ref<engine::Image>, 3> typeButtons;
  std::array<engine::Button*, 3> typeClicks{};
  // The position in this list is the number that SelectType gets, and the same position holds the
  // type's image in the view. A new order here changes what each button selects.
  const char* keys[3] = {"scratch.variable.number", "scratch.variable.boolean", "scratch.variable.string"};
  for (int i = 0; i < 3; ++i) {
    auto b = kit::Button(types, {.name = std::string("Type") + std::to_string(i), .text = kit::Text::Key(keys[i]), .role = kit::Role::Main,
                                 .textStyle = kit::TextStyle::Caption, .box = {.minWidthMm = 20, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
    typeButtons[static_cast<std::size_t>(i)] = b.background->ref<engine::Image>();
    typeClicks[static_cast<std::size_t>(i)] = b.button;
  }
  // One control per type on one row: the number field (keypad), the true/false label, the text.
  GameObject* values = kit::Group(card, "Values", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true});
  // Makes the same box with a centred place for text twice; the component added to the box
  // afterwards decides how it behaves. Both parts are returned because that component needs the
  // label too.
  const auto valueBox = [values](const std::string& name) {
    auto* box = kit::Panel(values, {.name = name, .colour = kit::Palette::Field(), .catchesTaps = true,
                                    .box = kit::Fixed(22, kit::Size::TapMm)});
    return std::pair{box->gameObject(), kit::Label(box->gameObject(), {.name = "Text"})->ref<engine::Text>()};
  };
  auto [numberBox, numberText] = valueBox("Number");
  auto* numpad = numberBox->AddComponent<ScratchNumpad>();
  numpad->label = numberText;
  auto [flagBox, flagText] = valueBox("Boolean");
  auto* flag = flagBox->AddComponent<ScratchBooleanLabel>();
  flag->labelText = flagText;
  auto* text = Field(values, "Value", "scratch.variable.value");
  text->targetGraphic = text->GetComponent<engine::Image>()->ref<engine::Graphic>();
  auto* message = kit::Label(card, {.name = "Message", .style = kit::TextStyle::Caption, .colour = kit::Palette::RedInk(), .box = {.heightMm = 4}});
  GameObject* buttons = kit::Group(card, "Buttons", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true});
  auto cancel = kit::Button(buttons, {.name = "Cancel", .text = kit::Text::Key("scratch.cancel"), .box = {.minWidthMm = 20, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto ok = kit::Button(buttons, {.name = "Ok", .text = kit::Text::Key("scratch.ok"), .role = kit::Role::Main, .box = {.minWidthMm = 20, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  // The dialog component sits on the layer and gets the backdrop as its root, so it does not
  // depend on the backdrop being active.
  auto* dialog = layer->AddComponent<ScratchCreateVariable>(ScratchVariableDialogView{
      .root = backdrop->gameObject()->ref(), .title = title->ref<engine::Text>(), .name = name->ref<engine::InputField>(),
      .numpad = numpad->ref<ScratchNumpad>(), .boolean = flag->ref<ScratchBooleanLabel>(), .booleanButton = flagBox->ref(),
      .text = text->ref<engine::InputField>(), .message = message->ref<engine::Text>(), .typeButtons = typeButtons});
  for (int i = 0; i < 3; ++i) kit::Bind(typeClicks[static_cast<std::size_t>(i)]->onClick, dialog, &ScratchCreateVariable::SelectType, i);
  kit::Bind(cancel.button->onClick, dialog, &ScratchCreateVariable::Close);
  kit::Bind(ok.button->onClick, dialog, &ScratchCreateVariable::ConfirmClick);
  // Serves taps on the number box and the true/false box of this card. The card holds no drop-down
  // field, hence no list opener; the click handler tests for that before calling.
  card->AddComponent<ScratchFieldEditors>(openKeypad, nullptr);
  return dialog;
}

// The long-press menu of a variable or function entry: edit first, delete second.
void OpenEntryMenu(GameObject* layer, std::function<void()> edit, std::function<void()> remove) {
  // Made for one use: the backdrop covers the layer while the menu is open, and a choice destroys
  // it together with the card.
  auto* backdrop = kit::Panel(layer, {.name = "EntryMenu", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true});
  GameObject* card = kit::Card(backdrop->gameObject(), {.name = "Card", .group = {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = 3},
                                                         .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-35, -9}, .offsetMaxMm = {35, 9}}});
  auto e = kit::Button(card, {.name = "Edit", .text = kit::Text::Key("scratch.edit"), .box = {.minWidthMm = 25, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  auto d = kit::Button(card, {.name = "Delete", .text = kit::Text::Key("scratch.delete"), .role = kit::Role::Danger, .box = {.minWidthMm = 25, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  // Both buttons copy this function, so it holds a Ref: once the backdrop is gone, another call
  // does nothing.
  auto close = [b = backdrop->gameObject()->ref()] {
    if (GameObject* o = b.Get()) engine::Destroy(o);
  };
  // The listener keeps its own copies, since the parameters are gone by the time of the tap. The
  // menu is closed first, so that a dialog opened by the action does not have to share the screen
  // with it. An empty action just closes the menu.
  e.button->onClick.AddListener([edit, close] {
    close();
    if (edit) edit();
  });
  d.button->onClick.AddListener([remove, close] {
    close();
    if (remove) remove();
  });
}

// What BuildDock hands back for the rest of the wiring. The view still lacks its callbacks, which
// BuildScratchScreen adds once the dialogs exist, and the plain button pointers are meant for
// binding during the build only.
struct Dock {
  GameObject* root = nullptr;
  ScratchDockView view;
  std::array<engine::Button*, ScratchDock::Categories> buttons{};
  engine::Button* createVariable = nullptr;
  engine::Button* createFunction = nullptr;
};

// The root is just the strip of the category bar. The drawer, the create buttons and the bin are
// its children too, so hiding the root hides the whole palette.
Dock BuildDock(GameObject* canvas) {
  Dock d;
  d.root = kit::Node(canvas, "Dock", {}, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .offsetMaxMm = {0, kCategoryBarMm}});
  auto* bar = kit::Panel(d.root, {.name = "Categories", .colour = kit::Palette::Navy(), .sprite = "", .catchesTaps = true});
  kit::AddGroup(bar->gameObject(), {.axis = kit::Axis::Row, .spacingMm = 1, .padMm = 1.5f, .expandMain = true});
  // A strip 12 mm wide and 1 mm high near the lower edge of the bar, clear at the start.
  auto* selector = kit::Panel(d.root, {.name = "Selector", .colour = engine::Color::Clear(), .sprite = "",
                                       .place = {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .offsetMinMm = {-6, 0.2f}, .offsetMaxMm = {6, 1.2f}}});
  // Lies over the category buttons and must not take their taps.
  selector->raycastTarget = false;
  ScratchFactory& factory = ScratchFactory::Of(*selector);
  // A picture for every category, then its word.
  static constexpr const char* kPictures[ScratchDock::Categories] = {"category_start",     "category_motion", "category_visuals",
                                                                     "category_sounds",    "category_functions", "category_variables",
                                                                     "category_flow",      "category_operators", "category_sensing"};
  // The index ties a category together. Number 5 has the word scratch.category.5, the picture
  // category_variables and the colour Variables, and 5 is what its button passes to
  // ToggleCategory. A new order has to be made in the words and in both tables.
  for (int i = 0; i < ScratchDock::Categories; ++i) {
    auto b = kit::Button(bar->gameObject(), {.name = "Category" + std::to_string(i), .text = kit::Text::Key("scratch.category." + std::to_string(i)),
                                             .icon = kPictures[i], .role = kit::Role::Main, .layout = kit::Axis::Column,
                                             .textStyle = kit::TextStyle::Caption, .iconMm = 4.5f, .padMm = 0.4f, .spacingMm = 0.2f,
                                             .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
    static constexpr BlockColour kColours[] = {BlockColour::Event,     BlockColour::Motion, BlockColour::Visuals,   BlockColour::Sounds,  BlockColour::Functions,
                                               BlockColour::Variables, BlockColour::Flow,   BlockColour::Operators, BlockColour::Sensing};
    b.background->SetColor(factory.Colour(kColours[i]));
    d.view.categories[static_cast<std::size_t>(i)] = b.background->ref<engine::Image>();
    d.buttons[static_cast<std::size_t>(i)] = b.button;
  }
  // The drawer grows upwards from the category bar.
  GameObject* drawer = kit::Node(d.root, "Drawer", {}, {.anchorMin = {0, 1}, .anchorMax = {1, 1}});
  auto* drawerRect = RectOf(drawer);
  // Anchored along the top edge of the strip with the pivot at its own bottom, so a change of
  // height alone moves the upper edge. The size of 0 means full width, because the anchors stretch
  // it, and no height: the drawer starts closed.
  drawerRect->SetPivot({0.5f, 0});
  drawerRect->SetSizeDelta({0, 0});
  auto* back = kit::Panel(drawer, {.name = "DrawerBackground", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true});
  // Cuts the entries off at the drawer's edges, both while it is lower than they are and when they
  // are scrolled sideways.
  back->gameObject()->AddComponent<engine::RectMask>();
  GameObject* holder = kit::Node(back->gameObject(), "Rows");
  auto* holderRect = RectOf(holder);
  // As high as the drawer and fixed to its left edge. With the pivot on the left too, a growing
  // row of entries extends to the right and the first one stays in view.
  holderRect->SetAnchors({0, 0}, {0, 1});
  holderRect->SetPivot({0, 0.5f});
  holderRect->SetSizeDelta({0, 0});
  kit::AddGroup(holder, {.axis = kit::Axis::Column, .spacingMm = 0, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
  // Gives the row the width of its entries, which the scroll area needs to know how far it can
  // move. The height is left to the anchors.
  holder->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* group = holder->AddComponent<engine::CanvasGroup>();
  auto* scroll = back->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = holderRect->ref<engine::RectTransform>();
  scroll->vertical = false;
  // Wide enough for the longest wording ("Funktion anlegen") at the caption size.
  auto createVariable = kit::Button(d.root, {.name = "CreateVariable", .text = kit::Text::Key("scratch.create_variable"), .role = kit::Role::Main,
                                             .textStyle = kit::TextStyle::Caption, .box = kit::Fixed(kCreateButtonMm, 11)});
  auto createFunction = kit::Button(d.root, {.name = "CreateFunction", .text = kit::Text::Key("scratch.create_function"), .role = kit::Role::Main,
                                             .textStyle = kit::TextStyle::Caption, .box = kit::Fixed(kCreateButtonMm, 11)});
  d.createVariable = createVariable.button;
  d.createFunction = createFunction.button;
  // Added last, so it is drawn over the category bar and takes the touches there while it is
  // active. It fills the strip of the bar, not the open drawer.
  auto* bin = kit::Panel(d.root, {.name = "TrashBin", .colour = kit::Palette::Red(), .sprite = "", .catchesTaps = true,
                                  .place = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .offsetMaxMm = {0, 0}}});
  kit::Label(bin->gameObject(), {.name = "BinText", .text = kit::Text::Key("scratch.bin"), .colour = kit::Palette::OnColour()});
  d.view.drawer = drawerRect->ref<engine::RectTransform>();
  d.view.selector = RectOf(selector->gameObject())->ref<engine::RectTransform>();
  d.view.selectorGraphic = selector->ref<engine::Image>();
  d.view.content = group->ref<engine::CanvasGroup>();
  d.view.scroll = scroll->ref<engine::ScrollRect>();
  d.view.createVariable = createVariable.button->gameObject()->ref();
  d.view.createFunction = createFunction.button->gameObject()->ref();
  d.view.trashBin = bin->gameObject()->ref();
  auto* density = canvas->GetComponent<kit::Density>();
  // 11 mm is the height of the create buttons above; with padding and reserve that makes 11 + 4 +
  // 2 = 17 mm.
  d.view.minOpenHeight = kit::Mm(canvas, 11 + 2 * 2 + 2);  // a row of entries and its padding
  // A canvas 768 units high gives 768 / 1536 = 0.5, so drawer heights shrink with the screen.
  // Without a density component or a height yet, they are taken as they are.
  d.view.unitScale = density && density->canvasSize().y > 0 ? density->canvasSize().y / kDesignHeight : 1;
  d.view.blockScale = BlockScale(canvas);
  return d;
}

}  // namespace

void BuildScratchScreen() {
  GameObject* canvas = kit::ScreenCanvas({.name = "ScratchScreen"});
  canvas->AddComponent<ScratchSession>();  // the screen's session first: its blocks find it from their own objects
  // Siblings are drawn in the order they are made, so the background comes before the other parts.
  kit::Panel(canvas, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});

  // The workspace: its background takes the pinch, the wheel and the one-finger scroll; the content
  // (tagged "Content") holds the program.
  GameObject* area = kit::Node(canvas, "WorkspaceArea", {}, {.offsetMinMm = {0, kCategoryBarMm}, .offsetMaxMm = {0, -kBarMm}});
  // Keeps blocks that are scrolled or zoomed past the edge from being drawn over the two bars.
  auto* areaMask = area->AddComponent<engine::RectMask>();
  (void)areaMask;
  auto* backdrop = kit::Panel(area, {.name = "WorkspaceBackground", .colour = kit::Palette::Background(), .sprite = "", .catchesTaps = true});
  // Blocks are drawn larger than their design units, so that their texts read well.
  GameObject* blockScale = kit::Node(area, "BlockScale");
  // The same point as the content's anchors below, so the scale leaves the program's origin where
  // it is: 30 % from the left and 70 % up, or (300, 420) in an area of 1000 by 600.
  RectOf(blockScale)->SetPivot({0.3f, 0.7f});
  // The fixed scale has a node of its own above the content. The scaler gets the content, so the
  // user's zoom multiplies this scale instead of replacing it, and going back to 100 % keeps the
  // texts at their intended size.
  blockScale->transform().SetLocalScale({BlockScale(canvas), BlockScale(canvas), 1});
  GameObject* content = kit::Node(blockScale, "Content", {}, {.anchorMin = {0.3f, 0.7f}, .anchorMax = {0.3f, 0.7f}});
  content->SetTag("Content");
  auto contentRect = RectOf(content)->ref<engine::RectTransform>();
  auto* scaler = backdrop->gameObject()->AddComponent<workspace::WorkspaceScaler>(contentRect);
  backdrop->gameObject()->AddComponent<workspace::WorkspaceScroller>(contentRect);

  GameObject* bar = kit::Panel(canvas, {.name = "TopBar", .colour = kit::Palette::Card(), .sprite = "", .catchesTaps = true,
                                        .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -kBarMm}}})
                        ->gameObject();
  kit::AddGroup(bar, {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .padMm = 1, .expandCross = false});
  auto back = kit::Button(bar, {.name = "Back", .text = kit::Text::Key("scratch.back"), .icon = "arrow_left", .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm}});
  // Takes the width that is left over, which holds Back at the left and pushes the other buttons
  // to the right.
  kit::Node(bar, "Gap", kit::Grow());
  auto zoom = kit::Button(bar, {.name = "Zoom100", .text = kit::Text::Key("scratch.zoom100"), .role = kit::Role::Quiet, .box = {.minWidthMm = 18, .minHeightMm = kit::Size::TapMm}});
  auto play = kit::Button(bar, {.name = "Start", .text = kit::Text::Key("scratch.start"), .role = kit::Role::Main, .box = {.minWidthMm = 28, .minHeightMm = kit::Size::MainTapMm}});
  auto stop = kit::Button(bar, {.name = "Stop", .text = kit::Text::Key("scratch.stop"), .role = kit::Role::Danger, .box = {.minWidthMm = 28, .minHeightMm = kit::Size::MainTapMm}});

  // The returned component is not needed here, but the panel is looked up below by the name
  // WatchPanel. It has to keep that name and be built before the workspace component.
  BuildWatchPanel(area, BlockScale(canvas));
  Dock dock = BuildDock(canvas);
  GameObject* saveFailed = ui::BuildSaveFailedBanner(canvas, {.topInsetMm = kBarMm});

  // Pop-ups bring their own backdrop; the layer itself takes no touch.
  GameObject* layer = kit::Node(canvas, "Overlays");
  // The motor-setup window, opened by the gear of the drive blocks; its wiring drives them.
  MotorSetupWindow* motorSetup = BuildMotorSetupWindow(kit::DialogLayer(layer));

  // Comes after the parts it refers to. The bars and the watch panel are passed as the things to
  // hide in a preview, and Marker is passed as a function, so the workspace can make a marker
  // under a parent of its choice.
  auto* workspace = canvas->AddComponent<ScratchWorkspace>(ScratchWorkspaceView{
      .content = content->ref(), .area = RectOf(area)->ref<engine::RectTransform>(),
      .playButton = play.button->ref<engine::Button>(), .stopButton = stop.button->ref<engine::Button>(),
      .saveFailed = saveFailed->ref(), .motorSetup = motorSetup->ref<MotorSetupWindow>(),
      .hideOnPreview = {bar->ref(), dock.root->ref(), area->FindDeep("WatchPanel")->ref()}, .indicator = Marker});
  // Needs the workspace component, and copies the drawer's Ref out of the dock's view while that
  // view is still whole; further down it is moved away.
  canvas->AddComponent<ScratchRunView>(ScratchRunViewDef{.workspace = workspace->ref<ScratchWorkspace>(),
                                                         .content = content->ref(),
                                                         .area = RectOf(area)->ref<engine::RectTransform>(),
                                                         .watch = RectOf(area->FindDeep("WatchPanel"))->ref<engine::RectTransform>(),
                                                         .drawer = dock.view.drawer});
  // Start and Stop share one handler, which is not told which of them was tapped.
  kit::Bind(play.button->onClick, workspace, &ScratchWorkspace::ToggleRun);
  kit::Bind(stop.button->onClick, workspace, &ScratchWorkspace::ToggleRun);
  kit::Bind(back.button->onClick, workspace, &ScratchWorkspace::Exit);
  auto* zoom100 = zoom.button->gameObject()->AddComponent<workspace::Zoom100>(scaler->ref<workspace::WorkspaceScaler>());
  kit::Bind(zoom.button->onClick, zoom100, &workspace::Zoom100::Click);

  // Made here because the opener below refers to it. The dialogs are added to the overlay later
  // and would cover it, hence the change of order at the end.
  GameObject* keypadLayer = kit::Node(layer, "KeypadLayer");
  auto openList = InstallFieldWindows(kit::Node(layer, "FieldWindowLayer"));
  const KeypadRoom room{.area = RectOf(area)->ref<engine::RectTransform>(),
                        .watch = RectOf(area->FindDeep("WatchPanel"))->ref<engine::RectTransform>()};
  // Holds copies, not references to locals, as the components keep it after this function returns.
  // The program and the variable dialog use the same opener and layer, so opening a keypad in one
  // replaces that of the other.
  const auto openKeypad = [l = keypadLayer->ref(), room](ScratchNumpad& pad) {
    if (GameObject* o = l.Get()) OpenKeypad(o, pad, room);
  };
  ScratchCreateVariable* dialog = BuildVariableDialog(layer, openKeypad);
  ScratchCreateFunction* functionDialog = BuildFunctionDialog(layer);
  // Show with a name opens an existing entry for editing, while the create buttons below use
  // ShowNew.
  dock.view.editFunction = [d = functionDialog->ref<ScratchCreateFunction>()](const std::string& name) {
    if (auto* f = d.Get()) f->Show(name);
  };
  dock.view.editVariable = [d = dialog->ref<ScratchCreateVariable>()](const std::string& name) {
    if (auto* v = d.Get()) v->Show(name);
  };
  // The position passed in is not used: the menu opens in the middle of the layer, wherever the
  // entry was pressed.
  dock.view.popup = [l = layer->ref()](engine::Vector3, std::function<void()> edit, std::function<void()> remove) {
    if (GameObject* o = l.Get()) OpenEntryMenu(o, std::move(edit), std::move(remove));
  };
  // The view is moved from here on and must not be read again. The root and the button pointers
  // beside it in Dock stay valid for the bindings that follow.
  auto* palette = dock.root->AddComponent<ScratchDock>(std::move(dock.view));
  for (int i = 0; i < ScratchDock::Categories; ++i) kit::Bind(dock.buttons[static_cast<std::size_t>(i)]->onClick, palette, &ScratchDock::ToggleCategory, i);
  kit::Bind(dock.createVariable->onClick, dialog, &ScratchCreateVariable::ShowNew);
  kit::Bind(dock.createFunction->onClick, functionDialog, &ScratchCreateFunction::ShowNew);
  // A second instance beside the one on the variable dialog's card. Each handles only fields under
  // its own object, so this one covers the blocks of the program, including their drop-down
  // fields.
  content->AddComponent<ScratchFieldEditors>(openKeypad, std::move(openList));
  // The keypad also opens over the variable dialog.
  keypadLayer->transform().SetAsLastSibling();
}

// Hands over the builder itself and builds nothing yet.
void RegisterScratchScreen() { engine::Scene::RegisterScreen(std::string(kScreenName), BuildScratchScreen); }

}  // namespace scratch
