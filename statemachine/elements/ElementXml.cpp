/*
 * Moves record fields to and from XML attributes through one visitor interface, so a single Visit
 * list serves both directions. WriteTo puts down xsi:type first, then the visited attributes, the
 * hint child and last the kind's own children. ReadFrom takes the fields back in the same order
 * but does not look at xsi:type, so the record must already be of the right class. A malformed
 * value ends the read with a RecordError, and fields visited before it keep what was already read.
 */
#include "statemachine/elements/ElementXml.h"

#include <cstring>
#include <limits>

#include "engine/core/Numeric.h"
#include "engine/core/Text.h"

namespace {

class Writer : public XmlFieldVisitor {
public:
  explicit Writer(pugi::xml_node node) : node_(node) {}
  // pugixml copies the text it is given, so the temporary string may end with the statement.
  void Field(const char* name, int& value) override { node_.append_attribute(name) = std::to_string(value).c_str(); }
  void Field(const char* name, bool& value) override { node_.append_attribute(name) = value ? "true" : "false"; }
  void Field(const char* name, float& value) override {
    node_.append_attribute(name) = engine::FormatFloatRoundTrip(value).c_str();
  }
  void Field(const char* name, std::string& value) override { node_.append_attribute(name) = value.c_str(); }
  void Field(const char* name, std::optional<std::string>& value) override {
    if (value) Field(name, *value);
  }
  void Field(const char* name, std::optional<int>& value) override {
    if (value) Field(name, *value);
  }

private:
  pugi::xml_node node_;
};

class Reader : public XmlFieldVisitor {
public:
  explicit Reader(const pugi::xml_node& node) : node_(node) {}
  void Field(const char* name, int& value) override {
    // A missing attribute leaves the value as it stood, which makes the record's member
    // initializers the defaults.
    if (auto text = Text(name)) value = ParseInt(name, *text);
  }
  void Field(const char* name, bool& value) override {
    auto text = Text(name);
    if (!text) return;
    // Only the surrounding blanks are forgiven: " 1 " reads as true, while "True" or an empty
    // attribute throws.
    const std::string t = engine::Trim(*text);
    if (t == "true" || t == "1")
      value = true;
    else if (t == "false" || t == "0")
      value = false;
    else
      Fail(name, *text);
  }
  void Field(const char* name, float& value) override {
    auto text = Text(name);
    if (!text) return;
    bool ok = false;
    const float parsed = engine::ParseFloat(*text, 0.0f, &ok);
    if (!ok) Fail(name, *text);
    value = parsed;
  }
  void Field(const char* name, std::string& value) override {
    if (auto text = Text(name)) value = *text;
  }
  void Field(const char* name, std::optional<std::string>& value) override {
    if (auto text = Text(name)) value = *text;
  }
  void Field(const char* name, std::optional<int>& value) override {
    if (auto text = Text(name)) value = ParseInt(name, *text);
  }

private:
  std::optional<std::string> Text(const char* name) const {
    const pugi::xml_attribute a = node_.attribute(name);
    // An attribute that is present but empty still yields a text, so an optional string becomes an
    // empty string here, not an absent one.
    if (!a) return std::nullopt;
    return std::string(a.value());
  }
  static int ParseInt(const char* name, const std::string& text) {
    bool ok = false;
    const long long v = engine::ParseInt(text, 0, &ok);
    // Checked while still wide, because narrowing first would wrap: 2147483648 would turn into
    // -2147483648 instead of being refused.
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail(name, text);
    return static_cast<int>(v);
  }
  [[noreturn]] static void Fail(const char* name, const std::string& text) {
    throw RecordError("Bad value \"" + text + "\" for \"" + name + "\"");
  }

  // Held by reference, so the node must outlive the reader; ReadFields keeps the reader within its
  // own call.
  const pugi::xml_node& node_;
};

}  // namespace

void WriteFields(pugi::xml_node node, const std::function<void(XmlFieldVisitor&)>& visit) {
  Writer w(node);
  visit(w);
}

void ReadFields(const pugi::xml_node& node, const std::function<void(XmlFieldVisitor&)>& visit) {
  Reader r(node);
  visit(r);
}

void HintXml::Visit(XmlFieldVisitor& v) {
  v.Field("text", text);
  v.Field("width", width);
  v.Field("height", height);
  v.Field("x", x);
  v.Field("y", y);
  v.Field("offsetx", offsetx);
  v.Field("offsety", offsety);
}

void ElementXml::VisitAttributes(XmlFieldVisitor& v) {
  v.Field("type", type);
  v.Field("index", index);
}

void ElementXml::WriteTo(pugi::xml_node node) const {
  // Attributes are appended, not replaced, so the caller hands in a fresh node; writing twice into
  // one would double them.
  if (!RecordType().empty()) node.append_attribute("xsi:type") = std::string(RecordType()).c_str();
  // Writing only reads the fields; the visitor takes them by reference for the reader's sake.
  auto* self = const_cast<ElementXml*>(this);
  WriteFields(node, [self](XmlFieldVisitor& v) { self->VisitAttributes(v); });
  if (hint) {
    HintXml h = *hint;
    WriteFields(node.append_child("hint"), [&h](XmlFieldVisitor& v) { h.Visit(v); });
  }
  WriteElements(node);
}

void ElementXml::ReadFrom(const pugi::xml_node& node) {
  ReadFields(node, [this](XmlFieldVisitor& v) { VisitAttributes(v); });
  if (const pugi::xml_node h = node.child("hint")) {
    // Filled apart and assigned only when complete, so a bad number inside leaves the earlier hint
    // untouched. A node without the child does not clear a hint already held.
    HintXml read;
    ReadFields(h, [&read](XmlFieldVisitor& v) { read.Visit(v); });
    hint = read;
  }
  ReadElements(node);
}

std::string_view RecordTypeOf(const pugi::xml_node& node) {
  // Files name the prefix "xsi"; any prefix bound to the same meaning ends in ":type".
  for (const pugi::xml_attribute a : node.attributes()) {
    // The returned view points into the document's own memory, so it must not be kept past the
    // document. The length test makes sure something stands before ":type".
    const std::string_view name = a.name();
    if (name == "xsi:type" || (name.size() > 5 && name.substr(name.size() - 5) == ":type")) return a.value();
  }
  return {};
}

std::vector<int> ReadRows(const pugi::xml_node& parent, int rows) {
  std::vector<int> values;
  for (const pugi::xml_node row : parent.children("row")) {
    // Tested before parsing, so a malformed surplus row cannot fail the record: with rows = 8 the
    // ninth is never looked at.
    if (static_cast<int>(values.size()) == rows) break;  // extra rows are ignored
    bool ok = false;
    const long long v = engine::ParseInt(row.text().get(), 0, &ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      throw RecordError(std::string("Bad value \"") + row.text().get() + "\" for \"row\"");
    values.push_back(static_cast<int>(v));
  }
  if (static_cast<int>(values.size()) < rows)
    throw RecordError("A picture needs " + std::to_string(rows) + " rows, the record has " + std::to_string(values.size()));
  return values;
}

void WriteRows(pugi::xml_node parent, const std::vector<int>& rows) {
  for (int value : rows) parent.append_child("row").text() = std::to_string(value).c_str();
}
