/*
 * Assembles the object tree of one block: a root with its colour and body, rows under it, and the
 * labels, slots, icons and pickers inside the rows. Create must come first; it picks the element
 * component by shape and opens row 0. The part calls then append to the row that line_ points at
 * and register with the element under their id, NextLine moves to the following row, and Build
 * ends the construction and hands out the element. Between the calls the builder keeps a reference
 * to the element, the row number, the layout flag and a hold on the element.
 */
#include "blocks/catalogue/ScratchBuilder.h"

#include "blocks/catalogue/ScratchLook.h"

#include <cassert>

#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchColor.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "link/Module.h"
#include "ui/drawing/UiSprites.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/flow/ColorParent.h"
#include "ui/localization/Vocabulary.h"

namespace {

// The object is created with its RectTransform, so callers can use
// rectTransform<engine::RectTransform>() on it straight away.
engine::GameObject* NewRect(const std::string& name, engine::GameObject* parent) {
  return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}

// A plain label object (the child of a part that shows its text): white on the block, dark in a
// white field.
engine::Text* NewLabel(engine::GameObject* parent, const kit::Text& text, bool onField = false) {
  auto* label = NewRect("Text", parent)->AddComponent<engine::Text>();
  kit::SetText(label, text);
  ScratchLook::Label(label, onField);
  return label;
}

// The colour of the block under construction, darkened for the slots cut into it.
engine::Color Darker(const ScratchElement* e) {
  // Without an element or a ColorParent the base is white. Each colour channel shrinks to 78
  // percent, so 0.5 becomes 0.39, while alpha stays as it is and a slot is no more transparent
  // than its block.
  auto* parent = e ? e->GetComponent<ColorParent>() : nullptr;
  engine::Color c = parent ? parent->color() : engine::Color::White();
  return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
}

// The lookup happens at the call, so what the parts store is the finished text and not the key.
std::string Translated(const std::string& key) { return Zukiworks::Localization::Vocabulary::Instance().Item(key); }

// Adds the statement component for `shape` and its connectors: two for a loop, three for an
// if-else, one for everything else. Shapes other than Double and Triple share the plain
// ScratchBlock, and Event differs from them only by its startBlock flag.
ScratchBlock* AddStatement(engine::GameObject* o, BlockShape shape) {
  ScratchBlock* block = nullptr;
  int connectors = 1;
  if (shape == BlockShape::Double) {
    auto* loop = o->AddComponent<ScratchLoop>();
    loop->tail = engine::Ref<engine::RectTransform>(NewRect("tail", o)->rectTransform<engine::RectTransform>());
    block = loop;
    connectors = 2;
  } else if (shape == BlockShape::Triple) {
    auto* ifElse = o->AddComponent<ScratchIfElse>();
    ifElse->tail = engine::Ref<engine::RectTransform>(NewRect("tail", o)->rectTransform<engine::RectTransform>());
    ifElse->tassel = engine::Ref<engine::RectTransform>(NewRect("tassel", o)->rectTransform<engine::RectTransform>());
    block = ifElse;
    connectors = 3;
  } else {
    block = o->AddComponent<ScratchBlock>();
    block->startBlock = shape == BlockShape::Event;
  }
  // The position in the connectors list matches the number in the object's name, so "connector 1"
  // is connectors[1].
  for (int i = 0; i < connectors; ++i)
    block->connectors.push_back(NewRect("connector " + std::to_string(i), o)->AddComponent<ScratchConnector>()->ref<ScratchConnector>());
  return block;
}

// Create asks only for the three reporter shapes, so the default branch stands for String there.
ScratchVariable::Type ReporterType(BlockShape shape) {
  switch (shape) {
    case BlockShape::Number: return ScratchVariable::Number;
    case BlockShape::Boolean: return ScratchVariable::Boolean;
    default: return ScratchVariable::String;
  }
}

}  // namespace

