/*
 * Builds the interface pieces as object trees from small definition structs. The pieces start in
 * Node, which creates the object, places it and gives it a layout box; Panel, Picture and Label
 * add a graphic to it, and the button, slider, toggle, list and card are put together from those.
 * Sizes come in millimetres and are scaled with the density read from an object, so the object is
 * created before it is measured. The view structs hand back the parts a caller wires further.
 */
#include "ui/kit/Build.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Density.h"
#include "ui/kit/FitText.h"
#include "ui/kit/PressFeedback.h"
#include "ui/views/ScrollEdgeFade.h"

namespace kit {
namespace {

engine::RectTransform* RectOf(GameObject* object) { return object->rectTransform<engine::RectTransform>(); }

void Apply(GameObject* object, const Place& place) {
  auto* rect = RectOf(object);
  const float u = UnitsPerMm(object);
  // Anchors go first, as the offsets are distances from them.
  rect->SetAnchors(place.anchorMin, place.anchorMax);
  rect->SetOffsetMin(place.offsetMinMm * u);
  rect->SetOffsetMax(place.offsetMaxMm * u);
}

float MmOf(TextStyle style) {
  switch (style) {
    case TextStyle::Title: return Type::TitleMm;
    case TextStyle::Caption: return Type::CaptionMm;
    case TextStyle::Value: return Type::ValueMm;
    case TextStyle::Body: break;
  }
  // Body and a value outside the enum both end here. With no default case in the switch, a
  // compiler can warn when a new style is not handled.
  return Type::BodyMm;
}

// Padding is in whole units, so the scaled length is rounded to the nearest one.
int Pad(GameObject* object, float mm) { return static_cast<int>(std::lround(Mm(object, mm))); }

}  // namespace

void SetBox(GameObject* object, const Box& box) {
  const bool any = box.widthMm >= 0 || box.heightMm >= 0 || box.minWidthMm >= 0 || box.minHeightMm >= 0 || box.flexibleWidth >= 0 ||
                   box.flexibleHeight >= 0 || box.ignoreLayout;
  // Negative sizes mean not given. A box with nothing given adds no layout element, so the
  // object's other components alone decide its size.
  if (!any) return;
  // An element already there is reused, so calling this again replaces the box and does not add a
  // second element.
  auto* element = object->GetComponent<engine::LayoutElement>();
  if (!element) element = object->AddComponent<engine::LayoutElement>();
  const float u = UnitsPerMm(object);
  // Keeps an unset size at exactly -1 and does not scale it, while 0 stays a real size of 0.
  auto units = [u](float mm) { return mm >= 0 ? mm * u : -1.0f; };
  element->SetPreferredWidth(units(box.widthMm));
  element->SetPreferredHeight(units(box.heightMm));
  element->SetMinWidth(units(box.minWidthMm));
  element->SetMinHeight(units(box.minHeightMm));
  // A piece given a box grows only where its box says: a group's own wish to grow stays out.
  element->SetFlexibleWidth(std::max(box.flexibleWidth, 0.0f));
  element->SetFlexibleHeight(std::max(box.flexibleHeight, 0.0f));
  element->SetIgnoreLayout(box.ignoreLayout);
}

GameObject* Node(GameObject* parent, const std::string& name, const Box& box, const Place& place) {
  auto* object = GameObject::CreateWith<engine::RectTransform>(name, parent);
  Apply(object, place);
  SetBox(object, box);
  return object;
}

// Lays out the object's children along one axis. The definition speaks of main and cross axis,
// which become width and height for a row and the reverse for a column.
engine::HorizontalOrVerticalLayoutGroup* AddGroup(GameObject* object, const GroupDef& def) {
  engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
  if (def.axis == Axis::Row) group = object->AddComponent<engine::HorizontalLayoutGroup>();
  else group = object->AddComponent<engine::VerticalLayoutGroup>();
  const int pad = Pad(object, def.padMm);
  group->SetPadding({pad, pad, pad, pad});
  group->SetSpacing(Mm(object, def.spacingMm));
  group->SetChildAlignment(def.align);
  // The group sets its children's sizes, which is how the boxes given to them take effect.
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  const bool row = def.axis == Axis::Row;
  group->SetChildForceExpandWidth(row ? def.expandMain : def.expandCross);
  group->SetChildForceExpandHeight(row ? def.expandCross : def.expandMain);
  return group;
}

GameObject* Group(GameObject* parent, const std::string& name, const GroupDef& def, const Box& box) {
  auto* object = Node(parent, name, box);
  AddGroup(object, def);
  return object;
}

engine::Image* Panel(GameObject* parent, const PanelDef& def) {
  auto* object = Node(parent, def.name, def.box, def.place);
  auto* image = object->AddComponent<engine::Image>();
  // An empty name leaves a plain rectangle in the panel's colour.
  if (!def.sprite.empty()) {
    image->SetSprite(UiSprites::Get(def.sprite));
    // Slicing keeps the corners in shape when the panel stretches, and it needs a sprite with a
    // border. The name may also give no sprite, hence the null check.
    if (image->sprite() && image->sprite()->HasBorder()) image->SetType(engine::ImageType::Sliced);
  }
  image->SetColor(def.colour);
  image->raycastTarget = def.catchesTaps;
  return image;
}

int FontSize(const GameObject* object, TextStyle style) { return static_cast<int>(std::lround(Mm(object, MmOf(style)))); }

engine::Text* Label(GameObject* parent, const LabelDef& def) {
  auto* object = Node(parent, def.name, def.box, def.place);
  auto* label = object->AddComponent<engine::Text>();
  label->SetFontSize(FontSize(object, def.style));
  label->SetColor(def.colour);
  label->SetAlignment(def.align);
  // Titles and values are bold unless `regular` is set; an explicit `bold` wins over `regular`.
  label->SetBold(def.bold || (!def.regular && (def.style == TextStyle::Title || def.style == TextStyle::Value)));
  label->SetSupportRichText(def.richText);
  label->SetHorizontalOverflow(def.wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow);
  // Taps pass through the text to whatever it lies on, such as a button's background.
  label->raycastTarget = false;
  // FitText takes the label's font size as its upper limit, so that size must be set before this.
  // The lower limit is rounded up so that it never falls under the minimum: 10.2 units become 11.
  object->AddComponent<FitText>(FitText::Def{.largestSize = label->fontSize(),
                                             .smallestSize = static_cast<int>(std::ceil(Mm(object, Type::MinimumMm))),
                                             .ellipsis = def.ellipsis});
  // The text goes in last, when the style and FitText are in place.
  SetText(label, def.text);
  return label;
}

engine::Image* Picture(GameObject* parent, const PictureDef& def) {
  auto* object = Node(parent, def.name, def.box, def.place);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get(def.sprite));
  image->SetColor(def.colour);
  image->SetPreserveAspect(def.preserveAspect);
  image->raycastTarget = false;
  return image;
}

