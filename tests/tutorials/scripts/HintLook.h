/*
 * Measures a shown hint in screen geometry and returns each broken rule as a line of text; an
 * empty list means none was found. HintFaults first needs the mark, the bubble and the visible
 * workspace. It then takes the arrows one by one, keeping the outline of each one shown, so that
 * the later pass can compare them in pairs. The bubble is held against states, bands and screen
 * edges last. ShareIn supplies the test for a state being whole in sight.
 */
#pragma once
// What a course hint shows the child, written down as faults: each arrow shows a stretch of
// `leastMm` at least beyond the bubble (drawn over its foot), passes over no state it does not
// point at nor over another arrow, each state it points at shows whole in the workspace, and the
// bubble lies over no state and under no band (the dock's strip, the top bar, the tour's bar and
// line) and wholly on the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "statemachine/editor/State.h"
#include "support/ScreenGeometry.h"
#include "tutorials/scripts/HintArrows.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/tours/TourBands.h"
#include "tutorials/tours/TourFraming.h"

namespace tutorialplay {

// How much of `g`'s box (unclipped, world units) lies in `view`: 1 whole, 0 none.
inline float ShareIn(const engine::GameObject& g, const engine::Rect& view) {
  const auto c = dynamic_cast<const engine::RectTransform&>(g.transform()).GetWorldCorners();
  // Corners 0 and 2 are opposite; sorting them keeps the sides positive even when the object is
  // mirrored.
  const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x), y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  // The view is widened by half a unit on each side, so rounding at an edge costs nothing. A 100
  // by 100 box reaching 10 past the right edge keeps 90.5 of its width, a share of 0.905.
  const float w = std::max(0.0f, std::min(x1, view.xMax() + 0.5f) - std::max(x0, view.xMin() - 0.5f));
  const float h = std::max(0.0f, std::min(y1, view.yMax() + 0.5f) - std::max(y0, view.yMin() - 0.5f));
  return std::min(1.0f, w * h / ((x1 - x0) * (y1 - y0)));
}

// `aims[i]` must be the object that arrow i points at, since the two lists are paired by index.
inline std::vector<std::string> HintFaults(TutorialOnboarding2& course, const std::vector<engine::GameObject*>& aims, float leastMm = 12) {
  std::vector<std::string> faults;
  const auto fault = [&faults](const std::string& what) { faults.push_back(what); };
  engine::GameObject* mark = course.view.mark.Get();
  const engine::RectTransform* bubbleRect = course.view.bubble.Get();
  const auto bubble = bubbleRect ? testsupport::VisibleScreenRect(*bubbleRect->gameObject()) : std::nullopt;
  const auto view = TourFraming::VisibleWorkspace();
  // Returns at once, as everything below dereferences these four.
  if (!mark || !mark->activeInHierarchy() || !bubble || !view) return {"no hint shows"};
  // An inch is 25.4 mm: at 254 dpi this gives 10 pixels per mm, so the default 12 mm asks for 120
  // pixels.
  const float pxPerMm = engine::Screen::dpi() / 25.4f;
  // The state's full box, parts out of sight included.
  const auto boxOf = [](const State& s) {
    const auto b = dynamic_cast<const engine::RectTransform&>(s.transform()).GetWorldCorners();
    return tutorials::BoxQuad({std::min(b[0].x, b[2].x), std::min(b[0].y, b[2].y)}, {std::max(b[0].x, b[2].x), std::max(b[0].y, b[2].y)});
  };
  const std::vector<State*> states = engine::Scene::FindObjectsOfType<State>();
  const auto named = [](const State& s) {
    const engine::Vector3 p = s.transform().localPosition();
    return "the state at (" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
  };
  std::vector<tutorials::ArrowQuad> quads;
  for (std::size_t i = 0; i < aims.size() && i < course.view.arrows.size(); ++i) {
    const std::string which = "arrow " + std::to_string(i + 1) + ": ";
    engine::RectTransform* arrow = course.view.arrows[i].Get();
    if (!arrow || !arrow->gameObject()->activeInHierarchy()) {
      fault(which + "not shown");
      continue;
    }
    const auto c = arrow->GetWorldCorners();
    quads.push_back({engine::Vector2{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}});
    // The arrow's length runs from its own position to the middle of the edge between corners 1
    // and 2.
    const engine::Vector2 foot{arrow->transform().position().x, arrow->transform().position().y};
    const engine::Vector2 tip{(c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2};
    float shown = 0;
    constexpr int kSamples = 200;
    // Adds up the length outside the bubble from the middles of 200 equal pieces. With 300 pixels
    // of arrow and the first 100 under the bubble, 133 pieces of 1.5 count, about 200 pixels.
    for (int k = 0; k < kSamples; ++k)
      if (!bubble->Contains(foot + (tip - foot) * ((k + 0.5f) / kSamples))) shown += (tip - foot).Magnitude() / kSamples;
    if (shown < leastMm * pxPerMm) fault(which + "a stub, " + std::to_string(shown / pxPerMm) + " mm shows");
    if (ShareIn(*aims[i], *view) < 0.99f) fault(which + "its state is not whole in sight");
    // The arrow's own aim is left out, as it may touch that one; for any other active state a
    // separation of zero already counts.
    for (const State* s : states)
      if (s->gameObject() != aims[i] && s->gameObject()->activeInHierarchy() && tutorials::QuadSeparation(quads.back(), boxOf(*s)) <= 0)
        fault(which + "it crosses " + named(*s));
  }
  for (std::size_t i = 0; i < quads.size(); ++i)
    for (std::size_t j = i + 1; j < quads.size(); ++j)
      if (tutorials::QuadSeparation(quads[i], quads[j]) <= 0) fault("arrows " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " overlap");
  // Here the aims count too, but only by the part of a state that is visible.
  for (const State* s : states)
    if (const auto r = s->gameObject()->activeInHierarchy() ? testsupport::VisibleScreenRect(*s->gameObject()) : std::nullopt; r && r->Overlaps(*bubble))
      fault("the bubble lies over " + named(*s));
  for (const char* band : {"Categories", "TopBar", kTourProgressName, kTourLineName}) {
    const engine::GameObject* g = engine::Scene::Find(band);
    // A band that is absent or inactive cannot cover the bubble, so it is passed over without a
    // fault.
    if (!g || !g->activeInHierarchy()) continue;
    if (const auto r = testsupport::VisibleScreenRect(*g); r && r->Overlaps(*bubble)) fault(std::string("the bubble lies under ") + band);
  }
  if (bubble->xMin() < 0 || bubble->yMin() < 0 || bubble->xMax() > engine::ScreenInfo::width() || bubble->yMax() > engine::ScreenInfo::height())
    fault("the bubble reaches out of the screen");
  return faults;
}

}  // namespace tutorialplay