// Starts a block and overwrites all that the builder held of an earlier one, so one builder can
// make several blocks in turn, each finished with Build before the next Create.
ScratchBuilder& ScratchBuilder::Create(BlockShape shape, const std::string& name, engine::Color colour,
                                       engine::GameObject* parent, bool layOut) {
  engine::GameObject* o = NewRect(name, parent);
  // The colour comes before any row or part, because Row and Darker read it back from this
  // component and would fall back to white without it.
  o->AddComponent<ColorParent>()->SetColor(colour);
  ScratchElement* element = nullptr;
  // The three value shapes become a ScratchVariable; any other shape is a statement and gets
  // connectors from AddStatement.
  if (shape == BlockShape::Number || shape == BlockShape::Boolean || shape == BlockShape::String) {
    auto* reporter = o->AddComponent<ScratchVariable>();
    reporter->type = ReporterType(shape);
    element = reporter;
  } else {
    element = AddStatement(o, shape);
    // A stack block hangs from its top-left corner.
    o->rectTransform<engine::RectTransform>()->SetPivot({0, 1});
    if (auto* loop = dynamic_cast<ScratchLoop*>(element)) ScratchLook::Arm(loop->tail.Get()->gameObject(), colour, true);
    if (auto* ifElse = dynamic_cast<ScratchIfElse*>(element)) {
      ScratchLook::Arm(ifElse->tail.Get()->gameObject(), colour, false);
      ScratchLook::Arm(ifElse->tassel.Get()->gameObject(), colour, true);
    }
  }
  ScratchLook::Body(o, shape, colour);
  element_ = element->ref<ScratchElement>();
  // Back to the first row; otherwise the parts of a second block would start at the row where the
  // previous one ended.
  line_ = 0;
  layOut_ = layOut;
  // Lasts until Build resets it or the next Create replaces it, so the rows and parts are all
  // added while the element is held.
  hold_.emplace(*element);
  // Made here and not by the first part, so even a block without parts has one row.
  Row(0);
  // The triple template has its "else" row from the start.
  if (shape == BlockShape::Triple) Row(1);
  return *this;
}

// Returns row `index`, first making every row missing up to it: with one row present, asking for
// index 2 makes "row 1" and "row 2". An existing row comes back unchanged, so calling this
// repeatedly is harmless. Create must have run.
engine::GameObject* ScratchBuilder::Row(int index) {
  ScratchElement* e = element_.Get();
  assert(e && "ScratchBuilder: a part was added before Create");
  while (static_cast<int>(e->content.size()) <= index) {
    engine::GameObject* row = NewRect("row " + std::to_string(e->content.size()), e->gameObject());
    auto* colour = e->GetComponent<ColorParent>();
    ScratchLook::Row(row, dynamic_cast<ScratchVariable*>(e) != nullptr, colour ? colour->color() : engine::Color::White());
    e->content.push_back(row->ref());
  }
  return e->content[static_cast<std::size_t>(index)].Get();
}

// Counts up before asking for the row, so the first call goes to row 1. On a Triple block that row
// already exists and is reused; elsewhere it is made now, even if no part follows.
ScratchBuilder& ScratchBuilder::NextLine() {
  Row(++line_);
  return *this;
}

// The common start of the simpler parts: an object in the current row, its look, then the
// component T, registered under `id`. `fit` chooses between the look of a part and that of an
// icon.
template <class T>
T* ScratchBuilder::Part(const std::string& id, const std::string& type, bool fit) {
  // A part without an id is named after its type, yet is still registered under the empty id.
  engine::GameObject* o = NewRect(id.empty() ? type : id, Row(line_));
  if (fit)
    ScratchLook::Part(o);
  else
    ScratchLook::Icon(o);
  T* part = o->template AddComponent<T>();
  part->elementType = type;
  element_->AddElement(id, part, line_);
  return part;
}

// A minWidth of zero or less adds no LayoutElement, leaving the label's width to its text.
ScratchBuilder& ScratchBuilder::Text(const std::string& id, const kit::Text& text, float minWidth) {
  ScratchElement* part = Part(id, "text");
  NewLabel(part->gameObject(), text);
  if (minWidth > 0) part->gameObject()->AddComponent<engine::LayoutElement>()->SetMinWidth(minWidth);
  return *this;
}

// Does not go through Part, which would add the slot component first; here the slot has to come
// after its pad and connector.
ScratchBuilder& ScratchBuilder::Number(const std::string& id, float value, float min, float max,
                                       const std::string& nameKey, const std::string& dimensionKey, bool hide) {
  // The pad and the connector exist before the slot wakes, as the slot expects.
  engine::GameObject* o = NewRect(id, Row(line_));
  ScratchLook::Part(o, "reporter_number");
  auto* pad = o->AddComponent<ScratchNumpad>();
  pad->label = NewLabel(o, kit::Text::Plain(""), true)->ref<engine::Text>();
  pad->min = min;
  pad->max = max;
  // An empty key means no name or unit on the pad, so it is never looked up in the vocabulary.
  pad->name = nameKey.empty() ? "" : Translated(nameKey);
  pad->dimension = dimensionKey.empty() ? "" : Translated(dimensionKey);
  pad->hide = hide;
  // Set after the range and `hide`, so the pad already has them when its first value arrives.
  pad->SetValue(value);
  o->AddComponent<ScratchVariableConnector>()->type = ScratchVariable::Number;
  auto* slot = o->AddComponent<ScratchNumberVariable>();
  slot->elementType = "field number";
  element_->AddElement(id, slot, line_);
  return *this;
}

