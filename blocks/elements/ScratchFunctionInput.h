#pragma once
// ScratchFunctionInput : engine::Component. One argument row of the function dialog: its kind of
// row (`type`, set by its template), the text of its input field and the argument's former name.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class InputField;
}

class ScratchFunctionInput : public engine::Component {
public:
  engine::Ref<engine::RectTransform> background;
  std::string type;

  std::string text() const;
  void SetText(const std::string& value);
  // The argument's former name; none for a new row.
  const std::optional<std::string>& old() const { return old_; }
  void SetOld(std::optional<std::string> name) { old_ = std::move(name); }

  // Asks the function dialog to drop this row (bound to the row's remove button).
  // Asks the screen (its session) to remove this input.
  void Remove();
  // The function dialog of the screen subscribes: it drops the row.
  // After 0.2 s deactivates `go` when it still exists.
  void Hide(engine::GameObject* go);
  // Rebuilds the layout from the row's rectangle upwards.
  void RebuildRect();

protected:
  // OnEnable: two frames later the background goes behind the row's other objects.
  void OnEnable() override;

private:
  engine::InputField* field() const;
  engine::Routine SendBackgroundBack();
  engine::Routine HideLater(engine::Ref<engine::GameObject> go);
  std::optional<std::string> old_;
};
