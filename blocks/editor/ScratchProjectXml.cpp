/*
 * Converts a block program record to XML and back with pugixml. `Read` parses the text, refuses
 * what is no program, takes name and version from the root and hands the rest to `ReadContent`;
 * `Write` goes through the project library, and `WriteContent` supplies the program's own nodes.
 * Blocks are stored flat and refer to each other by id, through connectors, plugged parts and
 * watches, so nothing here checks that an id exists. Part types are told apart by text, which
 * means `WritePart` and `ReadPart` must know the same names.
 */
#include "blocks/editor/ScratchProjectXml.h"

#include <cmath>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Text.h"
#include "projects/ProjectFile.h"
#include "projects/ReadingFile.h"

namespace {

// pugixml does not resolve namespaces, so this is matched as literal text. A file that binds
// another prefix gives every part an empty type, and `ReadPart` skips it.
constexpr const char* XsiType = "xsi:type";

const char* BoolText(bool b) { return b ? "true" : "false"; }

void Warn(const std::string& what) { Zukiworks::Orrery::ReadingFile::Warn("ScratchProjectXml", what); }

// A missing attribute reads as an empty string and so as false; "True" and "true" both read as
// true.
bool Bool(const pugi::xml_attribute& a) { return engine::ToLowerAscii(a.as_string()) == "true"; }

// Out of range gives 0 rather than the nearest limit: "3000000000" reads as 0. For block
// references 0 means none, so a bad id becomes an empty slot, without a log line.
int Int(const pugi::xml_attribute& a) {
  bool ok = false;
  long long v = engine::ParseInt(a.as_string(), 0, &ok);
  return ok && v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}

float Float(const pugi::xml_attribute& a, const char* what) {
  // An absent attribute is quietly 0; only one that is present but unusable is logged.
  if (!a) return 0;
  bool ok = false;
  float v = engine::ParseFloat(a.as_string(), 0.0f, &ok);
  if (!ok || !std::isfinite(v)) {
    Warn(std::string(what) + " \"" + a.as_string() + "\" read as 0");
    return 0;
  }
  return v;
}

// The result has exactly `count` entries whatever the file holds: missing rows stay 0 and extra
// ones are dropped, so code that indexes a picture can rely on its size.
std::vector<int> Rows(const pugi::xml_node& node, std::size_t count) {
  std::vector<int> rows(count, 0);
  std::size_t i = 0;
  for (pugi::xml_node row : node.children("row")) {
    if (i == count) break;
    bool ok = false;
    // Only the low 16 bits are kept, one picture row: 65537 becomes 1 and -1 becomes 65535.
    rows[i++] = static_cast<int>(engine::ParseInt(row.text().as_string(), 0, &ok) & 0xFFFF);
  }
  return rows;
}
void WriteRows(pugi::xml_node node, const std::vector<int>& rows) {
  for (int r : rows) node.append_child("row").text().set(r);
}

void WritePart(pugi::xml_node block, const ScratchPartXml& part) {
  pugi::xml_node e = block.append_child("element");
  e.append_attribute(XsiType) = part.type.c_str();
  e.append_attribute("id") = part.id.c_str();
  // A number slot writes its hide flag even when unset, as false.
  if (part.type == "ScratchNumberVariable") {
    e.append_attribute("value") = part.value.c_str();
    e.append_attribute("hide") = BoolText(part.hide.value_or(false));
    e.append_attribute("next") = part.next;
  } else if (part.type == "ScratchBooleanVariable") {
    e.append_attribute("value") = part.value.c_str();
    // An unset flag is left out instead of written as false, so a record read from an older file
    // keeps that distinction when saved again.
    if (part.hide) e.append_attribute("hide") = BoolText(*part.hide);
    e.append_attribute("next") = part.next;
  } else if (part.type == "ScratchStringVariable") {
    e.append_attribute("value") = part.value.c_str();
    e.append_attribute("next") = part.next;
  } else if (part.type == "ScratchPopdownElement") {
    e.append_attribute("value") = part.value.c_str();
  } else if (part.type == "ScratchMatrixElement" || part.type == "ScratchDisplayElement") {
    WriteRows(e, part.rows);
  } else if (part.type == "ScratchAnimationElement") {
    e.append_attribute("index") = part.index;
    for (const auto& frame : part.frames) WriteRows(e.append_child("frame"), frame);
  }
}

std::optional<ScratchPartXml> ReadPart(const pugi::xml_node& e) {
  ScratchPartXml part;
  part.type = e.attribute(XsiType).as_string();
  part.id = e.attribute("id").as_string();
  // Read before the type is known, since several kinds share it. That is why the popdown branch
  // below is empty: it has nothing more to read, but without it popdowns would fall into the
  // unknown-type case and be dropped.
  part.value = e.attribute("value").as_string();
  if (part.type == "ScratchNumberVariable") {
    part.hide = Bool(e.attribute("hide"));
    part.next = Int(e.attribute("next"));
  } else if (part.type == "ScratchBooleanVariable") {
    // Tests that the attribute exists, not its value: absent leaves `hide` unset, while
    // hide="false" sets it to false.
    if (pugi::xml_attribute hide = e.attribute("hide")) part.hide = Bool(hide);
    part.next = Int(e.attribute("next"));
  } else if (part.type == "ScratchStringVariable") {
    part.next = Int(e.attribute("next"));
  } else if (part.type == "ScratchPopdownElement") {
  } else if (part.type == "ScratchMatrixElement") {
    part.rows = Rows(e, 8);
  } else if (part.type == "ScratchDisplayElement") {
    part.rows = Rows(e, 16);
  } else if (part.type == "ScratchAnimationElement") {
    // A missing or bad index reads as 0, not as the field's default of -1.
    part.index = Int(e.attribute("index"));
    for (pugi::xml_node frame : e.children("frame")) {
      // More than the five frames of an animation are ignored.
      if (part.frames.size() == 5) break;
      // Each frame is filled up to 16 rows, so a short one ends in empty rows.
      part.frames.push_back(Rows(frame, 16));
    }
  } else {
    Warn("part \"" + part.id + "\" of unknown type \"" + part.type + "\" skipped");
    return std::nullopt;
  }
  return part;
}

}  // namespace

