#pragma once
// SettingsPopup (component, on every action and trigger tile, and on the code cards' pencils): a
// tap on the tile opens its kind's settings panel in a pop-up beside it. The panel gets the tile's
// holder (which marks the program changed) and, on an action tile, its element number. The
// pop-up stands above the tile, or below, right or left of its state where that leaves more of the
// program in sight (a tall panel above a tile hid every state over it on a tablet), counting what
// other layers draw over the workspace (the session's covers) as hiding; the tile's own state in
// sight, the pop-up clear of those covers and the tour's waiting placeholders (the session's marks)
// out from under them come before every other state, then the states in sight when it opens. When
// the pop-up would leave the screen it and the whole workspace slide together until it fits; when no
// place beside the state keeps what was in sight in sight, the workspace glides and zooms out into
// the room beside the pop-up. The workspace glides back when it closes.
// A kind without a panel of its own opens the plain panel, which names the kind.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class Popup;

class SettingsPopup : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
  // The tile's kind: its catalogue row gives the panel's rows, read when the pop-up opens.
  bool trigger = false;
  std::string key;
  // The panel template (built into the pop-up's window); empty: the kind's, from the catalogue.
  std::function<engine::GameObject*(engine::GameObject* window)> panel;
  // Canvas units between the tile's edge and the pop-up's origin: above when positive.
  float shift = 35;

  // Opens the panel (what a tap does); the pop-up, or null.
  Popup* Open();
  // The overflow of a rectangle [min, max] past the canvas's [cmin, cmax]: the move that brings it
  // back in, the right and top edges winning when both sides overflow.
  static engine::Vector2 Overflow(engine::Vector2 min, engine::Vector2 max, engine::Vector2 cmin, engine::Vector2 cmax);
  // How many of `boxes` (canvas units) a window at `window` hides: a quarter of a box or more under
  // it, any of it outside `sight` or under one of `covers` (what other layers draw over the
  // program); a window under a cover counts as one more.
  static int Hidden(const std::vector<engine::Rect>& boxes, const engine::Rect& window, const engine::Rect& sight,
                    const std::vector<engine::Rect>& covers = {});
  // How many of `boxes` lie partly under one of `covers`.
  static int Covered(const std::vector<engine::Rect>& boxes, const std::vector<engine::Rect>& covers);

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}
  void OnDestroy() override;

  // Where the pop-up stands and what the workspace does meanwhile (the canvas's local units): the
  // window's origin `at`, which slides by `slide` with the workspace; the workspace zoomed by
  // `zoom` about `pivot`, then moved by `move`.
  struct Placement {
    engine::Vector3 at;
    engine::Vector2 slide{0, 0};
    float zoom = 1;
    engine::Vector2 pivot{0, 0};
    engine::Vector2 move{0, 0};
  };

private:
  // Where the pop-up goes, its window `w` around its origin, the program `content` in the room:
  // `shift` above the tile, unless that hides more of the program (after the slide into `room`)
  // than below, right or left of the tile's state, or one of those moved along the state clear of
  // a cover. The tile's state, the covers and the marks under them weigh most, then the states and
  // marks in sight when the panel opens, then the rest. When no such place keeps the states in
  // sight in sight, the window stands at an edge of the room and the program glides (zooming out
  // as far as the workspace zooms) into the room left beside it.
  Placement Place(engine::Vector3 tileAt, const engine::Rect& w, const engine::Rect& room, const engine::Transform& frame,
                  const engine::GameObject* content) const;
};

// The plain panel: the kind's name and nothing to set.
engine::GameObject* PlainSettingsPanel(engine::GameObject* parent, const std::string& nameKey);
