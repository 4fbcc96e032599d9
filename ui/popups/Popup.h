#pragma once
// Popup : engine::Component. The root of a pop-up: grows and fades in when it starts, shrinks and
// fades out when closed, with input blocked while it moves.
#include <functional>
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

class Popup : public engine::Component {
public:
  bool animate = true;

  // The workspace content an opener moved (or zoomed) to bring the pop-up into view, and the local
  // position (and scale) it glides back to when the pop-up closes. Unset: nothing moves back.
  void SetContentReturn(engine::GameObject& content, engine::Vector3 p, std::optional<engine::Vector3> scale = std::nullopt) {
    content_ = content.ref();
    contentPosition_ = p;
    contentScale_ = scale;
  }

  // Closes the pop-up: at once without `animate`, else after a 0.2 s shrink and fade, while the
  // content glides back. A second call while closing does nothing.
  void DestroyThis();
  // Scale and alpha from `start` to `end` over 0.2 s; input is off meanwhile; then `action`.
  void Animate(float start, float end, std::function<void()> action = {});
  bool closing() const { return closing_; }

protected:
  // Start: runs before the first drawing, so the pop-up is never seen at full size before it grows.
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Ref<engine::GameObject> content_;
  std::optional<engine::Vector3> contentPosition_;
  std::optional<engine::Vector3> contentScale_;
  bool closing_ = false;
};
