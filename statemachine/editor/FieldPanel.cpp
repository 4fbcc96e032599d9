/*
 * Builds a settings card from a PanelForm and then runs it. BuildFieldPanel creates the card with
 * a FieldPanel on it, builds the fields' rows with widgets bound to the panel's handlers, and
 * hands the widgets over through TakeViews. From then on views_[i] belongs to form_->fields[i],
 * and this shared index ties rows, handlers and fields together. SetHolder copies the holder's
 * values into the widgets, and the handlers write edits back through the fields' setters. The
 * filling_ and opening_ flags keep a fill from being taken for an edit. Update runs the timed
 * previews and the polling.
 */
#include "statemachine/editor/FieldPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "link/ZukiPlugin.h"
#include "statemachine/editor/CodeRun.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/localization/Vocabulary.h"

namespace {

using engine::GameObject;

// With the default rounding mode 2.5 gives 2 and 3.5 gives 4. Slider values and stored choices
// both pass through here, so they round alike.
int Rounded(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even

}  // namespace

FieldPanel::FieldPanel(const PanelForm& form, engine::Ref<engine::Text> title) : form_(&form), title_(std::move(title)) {}

// The index counts from zero and the title from one: index 0 of a numbered form shows the
// translated name followed by 1. Other forms keep the title they were built with.
void FieldPanel::SetElementIndex(int index) {
  SettingsCode::SetElementIndex(index);
  if (!form_->numbered) return;
  const std::string name = Zukiworks::Localization::Vocabulary::Instance().Item(form_->titleKey);
  kit::SetText(title_.Get(), kit::Text::Plain(name + " " + std::to_string(index + 1)));
}

// The base class takes the holder first because the form's callbacks and the edit handlers reach
// it through holder(). After the rows are filled and the widget values written back, one preview
// and one edited call cover the whole opening. With a null holder the rows stay as they are and
// the handlers write nothing.
void FieldPanel::SetHolder(DataHolder* holder) {
  SettingsCode::SetHolder(holder);
  if (!holder) return;
  // The kind's own state first (a mode read from the holder), then the rows.
  if (form_->open) form_->open(*this);
  for (std::size_t i = 0; i < views_.size(); ++i) FillRow(static_cast<int>(i));
  // Values past a widget's range come back into the holder as the widget holds them.
  opening_ = true;
  // FillRow sets widgets without notifying, so a value the widget had to limit would stay
  // unlimited in the holder without this pass. If a slider that ends at 100 is given a stored 120,
  // it holds 100, and 100 is written back.
  for (std::size_t i = 0; i < views_.size(); ++i) {
    const FieldView& v = views_[i];
    const Field& f = form_->fields[i];
    // Going through SliderChanged also rounds the value and renews the row's text.
    if (f.kind == FieldKind::Slider && v.slider && f.set) SliderChanged(static_cast<int>(i), v.slider->value());
    // The setter is called directly, since the preview after the loop covers this change too.
    if (f.kind == FieldKind::Colour && v.wheel && f.setColour) f.setColour(*this, v.wheel->value());
  }
  opening_ = false;
  // For a form with timed previews this makes Update send the opening values. previewCooldown_
  // starts at zero, so a new panel does so on its first frame.
  changed_ = true;
  if (form_->previewSeconds == 0 && form_->preview) form_->preview(*this);
  if (form_->edited) form_->edited(*this);
}

// Without a session the program counts as not running.
bool FieldPanel::ProgramRuns() const {
  const CodeSession* session = CodeSession::Of(holder());
  return session && session->run().running();
}

PictureGallery<BoolGrid>* FieldPanel::pictures() const {
  CodeSession* session = CodeSession::Of(holder());
  return session ? &session->pictures() : nullptr;
}

// Goes from session to workspace to view. The result is null when the session or the workspace is
// missing, so callers must check it.
MotorSetupWindow* FieldPanel::motorSetup() const {
  const CodeSession* session = CodeSession::Of(holder());
  const WorkspaceCode* workspace = session ? session->workspace() : nullptr;
  return workspace ? workspace->view().motorSetup.Get() : nullptr;
}

// Walks views_ and not the form's fields, because views_ is empty until TakeViews: a name looked
// up while the rows are being built gives null and reads nothing past the end. If two fields share
// a name, the first one is found.
const FieldView* FieldPanel::View(const std::string& name) const {
  for (std::size_t i = 0; i < views_.size(); ++i)
    if (form_->fields[i].name == name) return &views_[i];
  return nullptr;
}

const Field* FieldPanel::FieldNamed(const std::string& name) const {
  for (const Field& f : form_->fields)
    if (f.name == name) return &f;
  return nullptr;
}

// Copies one field from the holder into its widget. filling_ stays set during the whole switch, so
// a widget that notifies while it is being set causes no write-back. The cases must leave with
// break and not return, or the flag would stay set and later edits would be dropped. A field
// without a getter or a widget is left alone.
void FieldPanel::FillRow(int i) {
  const Field& f = form_->fields[i];
  FieldView& v = views_[i];
  filling_ = true;
  switch (f.kind) {
    case FieldKind::Slider:
      if (v.slider && f.get) {
        v.slider->SetValueWithoutNotify(f.get(*this));
        // The text is made from the widget's value and not the getter's, so it agrees with the
        // handle when the slider limits the number.
        kit::SetText(v.value.Get(), kit::Text::Plain(SliderText(i, Rounded(v.slider->value()))));
      }
      break;
    case FieldKind::Switch:
      if (v.toggle && f.get) v.toggle->SetIsOnWithoutNotify(f.get(*this) != 0);
      break;
    case FieldKind::Choice:
      if (f.get) ShowChoice(i, Rounded(f.get(*this)));
      break;
    case FieldKind::TextInput:
      if (v.input && f.getText) {
        v.input->SetTextWithoutNotify(f.getText(*this));
        if (f.counter) kit::SetText(v.value.Get(), kit::Text::Plain(std::to_string(v.input->text().size()) + "/" + std::to_string(f.limit)));
      }
      break;
    case FieldKind::Colour:
      if (v.wheel && f.getColour) v.wheel->Set(f.getColour(*this));
      break;
    case FieldKind::Painter:
      // A painter built by code takes its size when it starts; it is filled after that.
      if (!updated_) {
        // Update does the waiting fill on its first frame with a holder.
        painterPending_ = true;
        break;
      }
      if (v.painter && f.getGrid)
        if (BoolGridPtr grid = f.getGrid(*this)) v.painter->SetMatrix(*grid);
      break;
    case FieldKind::Custom:
      // While this step runs quiet() is true, so a custom row can tell a fill from a user's edit.
      if (f.fill && v.root) f.fill(*this, v.root.Get());
      break;
    // These kinds take nothing from the holder here; readings get their values from ShowReading.
    case FieldKind::Button:
    case FieldKind::Reading:
    case FieldKind::Note:
      break;
  }
  filling_ = false;
}

// formatIn comes before format because it also receives the panel, so its text can depend on more
// than the number. With neither, the plain number is shown.
std::string FieldPanel::SliderText(int i, int value) {
  const Field& f = form_->fields[i];
  if (f.formatIn) return f.formatIn(*this, value);
  return f.format ? f.format(value) : std::to_string(value);
}

void FieldPanel::Refill() {
  for (std::size_t i = 0; i < views_.size(); ++i) FillRow(static_cast<int>(i));
}

// Marks the choice by background colour alone. An option outside the list, such as -1, leaves all
// the buttons in the secondary colour.
void FieldPanel::ShowChoice(int i, int option) {
  FieldView& v = views_[i];
  for (std::size_t k = 0; k < v.optionBackgrounds.size(); ++k)
    if (auto* bg = kit::Ref(v.optionBackgrounds[k], "FieldView.optionBackgrounds"))
      bg->SetColor(kit::RoleColour(static_cast<int>(k) == option ? kit::Role::Main : kit::Role::Secondary));
}

// Common last step of the edit handlers. With previewSeconds at zero the preview goes out at once;
// with a positive value changed_ leaves it to Update, so dragging a slider does not send a preview
// for each step. The edited callback runs right away in both cases.
void FieldPanel::AfterEdit() {
  changed_ = true;
  if (opening_) return;  // the opening previews once, after every row
  if (form_->previewSeconds == 0 && form_->preview) form_->preview(*this);
  if (form_->edited) form_->edited(*this);
}

// The text is renewed before the guard, so it follows the handle even when nothing is written. The
// guard drops calls made during a fill, without a holder, or for a field that has no setter.
void FieldPanel::SliderChanged(int i, float value) {
  const Field& f = form_->fields[i];
  const int n = Rounded(value);
  kit::SetText(views_[i].value.Get(), kit::Text::Plain(SliderText(i, n)));
  if (filling_ || !holder() || !f.set) return;
  f.set(*this, n);
  AfterEdit();
}

// Switches share the numeric setter with sliders and choices: 1 is on and 0 is off. In the other
// direction FillRow takes any value but 0 as on.
void FieldPanel::SwitchChanged(int i, bool on) {
  const Field& f = form_->fields[i];
  if (filling_ || !holder() || !f.set) return;
  f.set(*this, on ? 1 : 0);
  AfterEdit();
}

// Needs no filling_ check, because FillRow only recolours the options and causes no click. The
// option is its position in the field's list, counted from zero.
void FieldPanel::ChoiceChanged(int i, int option) {
  const Field& f = form_->fields[i];
  if (!holder() || !f.set) return;
  ShowChoice(i, option);
  f.set(*this, option);
  AfterEdit();
}

// A press counts as an edit: the panel is marked changed and previewed whatever the press step
// did.
void FieldPanel::ButtonPressed(int i) {
  const Field& f = form_->fields[i];
  if (!holder() || !f.press) return;
  f.press(*this);
  AfterEdit();
}

void FieldPanel::TextChanged(int i, const std::string& text) {
  const Field& f = form_->fields[i];
  if (f.counter) kit::SetText(views_[i].value.Get(), kit::Text::Plain(std::to_string(text.size()) + "/" + std::to_string(f.limit)));
  if (filling_ || !holder() || !f.setText) return;
  f.setText(*this, text);
  AfterEdit();
}

void FieldPanel::ColourChanged(int i, engine::Color colour) {
  const Field& f = form_->fields[i];
  if (filling_ || !holder() || !f.setColour) return;
  f.setColour(*this, colour);
  AfterEdit();
}

void FieldPanel::PainterChanged(int i) {
  const Field& f = form_->fields[i];
  const FieldView& v = views_[i];
  if (filling_ || !holder() || !f.setGrid || !v.painter) return;
  f.setGrid(*this, v.painter->Value());
  AfterEdit();
}

// Only the object is switched off. A hidden row is still filled by Refill, so it is up to date
// when shown again. An unknown name does nothing.
void FieldPanel::ShowRow(const std::string& name, bool shown) {
  if (const FieldView* v = View(name))
    if (auto* o = v->root.Get()) o->SetActive(shown);  // a custom row may build no root of its own
}

// Gives the same bar and text to all Reading rows of the form. The fraction is held between 0 and
// 1, so 1.2 draws a full bar, while the text is shown as given.
void FieldPanel::ShowReading(float fraction, const std::string& text) {
  for (std::size_t i = 0; i < views_.size(); ++i) {
    if (form_->fields[i].kind != FieldKind::Reading) continue;
    if (auto* bar = kit::Ref(views_[i].bar, "FieldView.bar")) bar->SetFillAmount(std::clamp(fraction, 0.0f, 1.0f));
    kit::SetText(views_[i].value.Get(), kit::Text::Plain(text));
  }
}

// Without a holder nothing runs, and the first frame is not counted as done either. Polling stands
// last because a missing link leaves the method early; a step placed after it would stop whenever
// the link is down.
void FieldPanel::Update() {
  if (!holder()) return;
  if (!updated_) {
    updated_ = true;
    // updated_ is already true at this point, so FillRow fills the painters now and does not put
    // them off again.
    if (painterPending_)
      for (std::size_t i = 0; i < views_.size(); ++i)
        if (form_->fields[i].kind == FieldKind::Painter) FillRow(static_cast<int>(i));
  }
  const float dt = engine::Time::DeltaTime();
  if (form_->previewSeconds > 0 && form_->preview) {
    // The cooldown restarts even when nothing has changed, so an edit waits for the next tick.
    // With previewSeconds at 0.2, an edit made 0.05 s after a tick is previewed about 0.15 s
    // later, together with any other edits made in between.
    previewCooldown_ -= dt;
    if (previewCooldown_ <= 0) {
      if (changed_) {
        changed_ = false;  // before: a preview that must wait marks the change again
        form_->preview(*this);
      }
      previewCooldown_ = form_->previewSeconds;
    }
  }
  if (form_->pollSeconds > 0 && form_->poll) {
    // Without a link there is nothing to ask; the first frame with one asks at once.
    if (ZukiPlugin::ConnectionState() != ZukiPlugin::StateConnected) {
      pollCooldown_ = 0;
      return;
    }
    pollCooldown_ -= dt;
    if (pollCooldown_ <= 0) {
      form_->poll(*this);
      pollCooldown_ = form_->pollSeconds;
    }
  }
}

// closed_ lets the form's close step run at most once. The step is skipped without a holder, as
// there is then no element to finish.
void FieldPanel::OnDestroy() {
  subscriptions_.clear();
  if (closed_) return;
  closed_ = true;
  if (form_->close && holder()) form_->close(*this);
}

// ---- building ----

namespace {

constexpr float kCaptionMm = 24;
constexpr float kValueMm = 16;
// Of these 84 mm a slider row gives 24 to the caption and 16 to the value, which leaves 44 for the
// slider and the gaps.
constexpr float kRowWidthMm = 84;
constexpr float kRowBesideMm = 76;  // beside a picture: the two fit a phone held sideways

// The height is also set as the minimum, so a crowded card does not squeeze a row below it.
GameObject* Row(GameObject* card, const std::string& name, float heightMm = kit::Size::TapMm, float spacingMm = kit::Size::GapMm,
               float widthMm = kRowWidthMm) {
  return kit::Group(card, name, {.axis = kit::Axis::Row, .spacingMm = spacingMm, .expandCross = false},
                    {.widthMm = widthMm, .heightMm = heightMm, .minHeightMm = heightMm});
}

// A caption ends at its control: left-aligned in its fixed box, a short one ("Speed") stood far
// from its slider.
void Caption(GameObject* row, const std::string& key) {
  kit::Label(row, {.name = "Caption", .text = kit::Text::Key(key), .style = kit::TextStyle::Body, .colour = kit::Palette::InkSoft(),
                   .align = engine::TextAnchor::MiddleRight, .box = {.widthMm = kCaptionMm, .heightMm = kit::Size::TapMm, .minWidthMm = kCaptionMm}});
}

engine::Text* ValueText(GameObject* row, float widthMm = kValueMm) {
  return kit::Label(row, {.name = "Value", .text = kit::Text::Plain(""), .style = kit::TextStyle::Value,
                          .box = {.widthMm = widthMm, .heightMm = kit::Size::TapMm, .minWidthMm = widthMm}});
}

void BuildSlider(GameObject* card, const Field& f, int i, FieldPanel* panel, FieldView& v) {
  GameObject* row = Row(card, f.name);
  Caption(row, f.textKey);
  auto s = kit::Slider(row, {.name = f.name + "Slider", .min = f.min, .max = f.max, .wholeNumbers = true,
                             .box = {.minWidthMm = 30, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  v.slider = s.slider->ref<engine::Slider>();
  v.value = ValueText(row)->ref<engine::Text>();
  // The row's index is bound ahead of the event's own value, which is how one handler serves all
  // the sliders. The other widgets are bound the same way.
  kit::Bind(s.slider->onValueChanged, panel, &FieldPanel::SliderChanged, i);
  v.root = row->ref();
}

void BuildSwitch(GameObject* card, const Field& f, int i, FieldPanel* panel, FieldView& v) {
  GameObject* row = Row(card, f.name);
  // The switch stands right after its caption: at the row's far end it read as another row's.
  Caption(row, f.textKey);
  auto t = kit::Toggle(row, {.name = f.name + "Toggle"});
  v.toggle = t.toggle->ref<engine::Toggle>();
  kit::Bind(t.toggle->onValueChanged, panel, &FieldPanel::SwitchChanged, i);
  v.root = row->ref();
}

void BuildChoice(GameObject* card, const Field& f, int i, FieldPanel* panel, FieldView& v) {
  // More than four options stand 1 mm apart to leave more of the row's width to the buttons.
  GameObject* row = Row(card, f.name, kit::Size::TapMm, f.options.size() > 4 ? 1.0f : kit::Size::GapMm);
  if (!f.textKey.empty()) Caption(row, f.textKey);
  for (std::size_t k = 0; k < f.options.size(); ++k) {
    // Plain options are shown as written on square keys of tap size. Translated ones differ in
    // length from language to language, so they share the row's free width.
    auto b = kit::Button(row, {.name = f.name + std::to_string(k), .text = f.plainOptions ? kit::Text::Plain(f.options[k]) : kit::Text::Key(f.options[k]),
                               .box = f.plainOptions ? kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)
                                                     : kit::Box{.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
    v.options.push_back(b.button->ref<engine::Button>());
    v.optionBackgrounds.push_back(b.background->ref<engine::Image>());
    kit::Bind(b.button->onClick, panel, &FieldPanel::ChoiceChanged, i, static_cast<int>(k));
  }
  v.root = row->ref();
}

// `lastRow`: the row the last field was built in, which a button marked inRow joins.
void BuildButton(GameObject* card, const Field& f, int i, FieldPanel* panel, FieldView& v, GameObject* lastRow) {
  // A button in a row of others shows its picture only.
  if (f.inRow && lastRow) {
    auto b = kit::Button(lastRow, {.name = f.name, .icon = f.icon, .iconMm = 6, .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
    v.button = b.button->ref<engine::Button>();
    kit::Bind(b.button->onClick, panel, &FieldPanel::ButtonPressed, i);
    // The root is the button and not the shared row, so hiding this field leaves the row's other
    // controls in place.
    v.root = b.button->gameObject()->ref();
    return;
  }
  GameObject* row = Row(card, f.name);
  auto b = kit::Button(row, {.name = f.name, .text = f.textKey.empty() ? kit::Text{} : kit::Text::Key(f.textKey), .icon = f.icon,
                             .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  v.button = b.button->ref<engine::Button>();
  kit::Bind(b.button->onClick, panel, &FieldPanel::ButtonPressed, i);
  v.root = row->ref();
}

void BuildText(GameObject* card, const Field& f, int i, FieldPanel* panel, FieldView& v) {
  GameObject* row = Row(card, f.name);
  Caption(row, f.textKey);
  // The box catches the taps for the input field added to it below; the label inside only shows
  // the text.
  auto* box = kit::Panel(row, {.name = f.name + "Box", .colour = kit::Palette::Field(), .catchesTaps = true,
                               .box = {.heightMm = kit::Size::TapMm, .minWidthMm = 20, .flexibleWidth = 1}});
  kit::AddGroup(box->gameObject(), {.axis = kit::Axis::Row, .padMm = 1.5f, .expandCross = false});
  auto* text = kit::Label(box->gameObject(), {.name = "Text", .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft,
                                               .ellipsis = false, .box = {.heightMm = kit::Size::TapMm - 3, .flexibleWidth = 1}});
  auto* field = box->gameObject()->AddComponent<engine::InputField>();
  field->textComponent = text->ref<engine::Text>();
  // For a text field limit counts characters; BuildPainter uses the same member as the side of its
  // grid.
  field->characterLimit = f.limit;
  v.input = field->ref<engine::InputField>();
  // Without a counter v.value stays empty, which is why its writers check f.counter first.
  if (f.counter) v.value = ValueText(row)->ref<engine::Text>();
  kit::Bind(field->onValueChanged, panel, &FieldPanel::TextChanged, i);
  v.root = row->ref();
}

void BuildColour(GameObject* card, const Field& f, int i, FieldPanel* panel, FieldView& v) {
  // The wheel and its swatch stand no taller than the rows beside them (a title and three rows),
  // so the panel stays low enough for a phone held sideways.
  constexpr float side = 30, swatchWidth = 18, swatchHeight = 6, rim = 0.8f, spacing = 1.5f;
  GameObject* column = kit::Group(card, f.name, {.spacingMm = spacing, .expandCross = false}, {.widthMm = side + 2 * kit::Size::GapMm});
  auto* wheel = ColorWheel::Build(column, f.name + "Wheel", side);
  v.wheel = wheel->ref<ColorWheel>();
  // Under the wheel, the colour it holds: a rim keeps a white or pale choice apart from the card.
  auto* frame = kit::Panel(column, {.name = "colorIndicator", .colour = kit::Palette::Field(), .sprite = "pill", .box = kit::Fixed(swatchWidth, swatchHeight)});
  auto* swatch = kit::Panel(frame->gameObject(), {.name = "Colour", .colour = wheel->value(), .sprite = "pill", .place = {.offsetMinMm = {rim, rim}, .offsetMaxMm = {-rim, -rim}}});
  v.swatch = frame->ref<engine::Image>();
  // The callback holds refs and looks them up on each event, so a swatch or panel that is gone is
  // skipped. The swatch follows each colour the wheel reports, while ColourChanged decides whether
  // it counts as an edit.
  panel->Keep(wheel->onValueChanged.Subscribe([p = panel->ref<FieldPanel>(), s = swatch->ref<engine::Image>(), i](engine::Color c) {
    if (engine::Image* shown = s.Get()) shown->SetColor(c);
    if (FieldPanel* self = p.Get()) self->ColourChanged(i, c);
  }));
  v.root = column->ref();
}

void BuildPainter(GameObject* card, const Field& f, int i, FieldPanel* panel, FieldView& v) {
  // limit is the number of pixels along one side, or 8 when it is not set. Grids up to 8 use
  // pixels of 4.6 mm, so 8 gives 36.8 mm. Larger ones use 2.6 mm, so 16 gives 41.6 mm and takes
  // only a little more room.
  const int size = f.limit > 0 ? f.limit : 8;
  const float pixelMm = size > 8 ? 2.6f : 4.6f;
  const float side = pixelMm * static_cast<float>(size);
  // Room above and below, so the handles of the sliders around never cover a pixel.
  GameObject* row = Row(card, f.name, side + 2 * kit::Size::GapMm, kit::Size::GapMm, side + 2 * kit::Size::GapMm);
  // This flexible space and its twin after the painter share the free width, which centres the
  // painter in the row.
  kit::Node(row, "Space", {.flexibleWidth = 1});
  GameObject* area = kit::Node(row, f.name + "Painter", kit::Fixed(side, side));
  kit::Panel(area, {.name = "Back", .colour = kit::Palette::Navy()});
  GameObject* centre = kit::Node(area, "Pixels", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  auto* painter = LedScreenCode::AddPainter(centre, size, kit::Mm(area, pixelMm));
  v.painter = painter->ref<LedScreenCode>();
  kit::Node(row, "Space", {.flexibleWidth = 1});
  // The grid sent with the event is ignored, because PainterChanged reads the whole grid from the
  // painter itself.
  panel->Keep(painter->onValueChanged.Subscribe([p = panel->ref<FieldPanel>(), i](BoolGrid&) {
    if (FieldPanel* self = p.Get()) self->PainterChanged(i);
  }));
  v.root = row->ref();
}

void BuildReading(GameObject* card, const Field& f, FieldView& v) {
  GameObject* row = Row(card, f.name);
  Caption(row, f.textKey);
  auto* track = kit::Panel(row, {.name = f.name + "Track", .colour = kit::Palette::Field(), .sprite = "",
                                 .box = {.heightMm = 3, .minWidthMm = 30, .flexibleWidth = 1}});
  auto* bar = kit::Panel(track->gameObject(), {.name = "Bar", .colour = kit::Palette::Green(), .sprite = ""});
  // A filled image draws the part given by its fill amount, so ShowReading moves the bar without
  // touching the layout.
  bar->SetType(engine::ImageType::Filled);
  bar->SetFillMethod(engine::FillMethod::Horizontal);
  bar->SetFillAmount(0);
  v.bar = bar->ref<engine::Image>();
  v.value = ValueText(row)->ref<engine::Text>();
  // The dash stands until the first ShowReading, so a missing reading is not taken for zero.
  kit::SetText(v.value.Get(), kit::Text::Plain("–"));
  v.root = row->ref();
}

void BuildNote(GameObject* card, const Field& f, FieldView& v) {
  GameObject* row = Row(card, f.name);
  // Keeping the label in v.value lets a kind find the note through View and change its text.
  v.value = kit::Label(row, {.name = "Note", .text = f.textKey.empty() ? kit::Text::Plain("") : kit::Text::Key(f.textKey), .style = kit::TextStyle::Body, .colour = kit::Palette::Green(),
                             .box = {.heightMm = kit::Size::TapMm, .flexibleWidth = 1}})->ref<engine::Text>();
  v.root = row->ref();
}

}  // namespace

// The panel must exist before the rows, since their widgets bind to it, it keeps their
// subscriptions, and custom build steps receive it. During those steps View still finds nothing.
// The returned card shows no stored values until SetHolder is called on its panel.
GameObject* BuildFieldPanel(const PanelForm& form, GameObject* parent) {
  // A picture to paint or a colour wheel stands on the left, the other rows on the right, so the
  // panel stays low enough for a phone held sideways.
  GameObject* card = kit::Card(parent, {.name = "Settings", .group = {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm,
                                                                      .padMm = kit::Size::PadMm, .expandCross = false}});
  auto beside = [](const Field& f) {
    return f.kind == FieldKind::Colour || f.kind == FieldKind::Painter || (f.kind == FieldKind::Custom && !f.inRows);
  };
  const bool visual = std::any_of(form.fields.begin(), form.fields.end(), beside);
  // left is null when no field belongs beside the rows. The same test picks each field's parent
  // below, so a null left is not used as one.
  GameObject* left = visual ? kit::Group(card, "Visual", {.spacingMm = 1, .expandCross = false}) : nullptr;
  GameObject* rows = kit::Group(card, "Rows", {.spacingMm = 1, .expandCross = false});
  auto* fitter = card->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  engine::Text* title = kit::Label(rows, {.name = "Title", .text = kit::Text::Key(form.titleKey), .style = kit::TextStyle::Title,
                                          .box = {.widthMm = kRowWidthMm, .heightMm = 7}});
  std::vector<FieldView> views(form.fields.size());
  auto* panel = card->AddComponent<FieldPanel>(form, title->ref<engine::Text>());
  GameObject* lastRow = nullptr;
  for (std::size_t n = 0; n < form.fields.size(); ++n) {
    const Field& f = form.fields[n];
    const int i = static_cast<int>(n);
    GameObject* to = beside(f) ? left : rows;
    switch (f.kind) {
      case FieldKind::Slider: BuildSlider(to, f, i, panel, views[n]); break;
      case FieldKind::Switch: BuildSwitch(to, f, i, panel, views[n]); break;
      case FieldKind::Choice: BuildChoice(to, f, i, panel, views[n]); break;
      case FieldKind::Button: BuildButton(to, f, i, panel, views[n], lastRow); break;
      case FieldKind::TextInput: BuildText(to, f, i, panel, views[n]); break;
      case FieldKind::Colour: BuildColour(to, f, i, panel, views[n]); break;
      case FieldKind::Painter: BuildPainter(to, f, i, panel, views[n]); break;
      case FieldKind::Reading: BuildReading(to, f, views[n]); break;
      case FieldKind::Note: BuildNote(to, f, views[n]); break;
      case FieldKind::Custom:
        // A custom field without a build step, or whose step returns null, keeps an empty root;
        // FillRow and ShowRow then pass over it.
        if (f.build)
          if (GameObject* o = f.build(to, *panel)) views[n].root = o->ref();
        break;
    }
    // Buttons that join a row do not replace lastRow, so after a slider two buttons marked inRow
    // both land in the slider's row. With no row before it, such a button gets a row of its own.
    if (!beside(f) && !f.inRow)
      if (auto* o = views[n].root.Get()) lastRow = o;
    // shown is asked once, while building. A field it turns down is still built and only switched
    // off, so views and fields keep the same indices.
    if (f.shown && !f.shown())
      if (auto* o = views[n].root.Get()) o->SetActive(false);
  }
  // Beside a picture the rows (and the title above them) are narrower.
  if (const auto* full = title->GetComponent<engine::LayoutElement>(); visual && full) {
    // The width is read before the loop because the title is itself a child of rows and is
    // narrowed too. Children within half a unit of that width are scaled by 76/84, so 84 mm
    // becomes 76 mm; those given another width keep it.
    const float wide = full->preferredWidth();
    for (int k = 0; k < rows->childCount(); ++k)
      if (auto* e = rows->child(k)->GetComponent<engine::LayoutElement>(); e && std::abs(e->preferredWidth() - wide) < 0.5f)
        e->SetPreferredWidth(wide * kRowBesideMm / kRowWidthMm);
  }
  // SetHolder has to come after this: with views_ still empty it would fill no row.
  panel->TakeViews(std::move(views));
  return card;
}
