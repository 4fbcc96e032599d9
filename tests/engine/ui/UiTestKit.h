#pragma once
// A small headless screen for toolkit tests: an 800 × 600 overlay canvas, rectangles, the shared
// frame clock (1/64 s frames) and a synthetic mouse and touches.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "support/FrameClock.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    UiSystem::Install();
    ScreenInfo::SetSize(800, 600);
    canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
  }
  void TearDown() override { StaticState::ResetAll(); }

  // A rectangle under `parent` (the canvas by default) with equal anchors at `anchor`.
  static RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchoredPosition, Vector2 size,
                             Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* o = GameObject::CreateWith<RectTransform>(name, parent);
    auto* r = RectOf(o);
    r->SetAnchors(anchor, anchor);
    r->SetAnchoredPosition(anchoredPosition);
    r->SetSizeDelta(size);
    return r;
  }
  RectTransform* Rect(const std::string& name, Vector2 anchoredPosition, Vector2 size) {
    return Rect(name, canvasObject, anchoredPosition, size);
  }
  // A rectangle with an image (a raycast target).
  template <class... Extra>
  GameObject* Box(const std::string& name, GameObject* parent, Vector2 anchoredPosition, Vector2 size) {
    RectTransform* r = Rect(name, parent, anchoredPosition, size);
    r->gameObject()->AddComponent<Image>();
    return r->gameObject();
  }

  // A vertical list at the screen centre: a masked 200 × 200 viewport (pixels 300..500, 200..400)
  // and a content 200 wide and `contentHeight` high anchored at its top.
  ScrollRect* VerticalList(float contentHeight, RectTransform*& content) {
    GameObject* view = Box("View", canvasObject, {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    content = Rect("Content", view, {0, 0}, {200, contentHeight});
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    return scroll;
  }

  static void Step(int frames = 1) { testsupport::FrameClock().Frames(frames); }
  // Mouse at screen pixel p; the canvas centre is (400, 300).
  static void MouseDown(Vector2 p) { UiInput::MouseButton(0, true, p); Step(); }
  static void MouseMove(Vector2 p) { UiInput::MouseMove(p); Step(); }
  static void MouseUp(Vector2 p) { UiInput::MouseButton(0, false, p); Step(); }
  static void Tap(Vector2 p) { MouseDown(p); MouseUp(p); }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
