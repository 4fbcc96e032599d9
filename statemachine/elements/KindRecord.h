#pragma once
// KindRecord: the saved record of a kind, made from the kind's fields. A kind declares its saved
// values once, as a plain struct whose Visit lists them in file order (and, for the kinds with
// child elements, WriteChildren and ReadChildren); the record is the base record (type, index,
// hint) followed by those fields, and writes its record class name as xsi:type.
#include <cstddef>
#include <string_view>

#include "statemachine/elements/ElementXml.h"

// A record class name as a template argument ("MoveActionXml").
template <std::size_t N>
struct RecordName {
  char text[N]{};
  constexpr RecordName(const char (&name)[N]) {  // NOLINT: implicit on purpose, for the argument's sake
    for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <class Base, class Fields, RecordName Name>
struct KindRecord : Base, Fields {
  using BaseRecord = Base;
  using KindFields = Fields;
  static constexpr std::string_view ClassName = Name.view();

  std::string_view RecordType() const override { return ClassName; }

protected:
  void VisitAttributes(XmlFieldVisitor& v) override {
    Base::VisitAttributes(v);
    Fields::Visit(v);
  }
  void WriteElements(pugi::xml_node& node) const override {
    if constexpr (requires(const Fields& f) { f.WriteChildren(node); }) Fields::WriteChildren(node);
  }
  void ReadElements(const pugi::xml_node& node) override {
    if constexpr (requires(Fields& f) { f.ReadChildren(node); }) Fields::ReadChildren(node);
  }
};
