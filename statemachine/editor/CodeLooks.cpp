#include "statemachine/editor/CodeLooks.h"

#include <string>
#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "link/ModuleRequirement.h"
#include "statemachine/editor/ActionTile.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/Erasable.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/FieldPanel.h"
#include "statemachine/editor/SettingsPopup.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StartFlag.h"
#include "statemachine/editor/StartMarkerDrag.h"
#include "statemachine/editor/StateTile.h"
#include "statemachine/editor/StateTools.h"
#include "statemachine/editor/TileColour.h"
#include "statemachine/editor/TileNumber.h"
#include "statemachine/editor/TriggerIndexVisible.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TriggerTile.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/LoopPanel.h"
#include "statemachine/elements/Trigger.h"
#include "ui/drag/Draggable.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Theme.h"

namespace CodeLooks {

namespace {

constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 size) {
  auto* o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  o->rectTransform<engine::RectTransform>()->SetSizeDelta(size);
  return o;
}

engine::Image* Fill(engine::GameObject* o, std::string_view sprite, engine::Color colour, bool catches) {
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(sprite.empty() ? engine::SpritePtr{} : UiSprites::Get(sprite));
  image->SetColor(colour);
  image->raycastTarget = catches;
  return image;
}

// A transparent overlay over the whole of `element` that erases it in erase mode.
void EraserOverlay(engine::GameObject* element) {
  engine::GameObject* overlay = Rect("Erasable", element, {0, 0});
  auto* rect = overlay->rectTransform<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  Fill(overlay, "", {1, 1, 1, 0}, true);
  overlay->AddComponent<Erasable>()->target = element->ref();
  const CodeSession* session = CodeSession::Of(element);
  overlay->SetActive(session && session->tool() == CodeSession::Tool::Eraser);
}

// A surface of a state's tool over the state (and its tiles), shown only in its tool's mode.
template <class Surface>
void ToolSurface(engine::GameObject* state, const char* name, bool on) {
  engine::GameObject* s = Rect(name, state, {0, 0});
  s->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  Fill(s, "", {1, 1, 1, 0}, true);
  s->AddComponent<Surface>();
  s->SetActive(on);
}

engine::GameObject* Tile(const KindEntry& entry, bool trigger, engine::GameObject* parent, int index) {
  engine::GameObject* tile = Rect(std::string(entry.key), parent, trigger ? engine::Vector2{112, 112} : engine::Vector2{108, 108});
  const engine::Color colour = kit::KindColour(entry.kind);
  engine::GameObject* shadow = Rect("Shadow", tile, trigger ? engine::Vector2{124, 124} : engine::Vector2{124, 124});
  shadow->transform().SetLocalPosition({4, -6, 0});
  shadow->transform().SetLocalScale({0, 0, 0});
  Fill(shadow, "disc", {0, 0, 0, 0.25f}, false);
  engine::Image* body = Fill(tile, trigger ? "rounded_panel" : "disc", trigger ? TriggerTile::RestColour() : colour, true);
  if (trigger) body->SetType(engine::ImageType::Sliced);
  engine::GameObject* icon = Rect("Icon", tile, {64, 64});
  Fill(icon, entry.sprite, kit::Palette::OnColour(), false)->SetPreserveAspect(true);
  if (trigger) {
    auto* t = tile->AddComponent<::Trigger>();
    t->type = std::string(entry.key);
    t->SetElementNumber(index);
  } else {
    auto* a = tile->AddComponent<::Action>();
    a->type = std::string(entry.key);
    a->SetElementNumber(index);
  }
  if (entry.addHolder(tile)->TileColour()) {
    // The colour lies inside a rim of the kind's colour, under the icon's glyph.
    engine::GameObject* disc = Rect("Colour", tile, {84, 84});
    disc->transform().SetSiblingIndex(icon->transform().GetSiblingIndex());
    auto* colour = tile->AddComponent<TileColour>();
    colour->disc = Fill(disc, "disc", kit::Palette::Card(), false)->ref<engine::Graphic>();
    auto* glyph = icon->GetComponent<engine::Image>();
    if (!entry.glyph.empty()) glyph->SetSprite(UiSprites::Get(entry.glyph));
    colour->icon = glyph->ref<engine::Graphic>();
  }
  const ModuleType module = entry.module;
  if (module != ModuleType::None) {
    ModuleRequirement* r = entry.need == TileNeed::Drive         ? tile->AddComponent<ModuleRequirementDrive>()
                           : entry.need == TileNeed::Linetracker ? tile->AddComponent<ModuleRequirementLinetracker>()
                                                                 : tile->AddComponent<ModuleRequirement>();
    r->type = module;
    r->index = index;
    engine::GameObject* number = Rect("Index", tile, {40, 40});
    number->SetTag("Index");
    number->transform().SetLocalPosition({trigger ? 40.0f : 34.0f, trigger ? -40.0f : -34.0f, 0});
    Fill(number, "disc", kit::Palette::Card(), false);
    auto* text = Rect("Number", number, {40, 40})->AddComponent<engine::Text>();
    text->SetFontSize(28);
    text->SetColor(kit::Palette::Ink());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    tile->AddComponent<TileNumber>()->label = text->ref<engine::Text>();
    number->AddComponent<TriggerIndexVisible>()->type = module;
  }
  tile->AddComponent<engine::CanvasGroup>();
  tile->AddComponent<Draggable>();
  auto* popup = tile->AddComponent<SettingsPopup>();
  popup->trigger = trigger;
  popup->key = std::string(entry.key);
  if (trigger) {
    auto* drag = tile->AddComponent<::TriggerTile>();
    drag->body = body->ref<engine::Graphic>();
    drag->icons.push_back(icon->ref());
    drag->shadow = shadow->ref();
  } else {
    tile->AddComponent<::ActionTile>()->shadow = shadow->ref();
  }
  EraserOverlay(tile);
  return tile;
}

void DressState(State* state) {
  engine::GameObject* o = state->gameObject();
  Fill(o, "disc", {1, 1, 1, 0}, true);  // catches the state's own drags
  // The run light is a halo behind the body; both follow the state's size.
  engine::GameObject* light = Rect("Light", o, {28, 28});
  light->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  auto* glow = Fill(light, "disc", kit::Palette::Green(), false);
  engine::GameObject* bodyObject = Rect("Body", o, {0, 0});
  bodyObject->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  Fill(bodyObject, "disc", kit::Palette::Card(), false);
  if (auto* step = o->GetComponent<ProgramStep>()) step->SetGraphic(glow);
  o->AddComponent<engine::CanvasGroup>();
  o->AddComponent<Draggable>()->dragEvent = true;
  o->AddComponent<StateTile>();
  const CodeSession::Tool tool = CodeSession::ToolOf(state);
  ToolSurface<ConnectSurface>(o, "ConnectTool", tool == CodeSession::Tool::Connect);
  ToolSurface<LoopSurface>(o, "LoopTool", tool == CodeSession::Tool::Loop);
  EraserOverlay(o);
}

// The start marker: a flag on the start state's rim (the side clear of other states) that the
// child drags to another state.
void DressMarker(ProgramPointer* marker) {
  engine::GameObject* o = marker->gameObject();
  o->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});  // the state's size: the flag sits on its rim
  engine::GameObject* flag = Rect("Flag", o, {84, 84});
  flag->rectTransform<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  flag->rectTransform<engine::RectTransform>()->SetAnchoredPosition({0, -10});
  Fill(flag, "disc", kit::Palette::Green(), true);
  engine::GameObject* icon = Rect("Icon", flag, {54, 54});
  Fill(icon, "kind_control", kit::Palette::OnColour(), false)->SetPreserveAspect(true);
  o->AddComponent<engine::CanvasGroup>();
  o->AddComponent<Draggable>()->dragEvent = true;
  o->AddComponent<StartMarkerDrag>();
  o->AddComponent<StartFlag>()->flag = flag->ref();
}