// Same order as Number: label and connector first, the slot last. Unlike BooleanToggle it takes no
// starting value and sets `hide` on the label.
ScratchBuilder& ScratchBuilder::Boolean(const std::string& id) {
  engine::GameObject* o = NewRect(id, Row(line_));
  ScratchLook::Part(o, "reporter_boolean", Darker(element_.Get()));
  auto* label = o->AddComponent<ScratchBooleanLabel>();
  label->labelText = NewLabel(o, kit::Text::Plain(""))->ref<engine::Text>();
  label->hide = true;
  o->AddComponent<ScratchVariableConnector>()->type = ScratchVariable::Boolean;
  auto* slot = o->AddComponent<ScratchBooleanVariable>();
  slot->elementType = "field boolean";
  element_->AddElement(id, slot, line_);
  return *this;
}

ScratchBuilder& ScratchBuilder::BooleanToggle(const std::string& id, bool value) {
  // A toggle is a boolean value without a connector: nothing can be plugged into it.
  engine::GameObject* o = NewRect(id, Row(line_));
  ScratchLook::Part(o, "reporter_number", Darker(element_.Get()));
  auto* label = o->AddComponent<ScratchBooleanLabel>();
  label->labelText = NewLabel(o, kit::Text::Plain(""))->ref<engine::Text>();
  label->SetValue(value);
  auto* slot = o->AddComponent<ScratchBooleanVariable>();
  slot->elementType = "field toggle";
  element_->AddElement(id, slot, line_);
  return *this;
}

// The text field sits on a child object of its own, so it can be hidden while the slot and its
// connector stay active.
ScratchBuilder& ScratchBuilder::String(const std::string& id, const std::string& value, int limit) {
  engine::GameObject* o = NewRect(id, Row(line_));
  ScratchLook::Part(o, "reporter_string");
  engine::GameObject* input = NewRect("Input", o);
  auto* field = input->AddComponent<engine::InputField>();
  field->characterLimit = limit;
  // The starting text is not an edit, so the field's change listeners are not called for it.
  field->SetTextWithoutNotify(value);
  // A text reporter plugs in here like any value; while one is plugged the slot's own text hides.
  o->AddComponent<ScratchVariableConnector>()->type = ScratchVariable::String;
  auto* slot = o->AddComponent<ScratchStringVariable>();
  slot->hide.push_back(input->ref());
  slot->elementType = "field string";
  element_->AddElement(id, slot, line_);
  return *this;
}

ScratchBuilder& ScratchBuilder::Image(const std::string& id, const std::string& sprite, float scale) {
  ScratchElement* part = Part(id, "image", false);
  auto* image = part->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get(sprite));
  image->SetPreserveAspect(true);
  // Scaling the transform changes how large the picture is drawn, not the size of its rect.
  part->gameObject()->rectTransform<engine::RectTransform>()->SetLocalScale({scale, scale, 1});
  return *this;
}

ScratchBuilder& ScratchBuilder::Button(const std::string& id, const std::string& sprite, float scale,
                                       std::function<void()> onClick) {
  ScratchElement* part = Part(id, "button", false);
  engine::GameObject* icon = NewRect("Icon", part->gameObject());
  ScratchLook::FillIcon(icon);
  auto* picture = icon->AddComponent<engine::Image>();
  picture->SetSprite(UiSprites::Get(sprite));
  picture->SetPreserveAspect(true);
  picture->raycastTarget = false;  // the touch square takes the taps
  // Only the icon is scaled, not the part, so a scale of 0.8 draws a smaller picture without
  // shrinking the touch square.
  icon->rectTransform<engine::RectTransform>()->SetLocalScale({scale, scale, 1});
  // The row is too low for a picture a finger can hit: the button is a larger square around it.
  auto* button = ScratchLook::TapArea(part->gameObject())->AddComponent<engine::Button>();
  button->targetGraphic = picture->ref<engine::Graphic>();  // a press dims the picture
  // With an empty function the button still reacts to a press but calls nothing.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return *this;
}

// Entries are vocabulary keys unless `plain` is set, in which case they are shown as given.
ScratchBuilder& ScratchBuilder::Popdown(const std::string& id, const std::vector<std::string>& entries, int selected,
                                        bool plain) {
  ScratchElement* part = Part(id, "popdown");
  // Part has already applied its default look; this call gives the sprite and the darkened colour.
  // The background below relies on the Image being on the object by then.
  ScratchLook::Part(part->gameObject(), "reporter_string", Darker(element_.Get()));
  auto* drop = part->gameObject()->AddComponent<ScratchPopdown>();
  drop->textLabel = NewLabel(part->gameObject(), kit::Text::Plain(""))->ref<engine::Text>();
  drop->background = part->gameObject()->GetComponent<engine::Image>()->ref<engine::Image>();
  std::vector<std::string> texts;
  for (const auto& e : entries) texts.push_back(plain ? e : Translated(e));
  drop->SetValues(std::move(texts));
  // Comes after SetValues because `selected` is an index into those entries.
  drop->Select(selected);
  return *this;
}