// Searches from the front, so with duplicate ids the later blocks cannot be reached here. The
// pointer goes into `blocks` and is invalid once that vector grows or is reassigned.
const ScratchBlockXml* ScratchProjectXml::GetBlock(int id) const {
  for (const auto& b : blocks)
    if (b.id == id) return &b;
  return nullptr;
}

std::string ScratchProjectXml::NumberText(float value) { return engine::FormatFloatRoundTrip(value); }

float ScratchProjectXml::ParseNumber(std::string_view text) {
  std::string t(text);
  // Every comma becomes a point, so "0,5" reads as 0.5, but a grouped "1,000" reads as 1, not a
  // thousand.
  for (char& c : t)
    if (c == ',') c = '.';
  bool ok = false;
  float v = engine::ParseFloat(t, 0.0f, &ok);
  if (!ok || !std::isfinite(v)) {
    Warn("number \"" + std::string(text) + "\" read as 0");
    return 0;
  }
  return v;
}

bool ScratchProjectXml::ParseBoolean(std::string_view text) {
  const std::string t = engine::ToLowerAscii(text);
  if (t == "true") return true;
  // Only text that is neither word is logged; a plain "false" is an ordinary value.
  if (t != "false") Warn("boolean \"" + std::string(text) + "\" read as false");
  return false;
}

const Zukiworks::Orrery::ProjectFormat& ScratchProjectXml::Format() {
  static const Zukiworks::Orrery::ProjectFormat format{"Scratch/", "ScratchProjectXml", true, true, false, {}};
  return format;
}

std::string ScratchProjectXml::Write() const { return Zukiworks::Orrery::ProjectFile::Write(*this); }

void ScratchProjectXml::WriteContent(pugi::xml_node root) const {
  root.prepend_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  // Declares the prefix that `WritePart` uses for its type attribute; without it a namespace-aware
  // XML reader would reject the file.
  root.prepend_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  pugi::xml_node motors = root.append_child("motorsetup");
  motors.append_attribute("reverse") = BoolText(motorSetup.reverse);
  for (auto r : motorSetup.rotations) motors.append_child("rotation").text().set(std::string(MotorController::RotationName(r)).c_str());
  for (const auto& v : variables) {
    pugi::xml_node n = root.append_child("variable");
    n.append_attribute("name") = v.name.c_str();
    // An empty type is left out and reads back as empty, so the round trip loses nothing.
    if (!v.type.empty()) n.append_attribute("type") = v.type.c_str();
    n.append_attribute("value") = v.value.c_str();
  }
  for (const auto& f : functions) {
    pugi::xml_node n = root.append_child("function");
    n.append_attribute("name") = f.name.c_str();
    for (const auto& a : f.arguments) {
      pugi::xml_node arg = n.append_child("argument");
      arg.append_attribute("name") = a.name.c_str();
      arg.append_attribute("type") = a.type.c_str();
    }
  }
  for (const auto& b : blocks) {
    pugi::xml_node n = root.append_child("block");
    n.append_attribute("name") = b.name.c_str();
    n.append_attribute("id") = b.id;
    n.append_attribute("x") = NumberText(b.x).c_str();
    n.append_attribute("y") = NumberText(b.y).c_str();
    for (const auto& part : b.elements) WritePart(n, part);
    // Zeros are written too: a connector is known only by its position, and leaving out an empty
    // one would shift those after it. For example, {0, 7} must come back with 7 in second place.
    for (int c : b.connectors) n.append_child("connector").append_attribute("id") = c;
  }
  for (int w : watches) root.append_child("watch").text().set(w);
}

