#pragma once
// PictureGallery: LED pictures (or animations) the child drew, kept for the app's life and never
// saved: the painters offer them again. Entries are shared by handle, so an editor that picks one
// and changes it changes the entry. The editor's session that offers it owns it.
#include <memory>
#include <vector>

#include "ui/matrix/BoolGrid.h"
#include "ui/matrix/FlowMatrix16Animation.h"
#include "ui/matrix/FlowMatrix16Frame.h"

namespace picture_gallery {
// Same content, whatever objects hold it.
inline bool Same(const BoolGrid& a, const BoolGrid& b) { return a == b; }
inline bool Same(const FlowMatrix16Frame& a, const FlowMatrix16Frame& b) { return a.Equals(b); }
inline bool Same(const FlowMatrix16Animation& a, const FlowMatrix16Animation& b) { return a.Equals(b); }
}  // namespace picture_gallery

template <class T>
class PictureGallery {
public:
  using Entry = std::shared_ptr<T>;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Has(int index) const { return index >= 0 && index < Count(); }
  // The entry at `index`; null outside the gallery.
  Entry At(int index) const { return Has(index) ? entries_[static_cast<std::size_t>(index)] : nullptr; }
  // Index of the first (or last) entry with the same content as `picture`; -1 when none.
  int Find(const T& picture) const {
    for (int i = 0; i < Count(); ++i)
      if (picture_gallery::Same(*entries_[static_cast<std::size_t>(i)], picture)) return i;
    return -1;
  }
  int FindLast(const T& picture) const {
    for (int i = Count() - 1; i >= 0; --i)
      if (picture_gallery::Same(*entries_[static_cast<std::size_t>(i)], picture)) return i;
    return -1;
  }
  // Appends the entry (a null one is refused) and returns its index, or -1.
  int Add(Entry entry) {
    if (!entry) return -1;
    entries_.push_back(std::move(entry));
    return Count() - 1;
  }
  // Puts `entry` at `index`; false outside the gallery or for a null entry.
  bool Replace(int index, Entry entry) {
    if (!Has(index) || !entry) return false;
    entries_[static_cast<std::size_t>(index)] = std::move(entry);
    return true;
  }
  // Removes the entry at `index`; false outside the gallery.
  bool Remove(int index) {
    if (!Has(index)) return false;
    entries_.erase(entries_.begin() + index);
    return true;
  }
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& entries() const { return entries_; }

private:
  std::vector<Entry> entries_;
};
