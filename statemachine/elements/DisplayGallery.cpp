#include "statemachine/elements/DisplayGallery.h"

#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/FieldHelpers.h"
#include "ui/kit/Bind.h"

namespace {

constexpr int kEntries = 6;  // the strip's room; a full gallery takes no new picture
constexpr int kSide = 16;

BoolGridPtr Copy(const BoolGrid& grid) { return std::make_shared<BoolGrid>(grid); }

// A panel off every editor screen has no gallery: its strip stays empty and its buttons do nothing.
int Count(const KindPanel& p) { return p.pictures() ? p.pictures()->Count() : 0; }

void ShowEntries(KindPanel& p) {
  const FieldView* v = p.View("gallery");
  if (!v) return;
  for (std::size_t i = 0; i < v->options.size(); ++i)
    if (auto* b = kit::Ref(v->options[i], "FieldView.options")) b->gameObject()->SetActive(static_cast<int>(i) < Count(p));
  p.ShowRow("galleryDelete", p.state["selected"] >= 0);
}

void Select(KindPanel& p, int index) {
  auto* h = p.Holder<DisplayDataHolder>();
  PictureGallery<BoolGrid>* gallery = p.pictures();
  if (!h || !gallery || !gallery->Has(index)) return;
  p.state["selected"] = index;
  h->SetMatrix(gallery->At(index));  // shared until the tile's first edit
  p.Refill();
  ShowEntries(p);
}

}  // namespace

std::vector<Field> GalleryFields() {
  std::vector<std::string> numbers;
  for (int i = 1; i <= kEntries; ++i) numbers.push_back(std::to_string(i));
  Field entries{.kind = FieldKind::Choice, .name = "gallery", .options = numbers, .plainOptions = true};
  entries.get = [](KindPanel& p) { return static_cast<float>(p.state["selected"]); };
  entries.set = [](KindPanel& p, int index) { Select(p, index); };
  Field add = fields::Button("galleryAdd", "settings.new_picture", "add", [](KindPanel& p) {
    PictureGallery<BoolGrid>* gallery = p.pictures();
    if (!gallery || gallery->Count() >= kEntries) return;
    Select(p, gallery->Add(MakeGrid(kSide, kSide)));
  });
  // The entry goes from the gallery too, so the numbers keep matching the entries.
  Field remove = fields::Button("galleryDelete", "settings.delete_picture", "cross", [](KindPanel& p) {
    PictureGallery<BoolGrid>* gallery = p.pictures();
    if (!gallery || !gallery->Remove(p.state["selected"])) return;
    p.state["selected"] = -1;
    p.Refill();
    ShowEntries(p);
  });
  return {entries, fields::InRow(add), fields::InRow(remove)};
}

void OpenGallery(KindPanel& p) {
  auto* h = p.Holder<DisplayDataHolder>();
  PictureGallery<BoolGrid>* gallery = p.pictures();
  p.state["selected"] = -1;
  if (!h || !gallery) return;
  p.state["selected"] = gallery->Find(*h->matrix());
  if (p.state["selected"] < 0 && gallery->Count() < kEntries) p.state["selected"] = gallery->Add(Copy(*h->matrix()));
  ShowEntries(p);
}

void GalleryFollowsEdit(KindPanel& p) {
  auto* h = p.Holder<DisplayDataHolder>();
  PictureGallery<BoolGrid>* gallery = p.pictures();
  const int selected = p.state["selected"];
  ShowEntries(p);
  if (!h || !gallery || !gallery->Has(selected)) return;
  // Still sharing the entry (just picked, or turned): nothing to copy. Otherwise the tile edits its
  // own picture (the painter's) and the entry takes a copy, so tiles that picked it keep theirs.
  if (gallery->At(selected) != h->matrix()) gallery->Replace(selected, Copy(*h->matrix()));
}
