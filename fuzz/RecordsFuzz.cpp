// Saved state-machine records: every "action" and "trigger" element of the document is read as
// its record class (hint included), handed to a tile of its kind, and the tile's record written
// and read again, which must succeed: what the app saves it must be able to load.
#include <pugixml.hpp>

#include <cstdlib>
#include <string>
#include <type_traits>

#include "FuzzSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/ElementXml.h"

namespace {

template <class Record>
void ReadWrittenRecord(const Record& record) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("project");
  root.append_attribute("xmlns:xsi") = XsiNamespace;
  pugi::xml_node node = root.append_child(std::is_same_v<Record, ActionXml> ? "action" : "trigger");
  record.WriteTo(node);
  try {
    Record::FromXml(node);
  } catch (const RecordError&) {
    std::abort();  // a record the app wrote itself must read back
  }
}

// The calls of one record kind: the tile maker and the holder's reader and writer.
template <class Record>
struct Kind {
  engine::GameObject* (*makeTile)(std::string_view, engine::GameObject*);
  void (DataHolder::*read)(const Record&);
  std::unique_ptr<Record> (DataHolder::*create)() const;
};
const Kind<ActionXml> kAction{&Catalogue::MakeActionTile, &DataHolder::ReadActionXml, &DataHolder::CreateActionXml};
const Kind<TriggerXml> kTrigger{&Catalogue::MakeTriggerTile, &DataHolder::ReadTriggerXml, &DataHolder::CreateTriggerXml};

template <class Record>
void Load(const pugi::xml_node& node, const Kind<Record>& kind) {
  try {
    auto record = Record::FromXml(node);
    ReadWrittenRecord(*record);
    if (engine::GameObject* tile = kind.makeTile(record->type, nullptr))
      if (auto* holder = tile->GetComponent<DataHolder>()) {
        (holder->*kind.read)(*record);
        ReadWrittenRecord(*(holder->*kind.create)());
      }
  } catch (const RecordError&) {
    // Unreadable: the project loader leaves such a record out.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), engine::Scene::Reset(), true);
  (void)quiet;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  struct Walker : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
      const std::string_view name = node.name();
      if (name == "action") Load(node, kAction);
      if (name == "trigger") Load(node, kTrigger);
      return true;
    }
  } walker;
  doc.traverse(walker);
  engine::Scene::Reset();
  return 0;
}
