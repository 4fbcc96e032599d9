#include "statemachine/editor/TileNumber.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "statemachine/elements/DataHolder.h"

void TileNumber::Update() {
  DataHolder* holder = holder_.Get();
  if (!holder && (holder = GetComponent<DataHolder>())) holder_ = engine::Ref<DataHolder>(holder);
  const int n = holder ? holder->elementNumber() : 0;
  if (n == shown_) return;
  shown_ = n;
  if (auto* t = label.Get()) t->SetText(std::to_string(n + 1));
}
