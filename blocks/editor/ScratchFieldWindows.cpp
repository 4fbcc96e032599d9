/*
 * Builds the pop-up windows of the block fields from kit parts and wires them to the window
 * components that do the editing. The installer stores three openers in the session and hands back
 * a fourth for drop-downs. An opener sizes its card in millimetres, has OpenFrame empty the layer
 * and place the card, fills the card with widgets, and then adds the window component to the
 * frame's root with references to those widgets and to the field. Because that component sits on
 * the root, destroying its object removes the outside and the card together.
 */
#include "blocks/editor/ScratchFieldWindows.h"

#include <algorithm>
#include <string>

#include "blocks/editor/ScratchAnimationWindow.h"
#include "blocks/editor/ScratchColorWindow.h"
#include "blocks/editor/ScratchMatrixWindow.h"
#include "blocks/editor/ScratchPopdownWindow.h"
#include "blocks/elements/ScratchFieldWindow.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/drag/LongPressEventTrigger.h"
#include "ui/drawing/UiSprites.h"
#include "ui/flow/ColorParent.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/widgets/ColorWheel.h"
#include "blocks/elements/ScratchSession.h"

namespace scratch {
namespace {

using engine::GameObject;
using engine::Vector2;

// The window sizes below are summed from these two values, and the same values go to the card's
// group as its padding and spacing. A group given other numbers would no longer fit its card.
constexpr float kPadMm = 2.5f, kGapMm = 1.5f;
constexpr float kStripMm = 12;   // the gallery strip's height
constexpr float kThumbMm = 10;   // a thumbnail's side
constexpr float kToolsMm = 30;   // the column of buttons beside a painter
constexpr float kListWidthMm = 42, kListMaxMm = 40;
constexpr float kDesignHeight = 1536;  // the drop-down's offsets are in units of a screen this high

engine::RectTransform* RectOf(GameObject* o) { return o->rectTransform<engine::RectTransform>(); }

// Finer grids get smaller pixels, so the painters end up close in size: 8 pixels of 4.6 mm make a
// side of 36.8 mm, and 16 pixels of 2.6 mm would make 41.6 mm.
float PainterPixelMm(int size) { return size > 8 ? 2.6f : 4.6f; }

// ScratchWindowCard : engine::Component. Keeps a tap on the card's free room from reaching the
// outside behind it, which closes the window.
class ScratchWindowCard : public engine::Component, public engine::IPointerClickHandler {
public:
  void OnPointerClick(engine::PointerEventData&) override {}
};

// A window: the dimmed outside (a tap closes the window) holding the card, `widthMm` x `heightMm`,
// with the point `pivot` of it at `world`, moved in where it would leave the screen.
struct Frame {
  // Covers the outside and owns everything in the window; destroying it closes the window.
  GameObject* root = nullptr;
  // Child of the root and parent of the window's widgets.
  GameObject* card = nullptr;
};
Frame OpenFrame(GameObject* layer, const std::string& name, float widthMm, float heightMm, engine::Vector3 world, Vector2 pivot,
                const kit::GroupDef& group, bool dim = true) {
  // Whatever the layer still holds is destroyed first, which keeps it to one window at a time.
  // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
  // once.
  for (int i = layer->childCount() - 1; i >= 0; --i) engine::Destroy(layer->child(i));
  Frame f;
  // Without dimming the panel is fully transparent but still catches taps, so a tap outside closes
  // that window too.
  f.root = kit::Panel(layer, {.name = name, .colour = dim ? kit::Palette::Backdrop() : engine::Color::Clear(), .sprite = "", .catchesTaps = true})
               ->gameObject();
  auto* close = f.root->AddComponent<engine::Button>();
  // The listener holds a reference instead of a pointer, so a root that is already gone is simply
  // skipped.
  close->onClick.AddListener([root = f.root->ref()] {
    if (GameObject* o = root.Get()) engine::Destroy(o);
  });
  // Both anchors are the middle of the root. The size delta is therefore the card's full size, and
  // its anchored position counts from the root's centre.
  auto* card = kit::Panel(f.root, {.name = "Window", .colour = kit::Palette::Card(), .catchesTaps = true,
                                   .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}});
  f.card = card->gameObject();
  f.card->AddComponent<ScratchWindowCard>();
  kit::AddGroup(f.card, group);
  auto* rect = RectOf(f.card);
  const Vector2 size{kit::Mm(layer, widthMm), kit::Mm(layer, heightMm)};
  // The anchored position places the pivot, so the limits computed below depend on this pivot as
  // well as on the size.
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  auto* rootRect = RectOf(f.root);
  const engine::Rect area = rootRect->rect();
  const engine::Vector3 local = rootRect->InverseTransformPoint(world);
  const float margin = kit::Mm(layer, 1);
  // The pivot may move only so far that the card keeps 1 mm from both sides. With an area from
  // -100 to 100, a margin of 1, a width of 40 and a pivot of 0.5, x stays within -79 to 79. For a
  // card wider than the area the upper limit would fall below the lower one, which std::clamp does
  // not allow; std::max raises it to the lower one, so the card keeps its left margin and runs
  // over on the right.
  const float x = std::clamp(local.x, area.x + margin + size.x * pivot.x, std::max(area.x + margin + size.x * pivot.x, area.xMax() - margin - size.x * (1 - pivot.x)));
  // The same rule upwards: a card that is too tall keeps its bottom margin and runs over at the
  // top.
  const float y = std::clamp(local.y, area.y + margin + size.y * pivot.y, std::max(area.y + margin + size.y * pivot.y, area.yMax() - margin - size.y * (1 - pivot.y)));
  // The clamped point is in the root's own coordinates, while the anchor is the root's middle, so
  // the centre is subtracted.
  rect->SetAnchoredPosition({x - area.center().x, y - area.center().y});
  return f;
}

// The key names a vocabulary entry, not the text to show. The flexible width lets the button fill
// the column or share a row with its neighbours.
engine::Button* ToolButton(GameObject* parent, const std::string& name, const std::string& key, kit::Role role = kit::Role::Secondary) {
  return kit::Button(parent, {.name = name, .text = kit::Text::Key(key), .role = role, .textStyle = kit::TextStyle::Caption, .padMm = 0.5f,
                              .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}})
      .button;
}

