/*
 * Turns a block's value slots into runtime recipes and into saved records and back. Compile reads
 * the slot's own field at once and wraps it around the recipe of the plugged reporter.
 * CreateElementXml stores the own value with the id of the plugged object; ReadElementXml restores
 * the value, then has the session look that id up and plugs the result in. The handlers subscribed
 * in Awake change the look of the slot's own field when its connector reports a change.
 */
#include "blocks/elements/ScratchSlots.h"

#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchVariableBlock.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/machine/Machine.h"
#include "blocks/machine/SlotValues.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "blocks/elements/ScratchSession.h"


ScratchVariableConnector* ScratchSlot::connector() const { return GetComponent<ScratchVariableConnector>(); }

// A missing connector, an empty slot and a reporter without an IVariable all give an empty recipe,
// which SlotRecipe tests before it calls it.
ScratchMachine::ValueRecipe ScratchSlot::NextVariable() const {
  ScratchVariableConnector* c = connector();
  ScratchVariable* plugged = c ? c->variable() : nullptr;
  auto* source = plugged ? plugged->GetComponent<ScratchMachine::IVariable>() : nullptr;
  return source ? source->Compile() : ScratchMachine::ValueRecipe{};
}

namespace {
// A slot's recipe: the plugged reporter's (built first), then the slot's own value around it.
template <class T, class... A>
ScratchMachine::ValueRecipe SlotRecipe(ScratchMachine::ValueRecipe next, A... own) {
  // Captured by copy because the recipe runs after Compile has returned: the own values are those
  // at compile time, and later edits to the field don't reach it.
  return [=](ScratchMachine::Machine& m) -> ScratchMachine::Variable* {
    ScratchMachine::Variable* plugged = next ? next(m) : nullptr;
    return m.Make<T>(m, plugged, own...);
  };
}
}  // namespace

// The 0 for an empty slot is the same 0 that PlugSaved takes as nothing to plug.
int ScratchSlot::NextId() const {
  ScratchVariableConnector* c = connector();
  ScratchVariable* plugged = c ? c->variable() : nullptr;
  return plugged ? static_cast<int>(plugged->gameObject()->id()) : 0;
}

void ScratchSlot::PlugSaved(int id) const {
  ScratchVariableConnector* c = connector();
  const ScratchSession* session = ScratchSession::Of(this);
  // Without a lookup in the session, saved ids can't be resolved and the slot keeps only its own
  // value.
  if (id == 0 || c == nullptr || !session || !session->savedBlockLookup) return;
  if (engine::GameObject* object = session->savedBlockLookup(id))
    if (auto* reporter = object->GetComponent<ScratchVariable>()) c->Connect(reporter);
}

ScratchNumpad* ScratchNumberVariable::numpad() const { return GetComponent<ScratchNumpad>(); }

ScratchMachine::ValueRecipe ScratchNumberVariable::Compile() const {
  ScratchNumpad* pad = numpad();
  // A slot without a numpad compiles as 0 within -9999 to 9999.
  return SlotRecipe<ScratchMachine::NumberSlotValue>(NextVariable(), pad ? pad->Value() : 0.0f, pad ? pad->min : -9999.0f,
                                                     pad ? pad->max : 9999.0f);
}

std::unique_ptr<ScratchElementXml> ScratchNumberVariable::CreateElementXml() {
  auto xml = std::make_unique<Xml>();
  if (ScratchNumpad* pad = numpad()) {
    xml->value = pad->Value();
    xml->hide = pad->hide;
  }
  xml->next = NextId();
  return xml;
}

void ScratchNumberVariable::ReadElementXml(const ScratchElementXml& record) {
  const auto* xml = dynamic_cast<const Xml*>(&record);
  // A record of another slot kind fails the cast and changes nothing, neither the value nor the
  // plug.
  if (xml == nullptr) return;
  if (ScratchNumpad* pad = numpad()) {
    pad->hide = xml->hide;
    pad->SetValue(xml->value);
  }
  PlugSaved(xml->next);
}