// Starts from an empty list. The other overload returns the builder, so the new drop-down is
// fetched back by `id`, which therefore has to be unique within the block.
ScratchBuilder& ScratchBuilder::Popdown(const std::string& id, ModuleType module, const std::string& wordKey) {
  Popdown(id, {}, 0, true);
  // The entries come from the module slots, and the robot's report hides the missing ones.
  auto* modules = element_->GetElement<ScratchPopdown>(id)->gameObject()->AddComponent<ScratchPopdownModule>();
  modules->SetText(Translated(wordKey));
  modules->SetModule(module);
  return *this;
}

// `name` is shown as given, not translated, and also ends the chip's kind name: "steps" gives
// "local number steps".
ScratchBuilder& ScratchBuilder::ParamNumber(const std::string& id, const std::string& name) {
  ScratchElement* part = Part(id, "param number");
  ScratchLook::Part(part->gameObject(), "reporter_number", Darker(element_.Get()));
  NewLabel(part->gameObject(), kit::Text::Plain(name));
  part->gameObject()->AddComponent<ScratchParameterChip>()->kindName = "local number " + name;
  return *this;
}

// The different prefix keeps a boolean parameter apart from a number parameter of the same name.
ScratchBuilder& ScratchBuilder::ParamBoolean(const std::string& id, const std::string& name) {
  ScratchElement* part = Part(id, "param boolean");
  ScratchLook::Part(part->gameObject(), "reporter_boolean", Darker(element_.Get()));
  NewLabel(part->gameObject(), kit::Text::Plain(name));
  part->gameObject()->AddComponent<ScratchParameterChip>()->kindName = "local boolean " + name;
  return *this;
}

ScratchBuilder& ScratchBuilder::Color(const std::string& red, const std::string& green, const std::string& blue) {
  // Has no id of its own, so the object is called "color" and the element registers it under the
  // empty id.
  ScratchElement* part = Part("", "color");
  ScratchLook::Part(part->gameObject(), "rounded_panel");
  auto* swatch = part->gameObject()->AddComponent<ScratchColor>();
  swatch->red = red;
  swatch->green = green;
  swatch->blue = blue;
  swatch->image = part->gameObject()->GetComponent<engine::Image>()->ref<engine::Image>();
  return *this;
}

// Shared by the LED fields. Returns both the part, which the caller gives its field component, and
// the picture that this component must point to.
ScratchBuilder::PicturePart ScratchBuilder::Picture(const std::string& id, const std::string& type, int size) {
  ScratchElement* part = Part(id, type);
  ScratchLook::Part(part->gameObject(), "rounded_panel", Darker(element_.Get()));
  return {part->gameObject(), ScratchLook::Picture(part->gameObject(), size)};
}

ScratchBuilder& ScratchBuilder::Matrix(const std::string& id) {
  PicturePart p = Picture(id, "matrix", 8);
  auto* field = p.part->AddComponent<ScratchMatrix>();
  // Has to agree with the size passed to Picture above, since the field and its picture are sized
  // separately.
  field->SetSize(8);
  field->picture = p.picture->ref<LedScreenCode>();
  return *this;
}

// The same component as Matrix, told apart by its type name and its 16 in place of 8.
ScratchBuilder& ScratchBuilder::Display(const std::string& id) {
  PicturePart p = Picture(id, "display", 16);
  auto* field = p.part->AddComponent<ScratchMatrix>();
  field->SetSize(16);
  field->picture = p.picture->ref<LedScreenCode>();
  return *this;
}

ScratchBuilder& ScratchBuilder::Animation(const std::string& id) {
  PicturePart p = Picture(id, "animation", 16);
  p.part->AddComponent<ScratchAnimation>()->picture = p.picture->ref<LedScreenCode>();
  return *this;
}

// Releases the hold before the final look and the element's own Build, so both run on an element
// that is no longer held. Call it once per Create: element_ stays set, and a second call would
// repeat both steps. Returns null if the element has gone in the meantime.
ScratchElement* ScratchBuilder::Build() {
  hold_.reset();
  ScratchElement* e = element_.Get();
  if (e) {
    ScratchLook::Finish(*e, layOut_);
    e->Build();
  }
  return e;
}
