/*
 * Assembles one tree of widgets in code and returns its root, so several tests can draw the same
 * picture. DemoNode makes each rectangle and, when given a sprite name, its image; BuildDemoCanvas
 * nests those nodes, adds the widget components and wires handles, sprites and ranges by hand. The
 * tree stays inactive until everything is wired and is switched on as the last step. Callers look
 * up children such as "Banner" and "Graph" by name, so those names are part of the contract.
 */
#pragma once
// A demo canvas of the shared widgets with the app's own sprites: a slider, a round slider, a
// colour wheel, a toggle, an LED painter, a pager with dots, a value graph and a banner. The
// headless test checks what it draws; an offscreen screenshot can use the same builder.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/drawing/PolygonLine.h"
#include "ui/drawing/UiSprites.h"
#include "ui/flow/FlowControls.h"
#include "ui/matrix/LedScreenCode.h"
#include "ui/notifications/Notification.h"
#include "ui/views/Pages.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/RoundSlider.h"
#include "ui/widgets/ZukiSlider.h"
#include "ui/widgets/ZukiToggle.h"

namespace uitest {

// Without a sprite name the node is a bare rectangle: it gets no Image and `color` is ignored.
// Positions are offsets from the parent's centre, so x -250 with width 240 covers -370..-130.
inline engine::RectTransform* DemoNode(const char* name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size,
                                       const char* sprite = nullptr, engine::Color color = engine::Color::White()) {
  auto* o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* r = engine::RectOf(o);
  r->SetAnchoredPosition(at);
  r->SetSizeDelta(size);
  if (sprite) {
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(UiSprites::Get(sprite));
    image->SetColor(color);
    // The sprite is tested again because UiSprites::Get returns null for an unknown name, which
    // leaves an Image with no picture. Slicing lets a bordered sprite stretch to the node's size
    // without distorting its corners.
    if (image->sprite() && image->sprite()->HasBorder()) image->SetType(engine::ImageType::Sliced);
  }
  return r;
}

// Builds the demo under `canvas` (an 800 x 600 canvas) and returns its root.
inline engine::GameObject* BuildDemoCanvas(engine::GameObject* canvas) {
  const engine::Color blue{0.18f, 0.5f, 0.93f, 1}, orange{0.95f, 0.6f, 0.11f, 1};
  auto* root = DemoNode("Demo", canvas, {0, 0}, {800, 600}, "rounded_panel", {0.96f, 0.97f, 1, 1});
  // Deactivated before any widget is added, so that none becomes active while its handle, range or
  // sprites are still unset.
  root->gameObject()->SetActive(false);

  auto* track = DemoNode("Slider", root->gameObject(), {-250, 220}, {240, 24}, "slider_track", blue);
  auto* slider = track->gameObject()->AddComponent<ZukiSlider>();
  slider->handle = DemoNode("Handle", track->gameObject(), {0, 0}, {48, 24}, "slider_handle");
  slider->minValue = 0;
  slider->maxValue = 100;
  slider->defaultValue = 30;

  auto* round = DemoNode("Round", root->gameObject(), {0, 150}, {160, 160}, "disc", {0.85f, 0.9f, 1, 1});
  auto* rs = round->gameObject()->AddComponent<RoundSlider>();
  rs->handles = {DemoNode("Knob", round->gameObject(), {0, 0}, {36, 36}, "knob")};

  auto* wheelRect = DemoNode("Wheel", root->gameObject(), {250, 150}, {180, 180}, "color_wheel");
  auto* wheel = wheelRect->gameObject()->AddComponent<ColorWheel>();
  wheel->handle = DemoNode("Pick", wheelRect->gameObject(), {0, 0}, {24, 24}, "knob");

  auto* toggleRect = DemoNode("Toggle", root->gameObject(), {-250, 120}, {96, 48}, "toggle_background", {0.8f, 0.8f, 0.8f, 1});
  auto* toggle = toggleRect->gameObject()->AddComponent<ZukiToggle>();
  // This finds the Image that DemoNode added for "toggle_background"; a node made without a sprite
  // would have no graphic to fetch.
  toggle->background = toggleRect->gameObject()->GetComponent<engine::Graphic>();
  toggle->backgroundOff = {0.8f, 0.8f, 0.8f, 1};
  toggle->backgroundOn = blue;
  toggle->knob = DemoNode("Knob", toggleRect->gameObject(), {0, 0}, {44, 44}, "knob");
  toggle->SetInitial(true);

  auto* painterRect = DemoNode("Painter", root->gameObject(), {-220, -110}, {288, 288});
  auto* painter = painterRect->gameObject()->AddComponent<LedScreenCode>();
  painter->spriteOn = UiSprites::Get("pixel_on");
  painter->spriteOff = UiSprites::Get("pixel_off");
  painter->realSize = 30;

  auto* pager = DemoNode("Pager", root->gameObject(), {170, -120}, {300, 200}, "rounded_panel", orange);
  auto* pages = pager->gameObject()->AddComponent<Pages>();
  // The three pages share one centre and size, and their order in this list is the page order.
  for (const char* icon : {"module_motor", "module_led", "module_ultrasonic"})
    pages->pages.emplace_back(DemoNode("Page", pager->gameObject(), {0, 0}, {128, 128}, icon));
  pages->dot = UiSprites::Get("dot");
  pages->indicatorContainer = DemoNode("Dots", pager->gameObject(), {0, -90}, {120, 16});

  auto* graphRoot = DemoNode("Graph", root->gameObject(), {170, -250}, {300, 60});
  auto* line = DemoNode("Line", graphRoot->gameObject(), {0, 0}, {300, 60})->gameObject()->AddComponent<PolygonLine>();
  line->fill = false;
  line->loop = false;
  auto* graph = graphRoot->gameObject()->AddComponent<FlowGraph>();
  graph->line = line;
  // The band starts with zero size. It is still given a sprite, because that is what makes
  // DemoNode add the graphic fetched here.
  graph->fill = DemoNode("Band", graphRoot->gameObject(), {0, 0}, {0, 0}, "rounded_panel")->gameObject()->GetComponent<engine::Graphic>();
  graph->step = 6;
  graph->SetLimit(0.5f);

  auto* banner = DemoNode("Banner", root->gameObject(), {0, 0}, {400, 60});
  // Centre 265 with height 60 covers y 235..295, just under the canvas's top edge at 300.
  auto* body = DemoNode("Body", banner->gameObject(), {0, 265}, {400, 60}, "rounded_panel", blue);
  auto* row = DemoNode("Row", body->gameObject(), {0, 0}, {400, 60});
  DemoNode("Module", row->gameObject(), {-150, 0}, {48, 48}, "module_servo");
  auto* text = DemoNode("Text", row->gameObject(), {0, 0}, {200, 40})->gameObject()->AddComponent<engine::Text>();
  text->SetText("<b>Servo</b> plugged in");
  DemoNode("Action", row->gameObject(), {150, 0}, {48, 48}, "action_servo");
  // The view is handed over on construction, so the text, body and row have to exist first. Cross
  // and audio stay empty: this banner has neither a close button nor a sound.
  banner->gameObject()->AddComponent<Notification>(Notification::View{.text = text, .body = body, .layout = row, .cross = {}, .audio = {}});

  root->gameObject()->SetActive(true);
  return root->gameObject();
}

}  // namespace uitest