// Reserves a fixed square of size times pixel size, so the layout knows the painter's room. The
// pixels hang on a node anchored to the middle of that square, in front of the dark back panel.
LedScreenCode* Painter(GameObject* parent, int size) {
  const float pixelMm = PainterPixelMm(size);
  const float side = pixelMm * static_cast<float>(size);
  GameObject* area = kit::Node(parent, "Painter", kit::Fixed(side, side));
  kit::Panel(area, {.name = "Back", .colour = kit::Palette::Navy()});
  GameObject* centre = kit::Node(area, "Pixels", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  return LedScreenCode::AddPainter(centre, size, kit::Mm(area, pixelMm));
}

// A gallery thumbnail: a small picture to tap, a long press offering its delete cross.
GameObject* Thumbnail(GameObject* parent) {
  GameObject* o = kit::Node(parent, "Thumbnail", kit::Fixed(kThumbMm, kThumbMm));
  // Kept inactive while its parts are added and linked, and switched on at the end, when the item
  // already knows its cross.
  o->SetActive(false);
  auto* frame = o->AddComponent<engine::Image>();
  frame->SetSprite(UiSprites::Get("rounded_panel"));
  frame->SetType(engine::ImageType::Sliced);
  // The pixels share 8.5 mm of the 10 mm tile, which leaves 1.5 mm for the frame to show around
  // the picture.
  auto* painter = LedScreenCode::AddPainter(o, FlowMatrix16Frame::Size, kit::Mm(parent, (kThumbMm - 1.5f) / FlowMatrix16Frame::Size));
  // A thumbnail is only shown and tapped: its painter takes no touch.
  painter->SetEnabled(false);
  o->AddComponent<engine::Button>();
  o->AddComponent<LongPressEventTrigger>()->durationThreshold = 0.5f;
  auto* item = o->AddComponent<FlowMatrixSelectorItem>();
  // Taken out of the layout and pinned to the top right corner: both anchors are that corner and
  // the offsets run from -5 to 0, giving a 5 mm square inside the tile.
  auto cross = kit::Button(o, {.name = "Cross", .icon = "cross", .role = kit::Role::Danger, .iconMm = 4, .padMm = 0.3f,
                               .box = {.ignoreLayout = true},
                               .place = {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .offsetMinMm = {-5, -5}, .offsetMaxMm = {0, 0}}});
  item->cross = RectOf(cross.button->gameObject())->ref<engine::RectTransform>();
  // Goes through a reference because the item can be gone by the time the click is handled.
  cross.button->onClick.AddListener([i = item->ref<FlowMatrixSelectorItem>()] {
    if (auto* it = i.Get()) it->Kill();
  });
  // The cross starts hidden; the item holds a reference to it for showing it later.
  cross.button->gameObject()->SetActive(false);
  o->SetActive(true);
  return o;
}

// The gallery strip: the add tile first, then the thumbnails, newest first; scrolls sideways.
FlowMatrixSelector* Strip(GameObject* card, engine::Color colour) {
  GameObject* view = kit::Node(card, "Gallery", {.heightMm = kStripMm, .minHeightMm = kStripMm, .flexibleWidth = 1});
  view->AddComponent<engine::RectMask>();
  GameObject* content = kit::Node(view, "Thumbnails", {}, {.anchorMin = {0, 0}, .anchorMax = {0, 1}});
  auto* contentRect = RectOf(content);
  // With the pivot on the left edge, the content grows to the right as the fitter widens it for
  // more thumbnails, and its start stays in place.
  contentRect->SetPivot({0, 0.5f});
  // A 10 mm tile with 0.5 mm of padding above and below needs 11 mm, which fits the strip's 12 mm.
  // A larger thumbnail needs a higher strip.
  kit::AddGroup(content, {.axis = kit::Axis::Row, .spacingMm = kGapMm, .padMm = 0.5f, .expandCross = false});
  content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto add = kit::Button(content, {.name = "AddPicture", .icon = "add", .role = kit::Role::Main, .iconMm = 6, .box = kit::Fixed(kThumbMm, kThumbMm)});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = contentRect->ref<engine::RectTransform>();
  scroll->vertical = false;
  // The view is off while the selector is added and given its references, and goes on again only
  // when they are all set.
  view->SetActive(false);
  auto* strip = view->AddComponent<FlowMatrixSelector>();
  strip->scrollRect = scroll->ref<engine::ScrollRect>();
  strip->container = contentRect->ref<engine::RectTransform>();
  strip->add = RectOf(add.button->gameObject())->ref<engine::RectTransform>();
  // The strip gets the function itself, so it can build a thumbnail whenever a picture is added.
  strip->screenTemplate = Thumbnail;
  view->SetActive(true);
  strip->SetColor(colour);
  kit::Bind(add.button->onClick, strip, &FlowMatrixSelector::UserAddScreen);
  return strip;
}

// The field's size decides the layout. A grid as large as a gallery frame gets the strip below the
// painter; a smaller one gets the painter and tools alone. An 8-pixel grid gives a card 5 + 36.8 +
// 1.5 + 30 = 73.3 mm wide and 5 + 36.8 = 41.8 mm high.
void OpenMatrix(GameObject* layer, ScratchMatrix& field, const ScratchFieldWindowPlace& place) {
  const int size = field.Size();
  const bool display = size == FlowMatrix16Frame::Size;
  const float side = PainterPixelMm(size) * static_cast<float>(size);
  const float width = 2 * kPadMm + side + kGapMm + kToolsMm;
  const float height = 2 * kPadMm + side + (display ? kGapMm + kStripMm : 0);
  // The pivot is the middle of the bottom edge, so the card stands on the given position and rises
  // above it unless the screen's edge moves it.
  Frame f = OpenFrame(layer, display ? "DisplayWindow" : "MatrixWindow", width, height, place.position, {0.5f, 0},
                      {.spacingMm = kGapMm, .padMm = kPadMm, .expandCross = false});
  GameObject* top = kit::Group(f.card, "Top", {.axis = kit::Axis::Row, .spacingMm = kGapMm, .expandCross = false});
  LedScreenCode* painter = Painter(top, size);
  GameObject* tools = kit::Group(top, "Tools", {.spacingMm = kGapMm}, {.widthMm = kToolsMm});
  engine::Button* rotate = ToolButton(tools, "Rotate", "scratch.window.rotate");
  engine::Button* clear = ToolButton(tools, "Clear", "scratch.window.clear");
  engine::Button* done = ToolButton(tools, "Done", "scratch.numpad.done", kit::Role::Main);
  FlowMatrixSelector* strip = display ? Strip(f.card, place.colour) : nullptr;
  // Without a strip the selector reference stays empty, and the window's Start then leaves the
  // gallery alone.
  auto* window = f.root->AddComponent<ScratchMatrixWindow>(
      ScratchMatrixWindowView{.ledScreen = painter->ref<LedScreenCode>(), .selector = strip ? strip->ref<FlowMatrixSelector>() : engine::Ref<FlowMatrixSelector>()},
      field.ref<ScratchMatrix>());
  kit::Bind(rotate->onClick, window, &ScratchMatrixWindow::Rotate);
  kit::Bind(clear->onClick, window, &ScratchMatrixWindow::Clear);
  kit::Bind(done->onClick, window, &ScratchMatrixWindow::Close);
}

// Laid out like the display window, but the strip is always there and the tools include a row for
// stepping through the frames.
void OpenAnimation(GameObject* layer, ScratchAnimation& field, const ScratchFieldWindowPlace& place) {
  const int size = FlowMatrix16Frame::Size;
  const float side = PainterPixelMm(size) * static_cast<float>(size);
  const float width = 2 * kPadMm + side + kGapMm + kToolsMm;
  const float height = 2 * kPadMm + side + kGapMm + kStripMm;
  Frame f = OpenFrame(layer, "AnimationWindow", width, height, place.position, {0.5f, 0}, {.spacingMm = kGapMm, .padMm = kPadMm, .expandCross = false});
  GameObject* top = kit::Group(f.card, "Top", {.axis = kit::Axis::Row, .spacingMm = kGapMm, .expandCross = false});
  LedScreenCode* painter = Painter(top, size);
  GameObject* tools = kit::Group(top, "Tools", {.spacingMm = kGapMm}, {.widthMm = kToolsMm});
  GameObject* frames = kit::Group(tools, "Frames", {.axis = kit::Axis::Row, .spacingMm = 0.5f});
  auto previous = kit::Button(frames, {.name = "PreviousFrame", .icon = "arrow_left", .iconMm = 5, .padMm = 0.5f, .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  // The text only fills the label at first; the window receives the label and can write the
  // current frame into it.
  auto* label = kit::Label(frames, {.name = "FrameLabel", .text = kit::Text::Plain("1/5"), .style = kit::TextStyle::Caption, .box = {.minWidthMm = 8, .flexibleWidth = 1}});
  auto next = kit::Button(frames, {.name = "NextFrame", .icon = "arrow_right", .iconMm = 5, .padMm = 0.5f, .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  GameObject* edits = kit::Group(tools, "Edits", {.axis = kit::Axis::Row, .spacingMm = kGapMm, .expandMain = true});
  engine::Button* rotate = ToolButton(edits, "Rotate", "scratch.window.rotate");
  engine::Button* reset = ToolButton(edits, "Clear", "scratch.window.clear");
  engine::Button* play = ToolButton(tools, "Play", "scratch.window.play");
  engine::Button* done = ToolButton(tools, "Done", "scratch.numpad.done", kit::Role::Main);
  FlowMatrixSelector* strip = Strip(f.card, place.colour);
  // Apart from its widgets the window receives the clear, previous and next buttons as one group,
  // so it can switch them together. Rotate, play and done are not in it.
  auto* window = f.root->AddComponent<ScratchAnimationWindow>(
      ScratchAnimationWindowView{.ledScreen = painter->ref<LedScreenCode>(), .selector = strip->ref<FlowMatrixSelector>(), .frameLabel = label->ref<engine::Text>(),
                                 .disableHardcoded = {reset->ref<engine::Selectable>(), previous.button->ref<engine::Selectable>(), next.button->ref<engine::Selectable>()}},
      field.ref<ScratchAnimation>());
  // One handler serves both arrows, with the step bound as its argument: -1 back, 1 forward.
  kit::Bind(previous.button->onClick, window, &ScratchAnimationWindow::ChangeFrame, -1);
  kit::Bind(next.button->onClick, window, &ScratchAnimationWindow::ChangeFrame, 1);
  kit::Bind(rotate->onClick, window, &ScratchAnimationWindow::Rotate);
  kit::Bind(reset->onClick, window, &ScratchAnimationWindow::Reset);
  kit::Bind(play->onClick, window, &ScratchAnimationWindow::Preview);
  kit::Bind(done->onClick, window, &ScratchAnimationWindow::Close);
}

// The wheel sets the card's height and the side column takes the rest of the width: 5 + 34 + 1.5 +
// 40 = 80.5 mm wide and 5 + 34 = 39 mm high.
void OpenColor(GameObject* layer, ScratchColor& field, const ScratchFieldWindowPlace& place) {
  constexpr float wheelMm = 34, sliderMm = 40;
  Frame f = OpenFrame(layer, "ColorWindow", 2 * kPadMm + wheelMm + kGapMm + sliderMm, 2 * kPadMm + wheelMm, place.position, {0.5f, 0},
                      {.axis = kit::Axis::Row, .spacingMm = kGapMm, .padMm = kPadMm, .expandCross = false});
  ColorWheel* wheel = ColorWheel::Build(f.card, "Wheel", wheelMm);
  GameObject* side = kit::Group(f.card, "Side", {.spacingMm = kGapMm}, {.widthMm = sliderMm});
  kit::Label(side, {.name = "BrightnessLabel", .text = kit::Text::Key("scratch.window.brightness"), .style = kit::TextStyle::Caption,
                    .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = 6}});
  auto slider = kit::Slider(side, {.name = "Brightness", .min = 0, .max = 255, .box = {.minWidthMm = sliderMm, .minHeightMm = kit::Size::TapMm}});
  // An empty node that takes the spare height, which pushes the done button to the bottom of the
  // column.
  kit::Node(side, "Space", {.flexibleHeight = 1});
  engine::Button* done = ToolButton(side, "Done", "scratch.numpad.done", kit::Role::Main);
  auto* window = f.root->AddComponent<ScratchColorWindow>(
      ScratchColorWindowView{.colorWheel = wheel->ref<ColorWheel>(), .brightness = slider.slider->ref<engine::Slider>()}, field.ref<ScratchColor>());
  kit::Bind(done->onClick, window, &ScratchColorWindow::Close);
}

// A line of the list: its entry's text, a check on the selected one.
GameObject* ListLine(GameObject* parent) {
  auto b = kit::Button(parent, {.name = "Line", .role = kit::Role::Quiet,
                                .box = {.minWidthMm = kListWidthMm - 2, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  engine::GameObject* o = b.button->gameObject();
  // The check keeps its room on every line, so the texts stand in one column.
  GameObject* room = kit::Node(o, "CheckRoom", kit::Fixed(5, 5));
  auto* check = kit::Picture(room, {.name = "Check", .sprite = "check", .colour = kit::RoleInk(kit::Role::Quiet)});
  auto* label = kit::Label(o, {.name = "Label", .align = engine::TextAnchor::MiddleLeft, .box = {.flexibleWidth = 1}});
  // The line only gathers references to its parts here; text, check and visibility are set later
  // through the window, by AddLine and SetVisible.
  auto* line = o->AddComponent<ScratchPopdownWindowLine>();
  line->checkmark = check->gameObject()->ref();
  line->label = label->ref<engine::Text>();
  line->button = b.button->ref<engine::Button>();
  return o;
}

// Hangs the list below its field in three steps: the height is estimated from the visible entries
// to place the card, the lines are made, and the card is then fitted to their measured height.
void OpenList(GameObject* layer, ScratchPopdown& field) {
  // Checked before OpenFrame, which empties the layer: a drop-down with nothing to show leaves an
  // open window as it is.
  if (field.values().empty() || !field.AnyVisible()) return;
  auto* density = layer->GetComponentInParent<kit::Density>();
  // Turns design units into canvas units. A canvas 768 high gives 0.5, so the 64-unit drop below
  // becomes 32. Without a density or a canvas height the offset is used unscaled.
  const float unitScale = density && density->canvasSize().y > 0 ? density->canvasSize().y / kDesignHeight : 1;
  // Climbs to the topmost transform, whose scale turns the offset into world units to match the
  // field's position.
  engine::Transform* canvas = &layer->transform();
  while (canvas->parent()) canvas = canvas->parent();
  const engine::Vector3 below = field.transform().position() + canvas->TransformVector({0, -64 * unitScale, 0});
  // Placed at the height the shown lines take, so a short list is not pushed away from its field.
  int shownLines = 0;
  // Each visible entry adds one, since true counts as 1.
  for (int i = 0; i < static_cast<int>(field.values().size()); ++i) shownLines += field.Visible(i);
  // The extra 2 mm are the card's padding of 1 mm above and below. Lines of 30 mm give a card of
  // 32 mm, and from 40 mm on it stays at 42 mm and the list scrolls.
  const float heightMm = std::min(static_cast<float>(shownLines) * kit::Size::TapMm, kListMaxMm) + 2;
  // The pivot is the middle of the top edge, so the card hangs down from the point below the
  // field.
  Frame f = OpenFrame(layer, "ListWindow", kListWidthMm, heightMm, below, {0.5f, 1}, {.padMm = 1}, false);
  auto* body = f.card->GetComponent<engine::Image>();
  GameObject* view = kit::Node(f.card, "ScrollView", {.widthMm = kListWidthMm - 2, .flexibleHeight = 1});
  view->AddComponent<engine::RectMask>();
  GameObject* content = kit::Node(view, "Lines", {}, {.anchorMin = {0, 1}, .anchorMax = {1, 1}});
  auto* contentRect = RectOf(content);
  // Anchored and pivoted at the top, the content grows downwards as lines are added, and its first
  // line stays at the top of the view.
  contentRect->SetPivot({0.5f, 1});
  kit::AddGroup(content, {.spacingMm = 0});
  content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = contentRect->ref<engine::RectTransform>();
  scroll->horizontal = false;
  field.Toggle(true);
  auto* window = f.root->AddComponent<ScratchPopdownWindow>(
      ScratchPopdownWindowView{.body = body->ref<engine::Image>(), .scrollView = RectOf(view)->ref<engine::RectTransform>(),
                               .content = contentRect->ref<engine::RectTransform>(), .lineTemplate = ListLine, .maxHeight = kit::Mm(layer, kListMaxMm)},
      field.ref<ScratchPopdown>());
  // The list takes the colour of the nearest ColorParent above the field; without one the window's
  // colour is not set here.
  if (auto* parent = field.gameObject()->GetComponentInParent<ColorParent>(true)) window->SetColor(parent->color());
  const auto& values = field.values();
  // Hidden entries get a line as well, so a line's index equals its entry's index in the field.
  // The loop after this one then hides those not to be shown.
  for (int i = 0; i < static_cast<int>(values.size()); ++i) window->AddLine(values[static_cast<std::size_t>(i)], i == field.selected, i);
  for (int i = 0; i < static_cast<int>(values.size()); ++i) window->SetVisible(i, field.Visible(i));
  // The card as tall as the lines it shows, up to the view's limit.
  auto* cardRect = RectOf(f.card);
  const float shown = std::min(contentRect->rect().height, kit::Mm(layer, kListMaxMm));
  // Only the height changes, and with the pivot on the top edge the card's bottom moves while its
  // top stays by the field.
  cardRect->SetSizeDelta({cardRect->sizeDelta().x, shown + kit::Mm(layer, 2)});
}

}  // namespace

std::function<void(ScratchPopdown&)> InstallFieldWindows(GameObject* layer) {
  // The openers outlive this call and may outlive the layer, so they keep a reference and do
  // nothing once the layer is gone.
  engine::Ref<GameObject> l = layer->ref();
  // Without a session the picture, animation and colour openers are not set, but the drop-down's
  // opener is still returned.
  if (ScratchSession* session = ScratchSession::Of(layer)) {
    session->openMatrix = [l](ScratchMatrix& field, const ScratchFieldWindowPlace& place) {
      if (GameObject* o = l.Get()) OpenMatrix(o, field, place);
    };
    session->openAnimation = [l](ScratchAnimation& field, const ScratchFieldWindowPlace& place) {
      if (GameObject* o = l.Get()) OpenAnimation(o, field, place);
    };
    session->openColor = [l](ScratchColor& field, const ScratchFieldWindowPlace& place) {
      if (GameObject* o = l.Get()) OpenColor(o, field, place);
    };
  }
  return [l](ScratchPopdown& field) {
    if (GameObject* o = l.Get()) OpenList(o, field);
  };
}

}  // namespace scratch