engine::Color RoleColour(Role role) {
  switch (role) {
    case Role::Main: return Palette::Green();
    case Role::Danger: return Palette::Red();
    case Role::Quiet: return Palette::Field();
    case Role::Secondary: break;
  }
  // Secondary shares this return with a value outside the enum.
  return Palette::Navy();
}

// Only the quiet role, which lies on the field colour, takes the normal ink.
engine::Color RoleInk(Role role) { return role == Role::Quiet ? Palette::Ink() : Palette::OnColour(); }

ButtonView Button(GameObject* parent, const ButtonDef& def) {
  ButtonView view;
  // The background alone catches taps. The icon and label let them through, so a tap anywhere on
  // the button lands on the object that carries the Button component.
  view.background = Panel(parent, {.name = def.name, .colour = RoleColour(def.role), .catchesTaps = true, .box = def.box, .place = def.place});
  GameObject* object = view.background->gameObject();
  view.button = object->AddComponent<engine::Button>();
  view.button->targetGraphic = view.background->ref<engine::Graphic>();
  object->AddComponent<PressFeedback>();
  // Without expansion across the axis, the icon and label are not stretched to the button's full
  // height in a row, or its full width in a column.
  AddGroup(object, {.axis = def.layout, .spacingMm = def.spacingMm, .padMm = def.padMm, .align = engine::TextAnchor::MiddleCenter, .expandCross = false});
  // An empty icon name builds no icon, and an empty text below builds no label. An untinted icon
  // is drawn in white, which leaves the sprite's own colours as they are.
  if (!def.icon.empty())
    view.icon = Picture(object, {.name = "Icon", .sprite = def.icon, .colour = def.tintIcon ? RoleInk(def.role) : engine::Color{1, 1, 1, 1},
                                .box = Fixed(def.iconMm, def.iconMm)});
  // The line is 1.4 times the text size, so 3 mm text gets 4.2 mm. In a row the label takes the
  // spare width; in a column the -1 counts as no growth.
  if (!def.text.empty())
    view.label = Label(object, {.name = "Label",
                                .text = def.text,
                                .style = def.textStyle,
                                .colour = RoleInk(def.role),
                                .bold = true,
                                .box = {.heightMm = MmOf(def.textStyle) * 1.4f, .flexibleWidth = def.layout == Axis::Row ? 1.f : -1.f}});
  return view;
}