std::optional<ScratchProjectXml> ScratchProjectXml::Read(std::string_view text) {
  pugi::xml_document doc;
  // Parsed with the declaration kept, so that a document type declaration can be refused.
  pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) {
    Zukiworks::Orrery::ReadingFile::Refuse("ScratchProjectXml", std::string("not a program file (") + parsed.description() + ")");
    return std::nullopt;
  }
  for (pugi::xml_node n : doc.children())
    if (n.type() == pugi::node_doctype) {
      Zukiworks::Orrery::ReadingFile::Refuse("ScratchProjectXml", "a file with a document type declaration is refused");
      return std::nullopt;
    }
  // Only a top-level element counts; a program nested in some other root is refused.
  pugi::xml_node root = doc.child("ScratchProjectXml");
  if (!root) {
    Zukiworks::Orrery::ReadingFile::Refuse("ScratchProjectXml", "no ScratchProjectXml element");
    return std::nullopt;
  }
  ScratchProjectXml xml;
  xml.name = root.attribute("name").as_string();
  xml.version = root.attribute("version").as_string();
  // Starts from a fresh record, which `ReadContent` needs because it appends. `path` is not set
  // here; the caller knows where the text came from.
  xml.ReadContent(root);
  return xml;
}

// Sections are found by element name, so their order in the file does not matter, and an absent
// one leaves its list empty. Calling this on a filled record would add a second copy of the
// contents.
bool ScratchProjectXml::ReadContent(const pugi::xml_node& root) {
  ScratchProjectXml& xml = *this;
  pugi::xml_node motors = root.child("motorsetup");
  xml.motorSetup.reverse = engine::ToLowerAscii(motors.attribute("reverse").as_string()) == "true";
  for (pugi::xml_node r : motors.children("rotation")) {
    // Rotations past the motor slots are ignored.
    if (xml.motorSetup.rotations.size() == 6) break;
    auto rotation = MotorController::ParseRotation(r.text().as_string());
    if (!rotation) Warn(std::string("rotation \"") + r.text().as_string() + "\" read as Ignore");
    // An unreadable rotation still takes its place in the list, so the ones after it keep their
    // motor.
    xml.motorSetup.rotations.push_back(rotation.value_or(MotorController::Rotation::Ignore));
  }
  for (pugi::xml_node v : root.children("variable"))
    xml.variables.push_back({v.attribute("name").as_string(), v.attribute("type").as_string(), v.attribute("value").as_string()});
  for (pugi::xml_node f : root.children("function")) {
    ScratchFunctionXml fn{f.attribute("name").as_string(), {}};
    for (pugi::xml_node a : f.children("argument")) fn.arguments.push_back({a.attribute("name").as_string(), a.attribute("type").as_string()});
    xml.functions.push_back(std::move(fn));
  }
  for (pugi::xml_node b : root.children("block")) {
    // Checked before the next block is built: exactly 20000 load without a warning, and one more
    // triggers it. The break leaves only this loop, so the watches are still read.
    if (xml.blocks.size() == MaxBlocks) {
      Warn("more than " + std::to_string(MaxBlocks) + " blocks; the rest are not read");
      break;
    }
    ScratchBlockXml block;
    block.name = b.attribute("name").as_string();
    block.id = Int(b.attribute("id"));
    block.x = Float(b.attribute("x"), "position");
    block.y = Float(b.attribute("y"), "position");
    for (pugi::xml_node e : b.children("element"))
      if (auto part = ReadPart(e)) block.elements.push_back(std::move(*part));
    // A bad id is kept as 0 rather than skipped, which preserves the positions of the other
    // connectors.
    for (pugi::xml_node c : b.children("connector")) block.connectors.push_back(Int(c.attribute("id")));
    xml.blocks.push_back(std::move(block));
  }
  for (pugi::xml_node w : root.children("watch")) {
    bool ok = false;
    xml.watches.push_back(static_cast<int>(engine::ParseInt(w.text().as_string(), 0, &ok)));
  }
  // Damaged content is replaced by defaults along the way, so reading never fails at this point.
  return true;
}
