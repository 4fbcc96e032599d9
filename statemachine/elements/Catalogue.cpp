/*
 * Joins the kind rows of all families into two tables, one for actions and one for triggers, and
 * builds from them. A key finds a row, whose addHolder completes a new tile; a saved element's
 * record type finds a row, whose newRecord makes the object that then reads the element. An
 * unknown key gives null and a warning, while an unknown record type throws.
 */
#include "statemachine/elements/Catalogue.h"

#include <initializer_list>
#include <string>

#include "engine/core/Log.h"

namespace {

template <class Tile>
engine::GameObject* MakeTile(const KindEntry* entry, std::string_view key, engine::GameObject* parent, const char* what) {
  // Tested before anything is created, so an unknown key leaves no half-made object under the
  // parent.
  if (!entry) {
    engine::Log::Warning(std::string("Unknown ") + what + " kind \"" + std::string(key) + "\"");
    return nullptr;
  }
  engine::GameObject* tile = engine::GameObject::Create(std::string(key), parent);
  tile->AddComponent<Tile>()->type = std::string(entry->key);
  entry->addHolder(tile);
  return tile;
}

// The rows of the families, in their order.
std::vector<KindEntry> Families(std::initializer_list<std::vector<KindEntry> (*)()> families) {
  std::vector<KindEntry> all;
  // The order of the arguments becomes the catalogue order. Each call returns its rows by value,
  // so they can be moved out.
  for (auto family : families)
    for (KindEntry& k : family()) all.push_back(std::move(k));
  return all;
}

const KindEntry* Find(const std::vector<KindEntry>& kinds, std::string_view key) {
  // The first match wins if a key occurs twice. The pointer leads into the table itself, which
  // must therefore not grow or be reordered.
  for (const auto& k : kinds)
    if (k.key == key) return &k;
  return nullptr;
}

// Makes the record class named by the element's xsi:type (the base record without one) among the
// kinds' classes and reads it; an unknown class name throws RecordError.
template <class Base>
std::unique_ptr<Base> ReadRecord(const pugi::xml_node& node, const std::vector<KindEntry>& kinds, const char* what) {
  const std::string_view recordType = RecordTypeOf(node);
  std::unique_ptr<Base> record;
  if (recordType.empty()) record = std::make_unique<Base>();
  for (const KindEntry& k : kinds) {
    // Once a record exists, the remaining rows are skipped, which also keeps the base record made
    // above. Rows without newRecord save the base record and have nothing to make.
    if (record || !k.newRecord || k.recordClass != recordType) continue;
    std::unique_ptr<ElementXml> made = k.newRecord();
    // Ownership moves to the typed pointer only if the cast succeeds; otherwise made deletes the
    // object and the search goes on.
    if (auto* typed = dynamic_cast<Base*>(made.get())) {
      made.release();
      record.reset(typed);
    }
  }
  if (!record) throw RecordError(std::string("Unknown ") + what + " record \"" + std::string(recordType) + "\"");
  record->ReadFrom(node);
  return record;
}

}  // namespace

// Made on first use and never changed after: the rows hold everything the editor builds from.
const std::vector<KindEntry>& Catalogue::Actions() {
  static const std::vector<KindEntry> kinds = Families({smkinds::MotionKinds, smkinds::LightKinds, smkinds::SoundKinds, smkinds::ControlKinds,
                                                        smkinds::ScreenKinds, smkinds::DisplayKinds});
  return kinds;
}

const std::vector<KindEntry>& Catalogue::Triggers() {
  static const std::vector<KindEntry> kinds = Families({smkinds::SensorTriggerKinds, smkinds::TimeTriggerKinds});
  return kinds;
}

const KindEntry* Catalogue::FindAction(std::string_view key) { return Find(Actions(), key); }

const KindEntry* Catalogue::FindTrigger(std::string_view key) { return Find(Triggers(), key); }

engine::GameObject* Catalogue::MakeActionTile(std::string_view key, engine::GameObject* parent) {
  return MakeTile<::Action>(FindAction(key), key, parent, "action");
}

engine::GameObject* Catalogue::MakeTriggerTile(std::string_view key, engine::GameObject* parent) {
  return MakeTile<::Trigger>(FindTrigger(key), key, parent, "trigger");
}

std::unique_ptr<ActionXml> ActionXml::FromXml(const pugi::xml_node& node) { return ReadRecord<ActionXml>(node, Catalogue::Actions(), "action"); }

std::unique_ptr<TriggerXml> TriggerXml::FromXml(const pugi::xml_node& node) { return ReadRecord<TriggerXml>(node, Catalogue::Triggers(), "trigger"); }
