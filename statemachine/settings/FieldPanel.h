#pragma once
// FieldPanel : SettingsCode. The settings panel of every kind: built from the kind's PanelForm, it
// fills its rows from the holder when the holder is set, writes every edit straight back, sends
// the kind's previews at their rate and polls the robot's readings while the link is up, and runs
// the kind's closing step when its pop-up closes.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/settings/PanelForm.h"
#include "ui/matrix/LedScreenCode.h"
#include "ui/widgets/ColorWheel.h"

// The widgets of one row; only those of its kind are set.
struct FieldView {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> value;  // a slider's value text, a text field's counter, a reading's text
  engine::Ref<engine::Toggle> toggle;
  std::vector<engine::Ref<engine::Button>> options;
  std::vector<engine::Ref<engine::Image>> optionBackgrounds;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::InputField> input;
  engine::Ref<ColorWheel> wheel;
  engine::Ref<LedScreenCode> painter;
  engine::Ref<engine::Image> bar;
};

class FieldPanel : public SettingsCode {
public:
  FieldPanel(const PanelForm& form, engine::Ref<engine::Text> title);
  // The rows' widgets, in the order of the form's fields; given once the rows are built.
  void TakeViews(std::vector<FieldView> views) { views_ = std::move(views); }

  const PanelForm& form() const { return *form_; }
  engine::Text* title() const { return title_.Get(); }
  void SetElementIndex(int index) override;
  void SetHolder(DataHolder* holder) override;

  // The holder as the kind's class, or null.
  template <class H>
  H* Holder() const {
    return dynamic_cast<H*>(holder());
  }

  // A row's widgets by the field's name; null when the panel has no such row.
  const FieldView* View(const std::string& name) const;
  const Field* FieldNamed(const std::string& name) const;

  // The edit handlers the widgets call.
  void SliderChanged(int field, float value);
  void SwitchChanged(int field, bool on);
  void ChoiceChanged(int field, int option);
  void ButtonPressed(int field);
  void TextChanged(int field, const std::string& text);
  void ColourChanged(int field, engine::Color colour);
  void PainterChanged(int field);

  // A widget's event is not the child's edit: the rows are being filled, or no holder is set yet.
  bool quiet() const { return filling_ || !holder(); }
  // After a custom widget wrote the holder: previews and the rows that follow it.
  void Edited() { AfterEdit(); }
  // Fills every row from the holder again, silently (after a press that changed several values).
  void Refill();
  // Shows or hides a row.
  void ShowRow(const std::string& name, bool shown);
  // The live reading's bar (0..1) and text.
  void ShowReading(float fraction, const std::string& text);
  // A preview is due at the next frame whose cooldown has run out.
  void MarkChanged() { changed_ = true; }
  bool changed() const { return changed_; }
  // Keeps a subscription for the panel's lifetime.
  void Keep(engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

  // Panel-local values the kinds keep between edits (a unit, a mode).
  std::map<std::string, int> state;

protected:
  void Update() override;
  void OnDestroy() override;

private:
  void FillRow(int field);
  std::string SliderText(int field, int value);
  void ShowChoice(int field, int option);
  void AfterEdit();

  const PanelForm* form_;
  std::vector<FieldView> views_;
  engine::Ref<engine::Text> title_;
  std::vector<engine::Subscription> subscriptions_;
  bool filling_ = false;
  bool opening_ = false;
  bool updated_ = false;  // the first frame has run: every widget has started
  bool painterPending_ = false;
  bool changed_ = false;
  bool closed_ = false;
  float previewCooldown_ = 0;
  float pollCooldown_ = 0;
};

// Builds the panel of `form` under `parent` (the pop-up); `form` must outlive the panel.
engine::GameObject* BuildFieldPanel(const PanelForm& form, engine::GameObject* parent);
