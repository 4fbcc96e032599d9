#pragma once
// Saved records of the state-machine editor's actions and triggers.
//
// An action is an "action" element, a trigger a "trigger" element, each with the attributes "type"
// (the kind key) and "index" (the element number), an optional "hint" element and the kind's own
// attributes and elements. A derived record also carries xsi:type naming its record class, so the
// reader makes the same class again; the root element of the file declares the xsi prefix
// (XsiNamespace). Missing attributes read as 0, false or empty, like the serializer that wrote the
// older files; a value that is not a number, or a record class the reader does not know, makes the
// record unreadable (RecordError).
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

inline constexpr const char* XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// A record that cannot be read; the project loader logs it and leaves the record out.
class RecordError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Walks the attributes of a record in file order, for writing and for reading with one list.
class XmlFieldVisitor {
public:
  virtual ~XmlFieldVisitor() = default;
  virtual void Field(const char* name, int& value) = 0;
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  // Left out of the file while empty (a text that is absent, a value older files lack).
  virtual void Field(const char* name, std::optional<std::string>& value) = 0;
  virtual void Field(const char* name, std::optional<int>& value) = 0;
};

// Writes the visited fields as attributes of `node`.
void WriteFields(pugi::xml_node node, const std::function<void(XmlFieldVisitor&)>& visit);
// Reads the visited fields from the attributes of `node`; throws RecordError on a malformed value.
void ReadFields(const pugi::xml_node& node, const std::function<void(XmlFieldVisitor&)>& visit);

// A help bubble for a tile; only shipped projects carry one.
struct HintXml {
  std::string text;
  float width = 0, height = 0, x = 0, y = 0, offsetx = 0, offsety = 0;
  void Visit(XmlFieldVisitor& v);
};

// The fields shared by action and trigger records.
class ElementXml {
public:
  virtual ~ElementXml() = default;

  std::string type;
  int index = 0;
  std::optional<HintXml> hint;

  // The record class written as xsi:type; empty for the base record.
  virtual std::string_view RecordType() const { return {}; }

  // Writes the record into `node` (an "action" or "trigger" element made by the caller).
  void WriteTo(pugi::xml_node node) const;
  // Fills the record from `node`; throws RecordError.
  void ReadFrom(const pugi::xml_node& node);

protected:
  // The attributes after xsi:type, in file order; derived records call the base first.
  virtual void VisitAttributes(XmlFieldVisitor& v);
  // Child elements after "hint".
  virtual void WriteElements(pugi::xml_node& node) const {}
  virtual void ReadElements(const pugi::xml_node& node) {}
};

class ActionXml : public ElementXml {
public:
  // The record of an "action" element: the class named by its xsi:type, or the base record.
  static std::unique_ptr<ActionXml> FromXml(const pugi::xml_node& node);
};

class TriggerXml : public ElementXml {
public:
  static std::unique_ptr<TriggerXml> FromXml(const pugi::xml_node& node);
};

// The xsi:type of an element, or empty.
std::string_view RecordTypeOf(const pugi::xml_node& node);

// The "row" integers of a picture: exactly `rows` are read (fewer throw RecordError), extra ones
// are ignored.
std::vector<int> ReadRows(const pugi::xml_node& parent, int rows);
void WriteRows(pugi::xml_node parent, const std::vector<int>& rows);
