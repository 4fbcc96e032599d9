/*
 * Turns the text of the shipped workshop list into checked records. LoadWorkshopList reads the
 * text and passes it to ParseWorkshopList, which runs ParseBuild on the entries; ParseBuild in
 * turn runs ParsePart on its parts, and both fetch fields through small typed readers. A reader
 * returns its fallback when a field is absent and throws BadField when it is present but wrong.
 * ParseBuild puts the part's number in front of such a message, and ParseWorkshopList logs it and
 * goes on with the next build.
 */
#include "app/workshops/WorkshopList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "link/Module.h"

namespace workshops {
namespace {

using nlohmann::json;

// Bounds that keep a bad file from making a model nobody can see or a list nobody can scroll.
constexpr std::size_t kMaxBuilds = 64;
constexpr std::size_t kMaxParts = 96;
constexpr float kMaxExtent = 20;  // model units, for sizes, offsets and assembly steps
constexpr int kMaxCount = 99;     // passive parts of one kind

// The array's length must change together with its rows: too many rows do not compile, while a
// length that is too large leaves a row with an empty name, which an empty text in the file would
// then match.
constexpr std::array<std::pair<std::string_view, ModuleType>, 15> kTypeNames = {{
    {"None", ModuleType::None},         {"Motor", ModuleType::Motor},
    {"Servo", ModuleType::Servo},       {"LedRgb", ModuleType::LedRgb},
    {"LedMatrix", ModuleType::LedMatrix}, {"Ir", ModuleType::Ir},
    {"Camera", ModuleType::Camera},     {"Button", ModuleType::Button},
    {"Lightsensor", ModuleType::Lightsensor}, {"Meteo", ModuleType::Meteo},
    {"Ultrasonic", ModuleType::Ultrasonic}, {"Motion", ModuleType::Motion},
    {"Linetracker", ModuleType::Linetracker}, {"Accelerometer", ModuleType::Accelerometer},
    {"LedDisplay", ModuleType::LedDisplay},
}};
constexpr std::array<std::pair<std::string_view, App>, 3> kAppNames = {{{"live", App::Live}, {"code", App::Code}, {"blocks", App::Blockly}}};
constexpr std::array<std::pair<std::string_view, PartLook>, 5> kLookNames = {{
    {"module", PartLook::Module}, {"main", PartLook::MainBlock}, {"wheel", PartLook::Wheel},
    {"connector", PartLook::Connector}, {"frame", PartLook::Frame},
}};

// A field that is present but wrong: the message names it.
struct BadField : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Names match letter for letter, so "motor" is refused although "Motor" is known.
template <class T, std::size_t N>
T Named(const std::array<std::pair<std::string_view, T>, N>& table, const std::string& name, const char* field) {
  for (const auto& [n, v] : table)
    if (n == name) return v;
  throw BadField(std::string(field) + " \"" + name + "\" is not known");
}

std::string String(const json& o, const char* field, std::string fallback = {}) {
  auto it = o.find(field);
  if (it == o.end()) return fallback;
  // The type is checked before get: on a wrong type nlohmann throws an exception of its own, which
  // the BadField handlers would not catch.
  if (!it->is_string()) throw BadField(std::string(field) + " is not a text");
  return it->get<std::string>();
}

bool Bool(const json& o, const char* field, bool fallback) {
  auto it = o.find(field);
  if (it == o.end()) return fallback;
  if (!it->is_boolean()) throw BadField(std::string(field) + " is not true or false");
  return it->get<bool>();
}

float Number(const json& v, const std::string& field, float lo, float hi) {
  if (!v.is_number()) throw BadField(field + " is not a number");
  const double d = v.get<double>();
  // The range is checked on the double, before narrowing to float. NaN compares false with both
  // limits, so it needs the isfinite test.
  if (!std::isfinite(d) || d < lo || d > hi) throw BadField(field + " is out of range");
  return static_cast<float>(d);
}

float Number(const json& o, const char* field, float fallback, float lo, float hi) {
  auto it = o.find(field);
  // The fallback is returned unchecked, so callers must pass one that lies within lo and hi.
  return it == o.end() ? fallback : Number(*it, field, lo, hi);
}

int Count(const json& o, const char* field) {
  auto it = o.find(field);
  if (it == o.end()) return 0;
  if (!it->is_number_integer()) throw BadField(std::string(field) + " is not a whole number");
  const auto v = it->get<std::int64_t>();
  // Checked in 64 bits, so that a huge number is refused rather than cut down to a small valid
  // int.
  if (v < 0 || v > kMaxCount) throw BadField(std::string(field) + " is out of range");
  return static_cast<int>(v);
}

engine::Vector3 Vector(const json& o, const char* field, engine::Vector3 fallback, float limit) {
  auto it = o.find(field);
  if (it == o.end()) return fallback;
  // One limit serves all three axes, both ways: with a limit of 20, [-20, 0, 20] passes and [0, 0,
  // 21] is refused.
  if (!it->is_array() || it->size() != 3) throw BadField(std::string(field) + " is not three numbers");
  return {Number((*it)[0], field, -limit, limit), Number((*it)[1], field, -limit, limit), Number((*it)[2], field, -limit, limit)};
}

// A module mask written as a hexadecimal text ("0x3"), so that all 64 bits survive any reader.
std::uint64_t Mask(const json& o, const char* field) {
  const std::string text = String(o, field);
  if (text.empty()) return 0;
  std::size_t used = 0;
  std::uint64_t v = 0;
  try {
    // Base 16 accepts the digits with or without "0x": "0x3" and "3" both give 3, with bits 0 and
    // 1 set.
    v = std::stoull(text, &used, 16);
  } catch (const std::exception&) {
    // Text without digits or too large for 64 bits ends here; as the text is not empty, zero can't
    // equal its length and the check below refuses it.
    used = 0;
  }
  // stoull stops quietly at the first character it can't use: for "0x3g" it has read 3 of 4
  // characters, so the mask is refused.
  if (used != text.size()) throw BadField(std::string(field) + " is not a hexadecimal mask");
  return v;
}

// A module slot: the kind by name and an index within its slots.
void Slot(const json& o, const char* typeField, const char* indexField, ModuleType& type, int& index) {
  // An absent kind is looked up as "None", so the name table must keep that row.
  type = Named(kTypeNames, String(o, typeField, "None"), typeField);
  auto it = o.find(indexField);
  index = 0;
  if (it != o.end()) {
    if (!it->is_number_integer()) throw BadField(std::string(indexField) + " is not a whole number");
    const auto v = it->get<std::int64_t>();
    if (v < 0 || v > 63) throw BadField(std::string(indexField) + " is out of range");
    index = static_cast<int>(v);
  }
  // The kind's own slot count is tested last, and only for a real kind; with None the index merely
  // has to be within the general range above.
  if (type != ModuleType::None && !Module::ValidIndex(type, index)) throw BadField(std::string(indexField) + " is past the kind's slots");
}

PartRecord ParsePart(const json& p) {
  if (!p.is_object()) throw BadField("a part is not an object");
  PartRecord r;
  r.name = String(p, "name");
  r.shape = String(p, "shape", "box") == "cylinder" ? PartShape::Cylinder : PartShape::Box;
  // The line above treats everything but "cylinder" as a box; this check stops a misspelt shape
  // from passing as one.
  if (auto s = String(p, "shape", "box"); s != "box" && s != "cylinder") throw BadField("shape \"" + s + "\" is not known");
  r.look = Named(kLookNames, String(p, "look", "module"), "look");
  r.size = Vector(p, "size", r.size, kMaxExtent);
  // Vector allows negative numbers and zero, which make no solid, so sizes need this further test.
  if (r.size.x <= 0 || r.size.y <= 0 || r.size.z <= 0) throw BadField("size is not positive");
  r.rotation = Vector(p, "rotation", {}, 360);
  r.offset = Vector(p, "offset", {}, kMaxExtent);
  r.assembly = Vector(p, "assembly", {}, kMaxExtent);
  Slot(p, "type", "index", r.type, r.index);
  Slot(p, "type3", "index3", r.type3, r.index3);
  r.checkmark = Bool(p, "checkmark", false);
  // The check mark stands for a module the robot reports, so the part must name one in "type";
  // "type3" alone is not enough.
  if (r.checkmark && r.type == ModuleType::None) throw BadField("a part with a check mark stands for no module");
  r.wire = String(p, "wire");
  if (p.contains("color")) {
    // The limit of 1 lets values from -1 to 1 through, so the negative ones are refused
    // separately. The colour's alpha is always 1.
    const engine::Vector3 c = Vector(p, "color", {}, 1);
    if (c.x < 0 || c.y < 0 || c.z < 0) throw BadField("color is not three numbers from 0 to 1");
    r.coloured = true;
    r.colour = {c.x, c.y, c.z, 1};
  }
  return r;
}

BuildRecord ParseBuild(const json& b) {
  if (!b.is_object()) throw BadField("not an object");
  BuildRecord r;
  r.id = String(b, "id");
  if (r.id.empty()) throw BadField("id is missing");
  r.title = String(b, "title");
  r.app = Named(kAppNames, String(b, "app", "code"), "app");
  r.file = String(b, "file");
  r.file3 = String(b, "file3");
  r.tutorial = String(b, "tutorial");
  r.guid = String(b, "guid");
  r.url = String(b, "url");
  r.zw2 = Bool(b, "zw2", true);
  r.zw3 = Bool(b, "zw3", true);
  r.authorizedOnly = Bool(b, "authorizedOnly", false);
  r.nativeScale = Number(b, "nativeScale", 1, 0.05f, 4);
  r.ignore = Mask(b, "ignore");
  r.connectorBlock = Count(b, "connectorBlock");
  r.connectorFlat = Count(b, "connectorFlat");
  r.connectorFlat3 = Count(b, "connectorFlat3");
  r.connectorLego = Count(b, "connectorLego");
  r.wheelLarge = Count(b, "wheelLarge");
  r.wheelSmall = Count(b, "wheelSmall");
  auto parts = b.find("parts");
  // The list itself is required, but it may be empty: such a build is accepted with no parts.
  if (parts == b.end() || !parts->is_array()) throw BadField("parts is not a list");
  if (parts->size() > kMaxParts) throw BadField("more than " + std::to_string(kMaxParts) + " parts");
  for (std::size_t i = 0; i < parts->size(); ++i) {
    try {
      r.parts.push_back(ParsePart((*parts)[i]));
    } catch (const BadField& e) {
      // One bad part rejects the whole build. The message grows on its way up, for example "part
      // 5: size is not positive", and ParseWorkshopList adds the source and the build's number.
      throw BadField("part " + std::to_string(i) + ": " + e.what());
    }
  }
  // A cable runs between two parts of the same build, never from a part to itself.
  for (std::size_t i = 0; i < r.parts.size(); ++i) {
    const std::string& to = r.parts[i].wire;
    if (to.empty()) continue;
    // Compares addresses as well as names, so a part can't satisfy its own wire, while another
    // part of the same name can.
    const bool found = std::any_of(r.parts.begin(), r.parts.end(), [&](const PartRecord& p) { return p.name == to && &p != &r.parts[i]; });
    if (!found) throw BadField("part " + std::to_string(i) + ": wire names no other part \"" + to + "\"");
  }
  return r;
}

}  // namespace

// Uses the same table as the parser but returns nothing instead of throwing. "None" is a known
// name and gives ModuleType::None, not an empty result.
std::optional<ModuleType> ModuleTypeNamed(std::string_view name) {
  for (const auto& [n, v] : kTypeNames)
    if (n == name) return v;
  return std::nullopt;
}

WorkshopList ParseWorkshopList(std::string_view text, std::string_view source) {
  WorkshopList list;
  std::vector<BuildRecord>& out = list.builds;
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
  // is no object, so it ends in the same error as a missing list.
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  const json* builds = nullptr;
  if (doc.is_object())
    if (auto it = doc.find("builds"); it != doc.end()) builds = &*it;
  if (!builds || !builds->is_array()) {
    engine::Log::Error(std::string("Workshops: ") + std::string(source) + " is not a workshop list (no \"builds\" list); no builds shown");
    return list;
  }
  // Optional: when it is absent or not a text, howToUrl stays empty and the builds are still read.
  if (auto it = doc.find("howToUrl"); it != doc.end() && it->is_string()) list.howToUrl = it->get<std::string>();
  std::set<std::string> ids;
  // The limit counts accepted builds, so entries that were left out take up no room.
  for (std::size_t i = 0; i < builds->size() && out.size() < kMaxBuilds; ++i) {
    try {
      BuildRecord r = ParseBuild((*builds)[i]);
      // The id is recorded only after the build has parsed, so a rejected build doesn't reserve
      // it. Among valid builds with the same id, the first in the file stays.
      if (!ids.insert(r.id).second) throw BadField("id \"" + r.id + "\" is used twice");
      out.push_back(std::move(r));
    } catch (const BadField& e) {
      engine::Log::Error(std::string("Workshops: ") + std::string(source) + " build " + std::to_string(i) + " left out: " + e.what());
    }
  }
  if (builds->size() > kMaxBuilds)
    engine::Log::Error(std::string("Workshops: ") + std::string(source) + " has more than " + std::to_string(kMaxBuilds) + " builds; the rest are left out");
  return list;
}

WorkshopList LoadWorkshopList() {
  const std::string path = engine::Storage::ShippedFile(kWorkshopListFile);
  auto text = engine::Storage::ReadText(path);
  if (!text) {
    engine::Log::Error("Workshops: " + path + " could not be read; no builds shown");
    return {};
  }
  // The path doubles as the source name, so log lines about a bad build point to the file.
  return ParseWorkshopList(*text, path);
}

}  // namespace workshops
