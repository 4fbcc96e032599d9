#pragma once
// ElementRecord<Base>: one saved action or trigger record (ActionXml or TriggerXml and their
// derived classes) held by value, so the project records that contain them can be copied (the
// hand-over slot and the cards keep copies). A copy is made by writing the record out and reading
// it back, which keeps its class and every field without a clone method on each record class.
#include <memory>
#include <utility>

#include <pugixml.hpp>

#include "statemachine/elements/ElementXml.h"

template <class Base>
class ElementRecord {
public:
  ElementRecord() = default;
  explicit ElementRecord(std::unique_ptr<Base> record) : record_(std::move(record)) {}
  ElementRecord(const ElementRecord& other) : record_(Copy(other.record_.get())) {}
  ElementRecord& operator=(const ElementRecord& other) {
    if (this != &other) record_ = Copy(other.record_.get());
    return *this;
  }
  ElementRecord(ElementRecord&&) noexcept = default;
  ElementRecord& operator=(ElementRecord&&) noexcept = default;

  // Null only for a default-made entry (never in a record read from a file).
  Base* get() const { return record_.get(); }
  Base* operator->() const { return record_.get(); }
  Base& operator*() const { return *record_; }
  explicit operator bool() const { return record_ != nullptr; }

private:
  static std::unique_ptr<Base> Copy(const Base* record) {
    if (!record) return nullptr;
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("element");
    node.append_attribute("xmlns:xsi") = XsiNamespace;
    record->WriteTo(node);
    return Base::FromXml(node);  // what was written reads back: the class is one the reader knows
  }

  std::unique_ptr<Base> record_;
};

using ActionRecord = ElementRecord<ActionXml>;
using TriggerRecord = ElementRecord<TriggerXml>;
