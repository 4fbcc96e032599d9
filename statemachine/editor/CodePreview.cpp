#include "statemachine/editor/CodePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeSession.h"
#include "engine/ui/Graphic.h"
#include "statemachine/editor/StartMarkerDrag.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "editor/Preview.h"

namespace CodePreview {
namespace {

// Around the program inside the picture, in canvas units of the workspace.
constexpr float kMarginUnits = 40;

// A growing box in screen pixels.
struct Bounds {
  bool empty = true;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void Add(engine::Vector2 p) {
    if (empty) x0 = x1 = p.x, y0 = y1 = p.y, empty = false;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  void Add(const engine::GameObject* object) {
    const auto* rect = object ? object->rectTransform<engine::RectTransform>() : nullptr;
    if (!rect || !object->activeInHierarchy()) return;
    for (const engine::Vector3& c : rect->GetWorldCorners()) Add(engine::Vector2{c.x, c.y});
  }
};

// The box of everything the program shows: its states (loop members included), the loops around
// them and the start flag above the start state.
Bounds ProgramBox(const CodeSession* session) {
  Bounds box;
  const StateContainer* states = session ? session->states() : nullptr;
  if (!states) return box;
  for (const State* state : states->container()->GetComponentsInChildren<State>()) box.Add(state->gameObject());  // loops are states
  // The marker's own box is larger than its state and empty; its flag stands out over the rim.
  for (const StartMarkerDrag* marker : session->markerDrags().Live())
    for (const engine::RectTransform* part : marker->gameObject()->GetComponentsInChildren<engine::RectTransform>())
      if (part->gameObject() != marker->gameObject()) box.Add(part->gameObject());
  return box;
}

}  // namespace

std::vector<std::uint8_t> Render(const CodeSession* session, const std::vector<engine::GameObject*>& hide) {
  // For the picture the program is slid (and, when larger, shrunk) into the middle of the
  // workspace, so that a square with a margin around it lies wholly on the workspace whatever
  // the child's view; the workspace goes back as it was right after.
  engine::GameObject* content = session ? session->content() : nullptr;
  const WorkspaceCode* workspace = session ? session->workspace() : nullptr;
  const engine::Graphic* area = workspace ? workspace->view().background.Get() : nullptr;
  const auto* view = area ? area->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
  const engine::Vector3 position = content ? content->transform().localPosition() : engine::Vector3{};
  const engine::Vector3 scale = content ? content->transform().localScale() : engine::Vector3{1, 1, 1};
  float cx = 0, cy = 0, half = 0;
  if (content && view) {
    const auto v = view->GetWorldCorners();
    cx = (v[0].x + v[2].x) / 2, cy = (v[0].y + v[2].y) / 2;
    const float room = std::min(v[2].x - v[0].x, v[2].y - v[0].y) / 2;
    Bounds box = ProgramBox(session);
    if (!box.empty) {
      const float s = CodeCanvas::Scale(content) * scale.x;
      const float margin = s * kMarginUnits;
      const float need = margin + std::max(box.x1 - box.x0, box.y1 - box.y0) / 2;
      if (need > room) {
        const float shrink = room / need;
        content->transform().SetLocalScale({scale.x * shrink, scale.y * shrink, scale.z});
        box = ProgramBox(session);
      }
      // Its centre onto the workspace's centre, in the content's parent's units.
      const float unit = CodeCanvas::Scale(content);
      const engine::Vector3 move{(cx - (box.x0 + box.x1) / 2) / unit, (cy - (box.y0 + box.y1) / 2) / unit, 0};
      content->transform().SetLocalPosition(content->transform().localPosition() + move);
      box = ProgramBox(session);
      half = std::min(room, margin * content->transform().localScale().x / scale.x + std::max(box.x1 - box.x0, box.y1 - box.y0) / 2);
    } else {
      half = room / 2;
    }
  }
  const auto screen = editor::DrawScreenWithout(hide, engine::Color{0, 0, 0, 0});
  if (content) {
    content->transform().SetLocalScale(scale);
    content->transform().SetLocalPosition(position);
  }
  if (!screen) {
    engine::Log::Warning("code: no preview: the screen cannot be drawn offscreen");
    return {};
  }
  if (!(half > 0)) cx = screen->width / 2.0f, cy = screen->height / 2.0f, half = std::min(screen->width, screen->height) / 4.0f;
  // The card fits the square into its face, keeping it square.
  const engine::Bitmap cut = editor::CutScreen(*screen, cx - half, cy - half, cx + half, cy + half);
  if (cut.empty()) return {};
  return engine::ImageCodec::EncodePng(cut);
}

}  // namespace CodePreview