SliderView Slider(GameObject* parent, const SliderDef& def) {
  SliderView view;
  auto* object = Node(parent, def.name, def.box, def.place);
  const float u = UnitsPerMm(object);
  // Half the handle in units: a handle of 8 mm at 10 units per mm gives 40, so on a slider 400
  // wide the track runs from 40 to 360.
  const float half = def.handleMm * u / 2;
  // The track sits inside by half a handle, so the handle's centre reaches both ends.
  auto* track = Panel(object, {.name = "Track", .colour = Palette::Field(), .catchesTaps = true,
                               .place = {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMinMm = {0, -1.6f}, .offsetMaxMm = {0, 1.6f}}});
  auto* trackRect = track->gameObject()->rectTransform<engine::RectTransform>();
  // Only x changes. The y offsets are read back, which keeps the track 3.2 mm high as placed
  // above.
  trackRect->SetOffsetMin({half, trackRect->offsetMin().y});
  trackRect->SetOffsetMax({-half, trackRect->offsetMax().y});
  // Being a child of the track, the fill shares its inset at both ends.
  auto* fill = Panel(track->gameObject(), {.name = "Fill", .colour = Palette::Green()});
  auto* area = Node(object, "HandleArea");
  // The same inset as the track's, so that the handle's travel and the track match.
  RectOf(area)->SetOffsetMin({half, 0});
  RectOf(area)->SetOffsetMax({-half, 0});
  // The handle takes a full target's room; what shows is a green knob with a white centre.
  auto* handle = Panel(area, {.name = "Handle", .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true,
                              .place = {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}}});
  auto* handleRect = handle->gameObject()->rectTransform<engine::RectTransform>();
  // The anchors meet in one point, so the size delta is the handle's full size, a square with
  // sides of handleMm.
  handleRect->SetSizeDelta({half * 2, half * 2});
  Picture(handle->gameObject(), {.name = "Knob", .sprite = "circle", .colour = Palette::Green(), .place = {.anchorMin = {0.12f, 0.12f}, .anchorMax = {0.88f, 0.88f}}});
  Picture(handle->gameObject(), {.name = "Centre", .sprite = "circle", .colour = Palette::Card(), .place = {.anchorMin = {0.38f, 0.38f}, .anchorMax = {0.62f, 0.62f}}});
  // A transparent hit area over the whole height, so a finger near the track still takes it.
  auto* hit = object->AddComponent<engine::Image>();
  hit->SetColor({1, 1, 1, 0});
  view.slider = object->AddComponent<engine::Slider>();
  view.fill = fill->gameObject()->rectTransform<engine::RectTransform>();
  view.handle = handleRect;
  view.slider->fillRect = view.fill->ref<engine::RectTransform>();
  view.slider->handleRect = handleRect->ref<engine::RectTransform>();
  view.slider->targetGraphic = handle->ref<engine::Graphic>();
  // Only the limits and the stepping are set from the definition; the starting value is left to
  // the caller.
  view.slider->SetMinValue(def.min);
  view.slider->SetMaxValue(def.max);
  view.slider->SetWholeNumbers(def.wholeNumbers);
  return view;
}

