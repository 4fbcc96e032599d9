/*
 * Converts a layout control between its struct and its "control" XML element, with both directions
 * sharing the name tables below. Writing adds the motor or drive fields just for the record kind
 * that owns them. Reading settles the record kind first, because that decides which extra fields
 * are looked at, then fills the struct; one malformed value gives up the whole record, while
 * missing attributes fall back to defaults.
 */
#include "live/ControlXml.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Names sit in enum order: Write indexes these tables by enumerator value and Member turns the
// found index back into one, so reordering either side alone would change what saved files mean.
constexpr std::array<std::string_view, 3> kHorizontal = {"Left", "Center", "Right"};
constexpr std::array<std::string_view, 3> kVertical = {"Bottom", "Center", "Top"};
constexpr std::array<std::string_view, 3> kRecords = {"ControlXml", "MotorXml", "DriveXml"};
constexpr const char* kXsiType = "xsi:type";

template <class E, std::size_t N>
std::optional<E> Member(const std::array<std::string_view, N>& names, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}

// A missing attribute keeps `fallback`; one that is present must be a whole decimal int.
std::optional<int> IntAttribute(const pugi::xml_node& node, const char* name, int fallback) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return fallback;
  std::string_view text = a.value();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so "+7" is reduced to "7" first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12px" parses as 12 but stops at "p". A number too large
  // for int fails through ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

template <class E, std::size_t N>
std::optional<E> EnumAttribute(const pugi::xml_node& node, const char* name, const std::array<std::string_view, N>& names) {
  pugi::xml_attribute a = node.attribute(name);
  // Enumerator zero is the default, so a missing alignment means Left or Bottom.
  if (!a) return static_cast<E>(0);
  return Member<E>(names, a.value());
}

std::optional<bool> BoolAttribute(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return false;
  std::string_view text = a.value();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

}  // namespace

void ControlXml::Write(pugi::xml_node parent) const {
  pugi::xml_node node = parent.append_child("control");
  // The base record carries no xsi:type, and Read takes its absence as Control.
  if (record != Record::Control) node.append_attribute(kXsiType) = kRecords[static_cast<std::size_t>(record)].data();
  node.append_attribute("type") = type.c_str();
  node.append_attribute("index") = index;
  node.append_attribute("x") = x;
  node.append_attribute("y") = y;
  node.append_attribute("alignx") = kHorizontal[static_cast<std::size_t>(alignx)].data();
  node.append_attribute("aligny") = kVertical[static_cast<std::size_t>(aligny)].data();
  if (record == Record::Motor) node.append_attribute("rotation") = MotorController::RotationName(rotation).data();
  if (record == Record::Drive) {
    node.append_attribute("reverse") = reverse ? "true" : "false";
    pugi::xml_node list = node.append_child("setup");
    for (Rotation r : setup) list.append_child("rotation").text() = MotorController::RotationName(r).data();
  }
}

std::optional<ControlXml> ControlXml::Read(const pugi::xml_node& node) {
  ControlXml xml;
  xml.type = node.attribute("type").as_string();
  for (pugi::xml_attribute a : node.attributes()) {
    // The schema-instance type under whatever prefix the writer chose; a record class the format
    // does not name reads as the base record.
    std::string_view attribute = a.name();
    // Needs at least one character before ":type", so the plain "type" attribute with the kind
    // text is passed over.
    if (attribute.size() <= 5 || !attribute.ends_with(":type")) continue;
    std::string_view name = a.value();
    // The value may carry a prefix too: "q1:MotorXml" is looked up as "MotorXml".
    if (auto colon = name.find(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    xml.record = Member<Record>(kRecords, name).value_or(Record::Control);
  }
  auto index = IntAttribute(node, "index", 0);
  auto x = IntAttribute(node, "x", 0);
  auto y = IntAttribute(node, "y", 0);
  auto alignx = EnumAttribute<HorizontalAlign>(node, "alignx", kHorizontal);
  auto aligny = EnumAttribute<VerticalAlign>(node, "aligny", kVertical);
  if (!index || !x || !y || !alignx || !aligny) return std::nullopt;
  xml.index = *index;
  xml.x = *x;
  xml.y = *y;
  xml.alignx = *alignx;
  xml.aligny = *aligny;
  if (xml.record == Record::Motor) {
    if (pugi::xml_attribute r = node.attribute("rotation")) {
      auto rotation = MotorController::ParseRotation(r.value());
      if (!rotation) return std::nullopt;
      xml.rotation = *rotation;
    }
  }
  if (xml.record == Record::Drive) {
    auto reverse = BoolAttribute(node, "reverse");
    if (!reverse) return std::nullopt;
    xml.reverse = *reverse;
    // A missing setup element gives no iterations and leaves the list empty. Otherwise element
    // order is motor order, so one bad text rejects the record rather than shifting the later
    // motors.
    for (pugi::xml_node r : node.child("setup").children("rotation")) {
      auto rotation = MotorController::ParseRotation(r.text().as_string());
      if (!rotation) return std::nullopt;
      xml.setup.push_back(*rotation);
    }
  }
  return xml;
}