void DressLoop(State* loop) {
  engine::GameObject* o = loop->gameObject();
  Fill(o, "rounded_panel", LoopColor(), true)->SetType(engine::ImageType::Sliced);
  // The repeat count on a badge at the loop's upper left corner, over its border.
  if (auto* container = o->GetComponent<LoopStateContainer>()) {
    engine::GameObject* badge = Rect("Count", o, {96, 60});
    auto* rect = badge->rectTransform<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetAnchoredPosition({64, -30});
    // A tap on the badge opens the repeat-count panel.
    Fill(badge, "rounded_panel", kit::Palette::Navy(), true)->SetType(engine::ImageType::Sliced);
    badge->AddComponent<SettingsPopup>()->panel = [](engine::GameObject* window) { return BuildFieldPanel(LoopPanelForm(), window); };
    auto* text = Rect("Text", badge, {96, 60})->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetBold(true);
    text->SetColor(kit::Palette::OnColour());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    container->countLabel = text->ref<engine::Text>();
  }
  o->AddComponent<engine::CanvasGroup>();
  o->AddComponent<Draggable>()->dragEvent = true;
  o->AddComponent<StateTile>();
  ToolSurface<ConnectSurface>(o, "ConnectTool", CodeSession::ToolOf(loop) == CodeSession::Tool::Connect);
  EraserOverlay(o);
}