// The connector raises this event from its end-of-frame refresh, so the label changes then and not
// inside Connect. A drag preview is plugged in like a real reporter and hides the label too.
void ScratchNumberVariable::Awake() {
  if (ScratchVariableConnector* c = connector())
    plugged_ = c->onConnectorChanged.Subscribe([this](ScratchVariableConnector& changed) {
      ScratchNumpad* pad = numpad();
      if (engine::Text* label = pad ? pad->label.Get() : nullptr) label->gameObject()->SetActive(changed.variable() == nullptr);
    });
}

ScratchBooleanLabel* ScratchBooleanVariable::label() const { return GetComponent<ScratchBooleanLabel>(); }

ScratchMachine::ValueRecipe ScratchBooleanVariable::Compile() const {
  ScratchBooleanLabel* l = label();
  return SlotRecipe<ScratchMachine::BooleanSlotValue>(NextVariable(), l ? l->Value() : false);
}

std::unique_ptr<ScratchElementXml> ScratchBooleanVariable::CreateElementXml() {
  auto xml = std::make_unique<Xml>();
  if (ScratchBooleanLabel* l = label()) {
    xml->value = l->Value();
    xml->hide = l->hide;
  }
  xml->next = NextId();
  return xml;
}

void ScratchBooleanVariable::ReadElementXml(const ScratchElementXml& record) {
  const auto* xml = dynamic_cast<const Xml*>(&record);
  if (xml == nullptr) return;
  if (ScratchBooleanLabel* l = label()) {
    // Assigned only when the record holds the flag, so a record without it doesn't reset the slot
    // to false.
    if (xml->hide) l->hide = *xml->hide;
    l->SetValue(xml->value);
  }
  PlugSaved(xml->next);
}

ScratchVariableBlock* ScratchBooleanVariable::variableBlock() const { return GetComponent<ScratchVariableBlock>(); }

void ScratchBooleanVariable::Awake() {
  if (ScratchVariableConnector* c = connector())
    plugged_ = c->onConnectorChanged.Subscribe([this](ScratchVariableConnector& changed) {
      // White stands for plugged; an emptied slot goes back to the colour that Start read from the
      // outline.
      if (ScratchVariableBlock* outline = variableBlock())
        outline->SetColor(changed.variable() ? engine::Color::White() : initialColor);
    });
}

void ScratchBooleanVariable::Start() {
  if (ScratchVariableBlock* outline = variableBlock()) initialColor = outline->color();
}

engine::InputField* ScratchStringVariable::inputField() const {
  // The search has to include inactive children: Plugged may have switched the field's object off,
  // and text() would then come back empty for saving and compiling.
  return gameObject()->GetComponentInChildren<engine::InputField>(true);
}

std::string ScratchStringVariable::text() const {
  engine::InputField* field = inputField();
  return field ? field->text() : std::string();
}

void ScratchStringVariable::SetText(const std::string& value) {
  if (engine::InputField* field = inputField()) field->SetText(value);
}

ScratchMachine::ValueRecipe ScratchStringVariable::Compile() const {
  return SlotRecipe<ScratchMachine::StringSlotValue>(NextVariable(), text());
}

std::unique_ptr<ScratchElementXml> ScratchStringVariable::CreateElementXml() {
  auto xml = std::make_unique<Xml>();
  xml->value = text();
  xml->next = NextId();
  return xml;
}

void ScratchStringVariable::ReadElementXml(const ScratchElementXml& record) {
  const auto* xml = dynamic_cast<const Xml*>(&record);
  if (xml == nullptr) return;
  SetText(xml->value);
  PlugSaved(xml->next);
}

void ScratchStringVariable::Awake() {
  if (ScratchVariableConnector* c = connector())
    plugged_ = c->onConnectorChanged.Subscribe([this](ScratchVariableConnector& changed) { Plugged(changed); });
}

void ScratchStringVariable::Plugged(ScratchVariableConnector& changed) {
  bool shown = changed.variable() == nullptr;
  // An entry whose object is gone gives null and is passed over.
  for (auto& object : hide)
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
