/*
 * Builds flow controls on a test canvas and checks how a value set in code reaches the inner
 * slider, the fill, the handle or the graph line. The slider, round slider and graph are put
 * together on an inactive object and switched on once their fields are set, so that their start-up
 * sees the finished setup. A Step then lets the canvas run before anything is measured.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "ui/WidgetKit.h"
#include "ui/drawing/PolygonLine.h"
#include "ui/flow/ColorParent.h"
#include "ui/flow/FlowControls.h"
#include "ui/flow/FlowRoundSlider.h"
#include "ui/flow/FlowSlider.h"

namespace {

class FlowControlsTest : public uitest::WidgetTest {
protected:
  // A stepped slider under `parent`: range -100..100 in steps of 10, filling from the centre.
  FlowSlider* Slider(engine::GameObject* parent) {
    auto* body = Box("FlowSlider", parent, {0, 0}, {200, 20});
    // Adding FlowSlider to an active object could start it before its slider, fill and range are
    // assigned.
    body->gameObject()->SetActive(false);
    auto* inner = body->gameObject()->AddComponent<engine::Slider>();
    auto* fill = Box("Fill", body->gameObject(), {0, 0}, {200, 20});
    auto* image = fill->gameObject()->GetComponent<engine::Image>();
    // The fill amount only shows on an image of the Filled type.
    image->SetType(engine::ImageType::Filled);
    auto* s = body->gameObject()->AddComponent<FlowSlider>();
    s->slider = inner;
    s->fill = image;
    s->minValue = -100;
    s->maxValue = 100;
    s->step = 10;
    s->center = true;
    body->gameObject()->SetActive(true);
    return s;
  }
};

}  // namespace

TEST_F(FlowControlsTest, SliderCountsStepsAndFillsFromTheCentre) {
  auto* s = Slider(canvasObject);
  Step();
  // The inner slider works in whole steps, so -100..100 in steps of 10 becomes -10..10.
  EXPECT_FLOAT_EQ(s->slider->minValue(), -10);
  EXPECT_FLOAT_EQ(s->slider->maxValue(), 10);
  float reported = 0;
  auto sub = s->onValueChanged.Subscribe([&](float v) { reported = v; });
  // -50 is five steps below zero, so the inner value is -5 while listeners still get -50. The fill
  // covers 50 / 100 = 0.5 of its side, and a half turn makes it grow the other way from the
  // centre.
  s->SetValue(-50);
  EXPECT_FLOAT_EQ(s->slider->value(), -5);
  EXPECT_FLOAT_EQ(reported, -50);
  EXPECT_FLOAT_EQ(s->fill->fillAmount(), 0.5f);
  EXPECT_NEAR(s->fill->transform().localEulerAngles().z, 180, 0.01f);
  s->SetValue(100);
  EXPECT_FLOAT_EQ(s->fill->fillAmount(), 1);
  EXPECT_NEAR(s->fill->transform().localEulerAngles().z, 0, 0.01f);
}

TEST_F(FlowControlsTest, ColourFlowsDownToActiveControlsOnly) {
  auto* panel = Rect("Panel", canvasObject, {0, 0}, {400, 400});
  auto* parent = panel->gameObject()->AddComponent<ColorParent>();
  auto* shown = Slider(panel->gameObject());
  auto* hidden = Slider(panel->gameObject());
  // Switched off before the colour is set, so the parent has to pass this one over.
  hidden->gameObject()->SetActive(false);
  Step();
  engine::Color red{1, 0, 0, 1};
  parent->SetColor(red);
  EXPECT_TRUE(shown->color() == red);
  EXPECT_TRUE(shown->fill->color() == red);
  EXPECT_FALSE(hidden->color() == red);
}

TEST_F(FlowControlsTest, RoundSliderInTurnsMapsOntoDegrees) {
  auto* body = Box("Round", canvasObject, {0, 0}, {200, 200});
  body->gameObject()->SetActive(false);
  auto* handle = Box("Handle", body->gameObject(), {0, 0}, {20, 20});
  auto* inner = body->gameObject()->AddComponent<RoundSlider>();
  inner->handles = {handle};
  inner->integerValue = true;
  auto* f = body->gameObject()->AddComponent<FlowRoundSlider>();
  f->slider = inner;
  // Sixty units make one turn, so a unit step is 360 / 60 = 6 degrees.
  f->SetInitial(0, 60, 0, 1, 60);
  body->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(inner->integerStep, 6);
  f->SetValue(15);
  // Clockwise is negative: 15 units of 6 degrees give -90. The handle then sits at half the 200
  // wide box, x = 100.
  EXPECT_FLOAT_EQ(inner->value(), -90);
  EXPECT_NEAR(handle->localPosition().x, 100, 0.01f);  // a quarter turn clockwise from the top
  EXPECT_FLOAT_EQ(f->value(), 15);
  f->SetValue(47.5f);
  EXPECT_FLOAT_EQ(f->value(), 47.5f) << "a value set in code is shown as given, not as the knob's step";
  // 47.5 units are -285 degrees, midway between the steps -282 and -288. Either is 3 away, hence
  // the tolerance of just over 3.
  EXPECT_NEAR(inner->value(), -285, 3.01f) << "the knob at its nearest step";
}

TEST_F(FlowControlsTest, GraphKeepsItsWidthInSamplesAndShadesTheThreshold) {
  auto* root = Rect("Graph", canvasObject, {0, 0}, {300, 100});
  root->gameObject()->SetActive(false);
  auto* lineObject = Rect("Line", root->gameObject(), {0, 0}, {300, 100});
  auto* line = lineObject->gameObject()->AddComponent<PolygonLine>();
  line->fill = false;
  line->loop = false;
  auto* band = Box("Band", root->gameObject(), {0, 0}, {0, 0});
  auto* dot = Rect("Dot", root->gameObject(), {0, 0}, {8, 8});
  auto* g = root->gameObject()->AddComponent<FlowGraph>();
  g->line = line;
  g->fill = band->gameObject()->GetComponent<engine::Graphic>();
  g->dot = dot;
  g->min = -50;
  g->max = 50;
  g->step = 3;
  root->gameObject()->SetActive(true);
  Step();
  // A width of 300 at 3 per sample holds 100 samples, and the 150 values added next must not grow
  // it past that.
  EXPECT_EQ(g->sampleCount(), 100);
  for (int i = 0; i < 150; ++i) g->AddValue(0);
  EXPECT_EQ(g->length(), 100);
  g->AddValue(-50);
  EXPECT_FLOAT_EQ(line->Points().front().y, -50);  // the bottom edge
  EXPECT_FLOAT_EQ(line->Points().front().x, 150);  // the newest at the right
  EXPECT_FLOAT_EQ(dot->localPosition().y, -50);
  // With the limit at the minimum and the shading above it, the band has to cover the whole graph,
  // so its anchors span from corner to corner.
  g->SetLimit(-50);
  g->SetAbove(true);
  EXPECT_TRUE(band->anchorMin() == engine::Vector2(0, 0));
  EXPECT_TRUE(band->anchorMax() == engine::Vector2(1, 1));
  g->SetColor({0, 0, 1, 1});
  // The shading takes the graph's colour at half its opacity.
  EXPECT_FLOAT_EQ(g->fill->color().a, 0.5f);
}
