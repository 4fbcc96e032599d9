/*
 * Writes, compares, edits and compiles the parameters of one tile. Comparing holders and getting
 * or setting a value by name all go through the saved record, which is written into a temporary
 * XML document by the virtual create methods, so a kind that overrides its record methods gets
 * these operations for its own values. The kind key and element number live on the tile beside the
 * holder. Sending and making runtime objects start from the kind's compiled value, and do nothing
 * or give null without one.
 */
#include "statemachine/elements/DataHolder.h"

#include <sstream>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "link/ModuleRequirement.h"

namespace {

// The holder's saved record written into `doc`: what a file would hold for the tile.
pugi::xml_node Written(const DataHolder& holder, pugi::xml_document& doc) {
  // A holder with no tile beside it is written as an action, since only the presence of a trigger
  // is tested.
  pugi::xml_node node = doc.append_child(holder.trigger() ? "trigger" : "action");
  if (holder.trigger())
    holder.CreateTriggerXml()->WriteTo(node);
  else
    holder.CreateActionXml()->WriteTo(node);
  return node;
}

std::string RecordText(const DataHolder& holder) {
  pugi::xml_document doc;
  Written(holder, doc);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace

bool DataHolder::Equals(const DataHolder* other) const {
  // The null test must come first, because typeid of a dereferenced null pointer throws.
  if (!other || typeid(*other) != typeid(*this)) return false;
  return RecordText(*this) == RecordText(*other);
}

// A value that is present but not numeric gives 0, not none: as_int on "Hi!" is 0. `doc` owns the
// memory behind the attribute, so it has to outlive the reading.
std::optional<int> DataHolder::SavedNumber(const char* name) const {
  pugi::xml_document doc;
  const pugi::xml_attribute a = Written(*this, doc).attribute(name);
  if (!a) return std::nullopt;
  return a.as_int();
}

std::optional<std::string> DataHolder::Saved(const char* name) const {
  pugi::xml_document doc;
  const pugi::xml_attribute a = Written(*this, doc).attribute(name);
  if (!a) return std::nullopt;
  return std::string(a.value());
}

// One attribute is changed and the whole record is read back, so the kind's own reading checks
// apply to the new value. Values kept in child elements, such as the rows of a frame, are not
// attributes and cannot be set this way.
bool DataHolder::SetSaved(const char* name, const std::string& value) {
  pugi::xml_document doc;
  pugi::xml_node node = Written(*this, doc);
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return false;
  a.set_value(value.c_str());
  if (trigger())
    ReadTriggerXml(*TriggerXml::FromXml(node));
  else
    ReadActionXml(*ActionXml::FromXml(node));
  return true;
}

::Action* DataHolder::action() const { return gameObject() ? gameObject()->GetComponent<::Action>() : nullptr; }

::Trigger* DataHolder::trigger() const { return gameObject() ? gameObject()->GetComponent<::Trigger>() : nullptr; }

int DataHolder::elementNumber() const {
  if (auto* a = action()) return a->elementNumber();
  if (auto* t = trigger()) return t->elementNumber();
  return 0;
}

void DataHolder::SetElementNumber(int number) {
  if (auto* a = action()) a->SetElementNumber(number);
  if (auto* t = trigger()) t->SetElementNumber(number);
}

std::string DataHolder::kind() const {
  if (auto* a = action()) return a->type;
  if (auto* t = trigger()) return t->type;
  return {};
}

void DataHolder::ReadIndex(const ElementXml& xml) {
  SetElementNumber(xml.index);
  if (auto* requirement = gameObject() ? gameObject()->GetComponent<ModuleRequirement>() : nullptr)
    requirement->index = xml.index;
}

std::unique_ptr<ActionXml> DataHolder::CreateActionXml() const { return NewRecord<ActionXml>(); }

void DataHolder::ReadActionXml(const ActionXml& xml) { ReadIndex(xml); }

std::unique_ptr<TriggerXml> DataHolder::CreateTriggerXml() const { return NewRecord<TriggerXml>(); }

void DataHolder::ReadTriggerXml(const TriggerXml& xml) { ReadIndex(xml); }

void DataHolder::Send(int id) const {
  // The tile decides the branch: a trigger without a compiled value sends nothing and does not
  // fall through to the action.
  if (trigger()) {
    if (auto value = CompileTrigger()) StateMachine::Arm(*value, id, RobotPort::Current());
  } else if (auto value = CompileAction()) {
    StateMachine::Send(*value, id, RobotPort::Current());
  }
}

std::unique_ptr<StateMachine::Action> DataHolder::GetStateMachineAction() const {
  auto value = CompileAction();
  return value ? std::make_unique<StateMachine::Action>(std::move(*value)) : nullptr;
}

std::unique_ptr<StateMachine::Trigger> DataHolder::GetStateMachineTrigger() const {
  auto value = CompileTrigger();
  if (!value) return nullptr;
  auto runtime = std::make_unique<StateMachine::Trigger>(std::move(*value));
  if (::Trigger* tile = trigger()) runtime->SetBehaviourTrigger(tile->MakeTileLink());
  return runtime;
}
