#include "statemachine/settings/DisplayGallery.h"

#include "engine/core/StaticState.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"

namespace {

constexpr int kEntries = 6;  // the strip's room; a full gallery takes no new picture
constexpr int kSide = 16;

std::vector<BoolGridPtr> gallery;
const engine::StaticState::Registrar kRegistered("statemachine.settings.gallery", [] { gallery.clear(); });

BoolGridPtr Copy(const BoolGrid& grid) { return std::make_shared<BoolGrid>(grid); }

void ShowEntries(FieldPanel& p) {
  const FieldView* v = p.View("gallery");
  if (!v) return;
  for (std::size_t i = 0; i < v->options.size(); ++i)
    if (auto* b = v->options[i].Get()) b->gameObject()->SetActive(i < gallery.size());
  p.ShowRow("galleryDelete", p.state["selected"] >= 0);
}

void Select(FieldPanel& p, int index) {
  auto* h = p.Holder<DisplayDataHolder>();
  if (!h || index < 0 || index >= static_cast<int>(gallery.size())) return;
  p.state["selected"] = index;
  h->SetMatrix(gallery[index]);  // shared until the tile's first edit
  p.Refill();
  ShowEntries(p);
}

}  // namespace

std::vector<BoolGridPtr>& DisplayGallery() { return gallery; }

std::vector<Field> GalleryFields() {
  std::vector<std::string> numbers;
  for (int i = 1; i <= kEntries; ++i) numbers.push_back(std::to_string(i));
  Field entries{.kind = FieldKind::Choice, .name = "gallery", .options = numbers, .plainOptions = true};
  entries.get = [](FieldPanel& p) { return static_cast<float>(p.state["selected"]); };
  entries.set = [](FieldPanel& p, int index) { Select(p, index); };
  Field add = fields::Button("galleryAdd", "settings.new_picture", "add", [](FieldPanel& p) {
    if (static_cast<int>(gallery.size()) >= kEntries) return;
    gallery.push_back(MakeGrid(kSide, kSide));
    Select(p, static_cast<int>(gallery.size()) - 1);
  });
  // The entry goes from the gallery too, so the numbers keep matching the entries.
  Field remove = fields::Button("galleryDelete", "settings.delete_picture", "cross", [](FieldPanel& p) {
    const int selected = p.state["selected"];
    if (selected < 0 || selected >= static_cast<int>(gallery.size())) return;
    gallery.erase(gallery.begin() + selected);
    p.state["selected"] = -1;
    p.Refill();
    ShowEntries(p);
  });
  return {entries, fields::InRow(add), fields::InRow(remove)};
}

void OpenGallery(FieldPanel& p) {
  auto* h = p.Holder<DisplayDataHolder>();
  p.state["selected"] = -1;
  if (!h) return;
  for (std::size_t i = 0; i < gallery.size(); ++i)
    if (*gallery[i] == *h->matrix()) {
      p.state["selected"] = static_cast<int>(i);
      break;
    }
  if (p.state["selected"] < 0 && static_cast<int>(gallery.size()) < kEntries) {
    gallery.push_back(Copy(*h->matrix()));
    p.state["selected"] = static_cast<int>(gallery.size()) - 1;
  }
  ShowEntries(p);
}

void GalleryFollowsEdit(FieldPanel& p) {
  auto* h = p.Holder<DisplayDataHolder>();
  const int selected = p.state["selected"];
  ShowEntries(p);
  if (!h || selected < 0 || selected >= static_cast<int>(gallery.size())) return;
  // Still sharing the entry (just picked, or turned): nothing to copy. Otherwise the tile edits its
  // own picture (the painter's) and the entry takes a copy, so tiles that picked it keep theirs.
  if (gallery[selected] != h->matrix()) gallery[selected] = Copy(*h->matrix());
}
