#pragma once
// The hint bubble service.
// - HintController : engine::Component of the editor screens, holding the bubble's template.
//   AddHint is what the editors call when a state or an arrow is made; it shows nothing (hints
//   are switched off), but its arguments are a hint as Hint::SetHint takes it.
// - Hint : engine::Component, the bubble: a text in a window that follows its target at an offset
//   and goes with it.
// - HintKiller : engine::Component, put on the target: a tap on it closes the hint and removes
//   the killer.
#include <functional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace help {

class Hint;

struct HintView {
  engine::Ref<engine::Text> label{};
  engine::Ref<engine::RectTransform> window{};
};

class Hint : public engine::Component {
public:
  explicit Hint(HintView view) : view_(std::move(view)) {}

  // Text, the window's size (local units) and pivot, the offset from the target (local units) and
  // the target; puts a HintKiller on the target.
  void SetHint(const std::string& text, float width, float height, float x, float y, engine::Vector2 offset,
               engine::RectTransform* target);
  void Kill();
  engine::RectTransform* target() const { return target_.Get(); }

protected:
  // Update: follows the target, or goes once the target is gone.
  void Update() override;

private:
  HintView view_;
  engine::Vector2 offset_{};
  engine::Ref<engine::RectTransform> target_;
};

class HintKiller : public engine::Component, public engine::IPointerClickHandler {
public:
  explicit HintKiller(engine::Ref<Hint> hint) : hint_(std::move(hint)) {}
  void OnPointerClick(engine::PointerEventData&) override;
  Hint* hint() const { return hint_.Get(); }

private:
  engine::Ref<Hint> hint_;
};

class HintController : public engine::Component {
public:
  // Builds a hint bubble under a parent (screen data).
  using Template = std::function<Hint*(engine::GameObject* parent)>;
  explicit HintController(Template hintTemplate = {}) : template_(std::move(hintTemplate)) {}

  // Does nothing: no hint is made or shown.
  void AddHint(const std::string& text, float width, float height, float x, float y, engine::Vector2 offset,
               engine::RectTransform* target);

private:
  Template template_;
};

}  // namespace help
