#pragma once
// The catalogue of action and trigger kinds: every kind key with its holder and saved record.
// A saved record's "type" picks the kind (exact, case-sensitive); the holder then reads it.
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "statemachine/elements/DataHolder.h"

struct KindEntry {
  std::string_view key;          // the kind key saved as "type"
  std::string_view recordClass;  // the record the holder writes ("ActionXml" / "TriggerXml": the base)
  DataHolder* (*addHolder)(engine::GameObject* tile);  // puts the kind's holder on a tile object
};

class Catalogue {
public:
  // The 19 action kinds and 17 trigger kinds, in catalogue order.
  static const std::vector<KindEntry>& Actions();
  static const std::vector<KindEntry>& Triggers();
  static const KindEntry* FindAction(std::string_view key);
  static const KindEntry* FindTrigger(std::string_view key);

  // A tile object for a kind: the tile component with the key, then the kind's holder. It stands
  // in for the editor's templates where none exist (the flow editor's builder, tests). Null, and
  // logged, for an unknown key.
  static engine::GameObject* MakeActionTile(std::string_view key, engine::GameObject* parent = nullptr);
  static engine::GameObject* MakeTriggerTile(std::string_view key, engine::GameObject* parent = nullptr);
};
