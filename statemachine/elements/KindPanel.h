#pragma once
// KindPanel: the open settings panel as a kind's rows see it. Each kind declares its rows with its
// other parts (a PanelForm in its family's file); the panel component that builds the rows and runs
// them lies above the kinds and implements this. Main thread. A row that keeps the panel past the
// call (a subscription) holds handle(), which reads as null once the panel is gone.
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
#include "statemachine/elements/DataHolder.h"
#include "ui/matrix/LedScreenCode.h"
#include "ui/matrix/PictureGallery.h"
#include "ui/widgets/ColorWheel.h"

class MotorSetupWindow;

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
  engine::Ref<engine::Image> swatch;  // beside a wheel: the colour chosen on it
  engine::Ref<LedScreenCode> painter;
  engine::Ref<engine::Image> bar;
};

class KindPanel {
public:
  virtual ~KindPanel() = default;

  // The holder edited; null once its tile is gone.
  virtual DataHolder* holder() const = 0;
  // The holder as the kind's class, or null.
  template <class H>
  H* Holder() const {
    return dynamic_cast<H*>(holder());
  }
  // The module index or entry number of the element edited (0 for a trigger tile).
  virtual int elementIndex() const = 0;
  virtual void SetElementIndex(int index) = 0;
  // The panel's own object (a kind may put a helper component on it).
  virtual engine::GameObject* panelObject() const = 0;
  // A handle to this panel, for what outlives the call.
  engine::Ref<KindPanel> handle() { return engine::Ref<KindPanel>(this); }

  // A row's widgets by the field's name; null when the panel has no such row.
  virtual const FieldView* View(const std::string& name) const = 0;
  // A widget's event is not the child's edit: the rows are being filled, or no holder is set yet.
  virtual bool quiet() const = 0;
  // After a custom widget wrote the holder: previews and the rows that follow it.
  virtual void Edited() = 0;
  // Fills every row from the holder again, silently (after a press that changed several values).
  virtual void Refill() = 0;
  virtual void ShowRow(const std::string& name, bool shown) = 0;
  // The live reading's bar (0..1) and text.
  virtual void ShowReading(float fraction, const std::string& text) = 0;
  // A preview is due at the next frame whose cooldown has run out.
  virtual void MarkChanged() = 0;
  // Keeps a subscription for the panel's lifetime.
  virtual void Keep(engine::Subscription subscription) = 0;
  // Whether the program of the screen the edited tile lies on runs (previews wait meanwhile).
  virtual bool ProgramRuns() const = 0;
  // The pictures the display panels of the edited tile's screen share; null off every editor screen.
  virtual PictureGallery<BoolGrid>* pictures() const = 0;
  // The motor wiring window of the edited tile's screen; null off every editor screen.
  virtual MotorSetupWindow* motorSetup() const = 0;

  // Panel-local values the kinds keep between edits (a unit, a mode).
  std::map<std::string, int> state;
};
