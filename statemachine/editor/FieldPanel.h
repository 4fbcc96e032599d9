#pragma once
// FieldPanel : SettingsCode, KindPanel. The settings panel of every kind: built from the kind's PanelForm, it
// fills its rows from the holder when the holder is set, writes every edit straight back, sends
// the kind's previews at their rate and polls the robot's readings while the link is up, and runs
// the kind's closing step when its pop-up closes.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/elements/KindPanel.h"
#include "statemachine/elements/PanelForm.h"

class FieldPanel : public SettingsCode, public KindPanel {
public:
  FieldPanel(const PanelForm& form, engine::Ref<engine::Text> title);
  // The rows' widgets, in the order of the form's fields; given once the rows are built.
  void TakeViews(std::vector<FieldView> views) { views_ = std::move(views); }

  const PanelForm& form() const { return *form_; }
  engine::Text* title() const { return title_.Get(); }
  int elementIndex() const override { return SettingsCode::elementIndex(); }
  void SetElementIndex(int index) override;
  DataHolder* holder() const override { return SettingsCode::holder(); }
  void SetHolder(DataHolder* holder) override;
  engine::GameObject* panelObject() const override { return gameObject(); }

  const FieldView* View(const std::string& name) const override;
  const Field* FieldNamed(const std::string& name) const;

  // The edit handlers the widgets call.
  void SliderChanged(int field, float value);
  void SwitchChanged(int field, bool on);
  void ChoiceChanged(int field, int option);
  void ButtonPressed(int field);
  void TextChanged(int field, const std::string& text);
  void ColourChanged(int field, engine::Color colour);
  void PainterChanged(int field);

  bool quiet() const override { return filling_ || !holder(); }
  void Edited() override { AfterEdit(); }
  void Refill() override;
  void ShowRow(const std::string& name, bool shown) override;
  void ShowReading(float fraction, const std::string& text) override;
  void MarkChanged() override { changed_ = true; }
  bool changed() const { return changed_; }
  void Keep(engine::Subscription subscription) override { subscriptions_.push_back(std::move(subscription)); }
  // Asks the session of the edited tile's screen.
  bool ProgramRuns() const override;
  PictureGallery<BoolGrid>* pictures() const override;
  MotorSetupWindow* motorSetup() const override;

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