// The arrow's line and head, in the workspace's units (about 20 to a millimetre at the first
// zoom): a line a finger can follow and a head that shows its way at a glance.
constexpr float kArrowLine = 24;
constexpr float kArrowHead = 100;
// The arrow ends a little inside its target (drawn behind it): the head's tip sits at the rim.
constexpr float kInsideRim = 7;
// Two opposite arrows run this far apart from their common line, each to its own left: past half
// a head, so that neither head covers the other or the other's line, however near the states.
constexpr float kReverseSide = kArrowHead / 2 + 6;
// The line starts this far behind the arrow's origin, under its source: an arrow moved aside from
// the centre line still leaves the rim, not a gap beside it.
constexpr float kTailUnder = 28;

void DressArrow(Transition* arrow) {
  engine::GameObject* o = arrow->gameObject();
  o->rectTransform<engine::RectTransform>()->SetSizeDelta({0, kArrowHead});
  o->rectTransform<engine::RectTransform>()->SetPivot({0, 0.5f});
  arrow->reverseSide = kReverseSide;
  engine::GameObject* line = Rect("Start", o, {0, kArrowLine});
  line->rectTransform<engine::RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
  line->rectTransform<engine::RectTransform>()->SetSizeDelta({kTailUnder - (kInsideRim + kArrowHead * 0.6f), kArrowLine});
  line->rectTransform<engine::RectTransform>()->SetPivot({0, 0.5f});
  line->rectTransform<engine::RectTransform>()->SetAnchoredPosition({-kTailUnder, 0});
  Fill(line, "", kit::Palette::Navy(), false);
  engine::GameObject* head = Rect("End", o, {kArrowHead, kArrowHead});
  head->rectTransform<engine::RectTransform>()->SetAnchors({1, 0.5f}, {1, 0.5f});
  // The sprite's triangle has its tip 0.28 of its size below the centre.
  head->rectTransform<engine::RectTransform>()->SetAnchoredPosition({-(kInsideRim + kArrowHead * 0.28f), 0});
  head->transform().SetLocalEulerAngles({0, 0, 90});
  Fill(head, "arrow_down", {1, 1, 1, 1}, false);  // the sprite is drawn in the arrows' navy
  engine::GameObject* centre = Rect("Center", o, {56, 56});
  centre->rectTransform<engine::RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Fill(centre, "", {1, 1, 1, 0}, true);
  auto* erase = Rect("Erasable", centre, {56, 56});
  Fill(erase, "disc", {1, 1, 1, 0.6f}, true);
  erase->AddComponent<Erasable>()->target = o->ref();
  erase->SetActive(CodeSession::ToolOf(arrow) == CodeSession::Tool::Eraser);
}

}  // namespace

engine::Color DefaultColor() { return Rgb(209, 233, 252); }
engine::Color ConnectColor() { return Rgb(141, 231, 152); }
engine::Color EraserColor() { return Rgb(255, 147, 167); }
engine::Color LoopColor() { return Rgb(247, 231, 190); }

engine::GameObject* ActionTile(const KindEntry& entry, engine::GameObject* parent, int index) { return Tile(entry, false, parent, index); }
engine::GameObject* TriggerTile(const KindEntry& entry, engine::GameObject* parent, int index) { return Tile(entry, true, parent, index); }

CodeTiles::Looks TileLooks() {
  return {.state = DressState,
          .loop = DressLoop,
          .arrow = DressArrow,
          .marker = DressMarker,
          .tile = [](const KindEntry& entry, bool trigger, engine::GameObject* parent) { return Tile(entry, trigger, parent, 0); },
          .tool = ToolSurfaces::Apply};
}

}  // namespace CodeLooks
