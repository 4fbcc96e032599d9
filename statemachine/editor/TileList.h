#pragma once
// TileList<T>: an ordered list of tiles held by weak handles, as states hold their action tiles
// and arrows their trigger tiles. A tile that is gone, or going, is never listed, so a tile
// destroyed mid-drag leaves no entry behind.
#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

template <class T>
class TileList {
public:
  std::vector<T*> Live() const {
    std::vector<T*> out;
    for (const auto& r : tiles_)
      if (T* t = r.Get(); t && !t->gameObject()->IsDestroying()) out.push_back(t);
    return out;
  }
  bool Holds(const T* tile) const {
    return std::any_of(tiles_.begin(), tiles_.end(), [tile](const engine::Ref<T>& r) { return r.Get() == tile; });
  }
  // Inserts at `index` (the end when out of range); false when the list holds `limit` tiles or
  // the tile already. Gone entries are dropped on the way.
  bool Insert(T* tile, int index, int limit) {
    std::vector<T*> live = Live();
    if (!tile || static_cast<int>(live.size()) >= limit || std::find(live.begin(), live.end(), tile) != live.end()) return false;
    const auto at = index < 0 || index > static_cast<int>(live.size()) ? live.end() : live.begin() + index;
    live.insert(at, tile);
    tiles_.assign(live.begin(), live.end());
    return true;
  }
  void Remove(const T* tile) {
    tiles_.erase(std::remove_if(tiles_.begin(), tiles_.end(), [tile](const engine::Ref<T>& r) { return !r.Get() || r.Get() == tile; }),
                 tiles_.end());
  }

private:
  std::vector<engine::Ref<T>> tiles_;
};