ToggleView Toggle(GameObject* parent, const ToggleDef& def) {
  ToggleView view;
  auto* track = Panel(parent, {.name = def.name, .colour = Palette::Navy(), .sprite = "toggle_background", .catchesTaps = true, .box = def.box});
  // Covers the whole track in green and is the toggle's `graphic`, the part that shows the on
  // state.
  auto* on = Panel(track->gameObject(), {.name = "On", .colour = Palette::Green(), .sprite = "toggle_background"});
  // The knob sits on the track, not on the green face that fades: it shows the state by its side.
  view.knob = Picture(track->gameObject(), {.name = "Knob", .sprite = "dot", .colour = Palette::Card()});
  auto* knob = view.knob->gameObject()->rectTransform<engine::RectTransform>();
  const auto placeKnob = [](engine::RectTransform* rect, bool isOn) {
    // The knob is 40% of the track wide and keeps 5% from the nearer end: 0.05 to 0.45 when off,
    // 0.55 to 0.95 when on.
    rect->SetAnchors({isOn ? 0.55f : 0.05f, 0.1f}, {isOn ? 0.95f : 0.45f, 0.9f});
  };
  // Placed directly, because the state is set below without a notification and so before any
  // listener could move the knob.
  placeKnob(knob, def.on);
  view.toggle = track->gameObject()->AddComponent<engine::Toggle>();
  view.toggle->targetGraphic = track->ref<engine::Graphic>();
  view.toggle->graphic = on->ref<engine::Graphic>();
  view.toggle->SetIsOnWithoutNotify(def.on);
  // The listener outlives this function, so it copies the placing function and holds the knob by
  // Ref, which gives null once the knob is gone.
  view.toggle->onValueChanged.AddListener([knob = knob->ref<engine::RectTransform>(), placeKnob](bool isOn) {
    if (auto* rect = knob.Get()) placeKnob(rect, isOn);
  });
  return view;
}

ListView List(GameObject* parent, const ListDef& def) {
  ListView view;
  // Fully transparent, yet it catches touches, so a drag that starts in the gaps between rows
  // still scrolls the list.
  auto* viewport = Panel(parent, {.name = def.name, .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true, .box = def.box, .place = def.place});
  viewport->gameObject()->AddComponent<engine::RectMask>();
  auto* content = Node(viewport->gameObject(), "Content");
  auto* rect = RectOf(content);
  // Anchored along the viewport's top edge with the pivot at the top, the content is as wide as
  // the viewport and grows downwards as rows are added.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  AddGroup(content, {.axis = Axis::Column, .spacingMm = def.spacingMm, .padMm = def.padMm, .align = engine::TextAnchor::UpperCenter});
  // The height follows the rows' preferred heights, which gives the scroll view its range; callers
  // only add rows to the content.
  content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  view.scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
  view.scroll->content = rect->ref<engine::RectTransform>();
  view.scroll->horizontal = false;
  view.scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  view.content = rect;
  if (def.edgeFade) {
    // Above the rows, a few millimetres deep: deep enough to swallow a row's last sliver.
    constexpr float FadeMm = 3;
    // The fades are children of the viewport and not of the content, so they stay at the edges
    // while the rows move.
    for (const auto edge : {ScrollEdgeFade::Edge::Top, ScrollEdgeFade::Edge::Bottom}) {
      const bool top = edge == ScrollEdgeFade::Edge::Top;
      // Both y anchors lie on the one edge, and the offsets reach 3 mm inwards from it: -3 to 0 at
      // the top, 0 to 3 at the bottom.
      const float y = top ? 1.f : 0.f;
      // Takes the given colour but starts with an alpha of 0, so the strip is invisible at first.
      auto* fade = Picture(viewport->gameObject(), {.name = top ? "FadeTop" : "FadeBottom", .sprite = top ? "edge_fade_top" : "edge_fade_bottom",
                                                    .colour = {def.edgeFade->r, def.edgeFade->g, def.edgeFade->b, 0}, .preserveAspect = false,
                                                    .place = {.anchorMin = {0, y}, .anchorMax = {1, y},
                                                              .offsetMinMm = {0, top ? -FadeMm : 0}, .offsetMaxMm = {0, top ? 0 : FadeMm}}});
      auto* component = fade->gameObject()->AddComponent<ScrollEdgeFade>();
      component->edge = edge;
      // Given in units, unlike the strip's placement, which is in millimetres.
      component->fade = Mm(viewport->gameObject(), FadeMm);
    }
  }
  return view;
}

GameObject* Card(GameObject* parent, const CardDef& def) {
  // The card catches taps itself, so they do not fall through to what lies behind it. Its layout
  // group sits on the same object, so children added to the returned object are laid out at once
  // by that group.
  auto* card = Panel(parent, {.name = def.name, .colour = def.colour, .catchesTaps = true, .box = def.box, .place = def.place});
  AddGroup(card->gameObject(), def.group);
  return card->gameObject();
}

}  // namespace kit
