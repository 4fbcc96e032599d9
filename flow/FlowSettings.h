#pragma once
// FlowSettings: the panel a tap on a node or trigger opens beside it. Each kind lists its fields
// (FlowSettingsFields.cpp); every control writes straight into the node's data, so there is no
// apply or cancel; a tap beside the panel closes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/FlowActionData.h"
#include "flow/FlowTimerSettings.h"
#include "flow/FlowTriggerData.h"

namespace flow {

class FlowWorkspace;

// One control of a panel.
struct FlowField {
  // Colour: a colour wheel; Text: an input field; Animation: the painter with its frames and
  // gallery (FlowAnimationSettings.h); Wheel: a snapping list of the numbers min to max (a wheel
  // without a caption joins the row before it, after a colon: hours and minutes); Dial: a round
  // slider, clockwise, `turn` per full circle; Timer and Threshold: the timer's dial with its unit
  // and the sensor's graph with its limit (FlowTimerSettings.h, FlowThresholdSettings.h); Picture:
  // the 8 × 8 painter of a Matrix node.
  // Options with pictures show the picture of the value over its caption.
  enum class Kind { Slider, Switch, Options, Colour, Text, Animation, Wheel, Dial, Timer, Threshold, Picture } kind = Kind::Slider;
  std::string textKey;
  float min = 0, max = 1;
  bool whole = true;
  std::vector<std::string> optionKeys;  // Options: the label of each value 0, 1, 2, ...
  int step = 1;                         // Dial
  float turn = 360;
  std::function<float()> get;
  std::function<void(float)> set;
  std::function<engine::Color()> getColour{};
  std::function<void(engine::Color)> setColour{};
  std::function<std::string()> getText{};
  std::function<void(const std::string&)> setText{};
  int limit = 0;  // Text: the most characters
  std::shared_ptr<FlowActionData> action{};  // Animation, Picture: the node whose frames (picture) are painted
  std::shared_ptr<FlowTriggerData> trigger{};  // Timer, Threshold
  std::vector<std::string> optionSprites{};    // Options: a picture per value (or none)
};
// The fields of a node's or trigger's panel (empty for kinds without settings).
std::vector<FlowField> FieldsOf(const std::shared_ptr<FlowActionData>& action);
std::vector<FlowField> FieldsOf(const std::shared_ptr<FlowTriggerData>& trigger);

class FlowSettingsPanel : public engine::Component {
public:
  explicit FlowSettingsPanel(std::vector<FlowField> fields) : fields_(std::move(fields)) {}
  const std::vector<FlowField>& fields() const { return fields_; }
  void SetLabel(int field, engine::Text* label) { labels_.resize(fields_.size()); labels_[field] = label->ref<engine::Text>(); }
  void SetPicture(int field, engine::Image* picture) { pictures_.resize(fields_.size()); pictures_[field] = picture->ref<engine::Image>(); }
  void OnSlider(int field, float value);
  void OnSwitch(int field, bool on);
  void OnOptions(int field);
  void OnColour(int field, engine::Color colour);
  void OnText(int field, const std::string& text);
  void Close();
  void Keep(engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

private:
  std::vector<FlowField> fields_;
  std::vector<engine::Subscription> subscriptions_;
  std::vector<engine::Ref<engine::Text>> labels_;
  std::vector<engine::Ref<engine::Image>> pictures_;
};

// The dimmed area beside the panel: a tap there closes it.
class FlowSettingsBackdrop : public engine::Component, public engine::IPointerClickHandler {
public:
  engine::Ref<FlowSettingsPanel> panel;
  void OnPointerClick(engine::PointerEventData& e) override;
};

// A panel just opened: where it shows on the screen (pixels, y up) and the panel itself, which
// reads as null once it is closed.
struct OpenedSettings {
  engine::Rect rect;
  engine::Ref<FlowSettingsPanel> panel;
};

// Opens the panel of a node (action) or a trigger shown at a screen point (pixels, y up) over the
// screen `onScreen` lies on: beside it, on the half of the screen it is not on. Returns the panel
// and its screen rectangle, so that the drawing can move the node out from under it (empty when
// nothing opened).
std::optional<OpenedSettings> OpenFlowSettings(const engine::GameObject* onScreen, std::shared_ptr<FlowActionData> action,
                                               std::shared_ptr<FlowTriggerData> trigger, engine::Vector2 screen);

}  // namespace flow
