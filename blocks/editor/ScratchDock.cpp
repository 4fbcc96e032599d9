#include "ui/kit/Bind.h"
#include "blocks/editor/ScratchDock.h"

#include <algorithm>
#include <cmath>

#include "blocks/catalogue/BlockKinds.h"
#include "blocks/catalogue/ScratchBodyWidth.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/catalogue/ScratchLook.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/Requirements.h"
#include "blocks/elements/ScratchBin.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchElement.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/elements/StatementComponents.h"
#include "engine/scene/Scene.h"
#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "link/ZukiInterface.h"
#include "ui/drag/DragForwarding.h"
#include "ui/drag/LongPressEventTrigger.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/flow/ColorParent.h"
#include "ui/kit/Build.h"
#include "ui/kit/FitText.h"
#include "ui/localization/LocalizedText.h"
#include "ui/kit/Density.h"
#include "blocks/elements/ScratchSession.h"

using engine::GameObject;

namespace {

constexpr std::string_view kVariablePrefix = "variable ";
constexpr std::string_view kCallPrefix = "function call ";
constexpr std::string_view kDefinitionPrefix = "function definition ";

// The kinds a "set"/"change" entry writes, by kind name: shown only while a variable of that type exists.
std::optional<ScratchMachine::ValueType> WrittenType(std::string_view kind) {
  if (kind == "set number" || kind == "change number") return ScratchMachine::ValueType::Number;
  if (kind == "set boolean") return ScratchMachine::ValueType::Boolean;
  if (kind == "set string" || kind == "append string") return ScratchMachine::ValueType::String;
  return std::nullopt;
}

bool Keeps(engine::Component* c) {
  return dynamic_cast<engine::Transform*>(c) || dynamic_cast<engine::Graphic*>(c) || dynamic_cast<engine::LayoutElement*>(c) ||
         dynamic_cast<engine::LayoutGroup*>(c) || dynamic_cast<engine::ContentSizeFitter*>(c) ||
         dynamic_cast<engine::CanvasGroup*>(c) || dynamic_cast<engine::RectMask*>(c) || dynamic_cast<ColorInheritor*>(c) ||
         dynamic_cast<ColorParent*>(c) || dynamic_cast<engine::Selectable*>(c) ||
         dynamic_cast<Zukiworks::Localization::LocalizedText*>(c) || dynamic_cast<kit::FitText*>(c) ||  // texts keep their words
         dynamic_cast<ScratchBodyWidth*>(c);  // a body made in a hidden row is fitted once the row shows
}

// What a block draws (arms and their feet, rows, tab, cap) around its own rectangle, in its own
// units: how far right it reaches from its left edge, and how far above and below its top edge.
// Touch squares reach out unseen: they do not count.
struct Drawn {
  float width = 0, above = 0, below = 0;
};
Drawn DrawnExtent(GameObject* block) {
  auto* own = block->rectTransform<engine::RectTransform>();
  if (!own) return {};
  const engine::Rect r = own->rect();
  float right = r.xMax(), top = r.yMax(), bottom = r.yMin();
  // Parts that have not woken yet count: a picture has no hidden parts (RemoveComponents).
  for (auto* image : block->GetComponentsInChildren<engine::Image>(true)) {
    if (image->color().a <= 0) continue;
    for (const engine::Vector3& corner : image->rectTransform()->GetWorldCorners()) {
      const engine::Vector3 local = block->transform().InverseTransformPoint(corner);
      right = std::max(right, local.x);
      top = std::max(top, local.y);
      bottom = std::min(bottom, local.y);
    }
  }
  return {right - r.xMin(), top - r.yMax(), r.yMax() - bottom};
}

// On a palette picture: its cell follows it whenever it changes size (a picture is measured again
// once its row wakes).
class PictureFit : public engine::Component, public engine::IRectTransformListener {
public:
  std::function<void()> resized;
  void OnRectTransformDimensionsChange() override {
    if (resized) resized();
  }
};

// The picture in a palette cell: its one child besides the touch panel.
GameObject* PictureOf(GameObject* cell) {
  for (int i = 0; i < cell->transform().childCount(); ++i)
    if (GameObject* c = cell->transform().GetChild(i)->gameObject(); c->name() != "Background") return c;
  return nullptr;
}

}  // namespace

void RemoveComponents(GameObject* object) {
  if (!object) return;
  if (!object->activeSelf()) {
    engine::Destroy(object);
    return;
  }
  for (engine::Component* c : object->GetComponents<engine::Component>()) {
    if (auto* control = dynamic_cast<engine::Selectable*>(c)) control->SetInteractable(false);
    if (!Keeps(c)) engine::Destroy(c);
  }
  for (int i = 0; i < object->transform().childCount(); ++i) RemoveComponents(object->transform().GetChild(i)->gameObject());
}

ScratchDock* ScratchDock::Of(const engine::Component* c) {
  const ScratchSession* session = ScratchSession::Of(c);
  return session ? session->dock() : nullptr;
}

void ScratchDock::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchDock.drawer", view_.drawer);
  kit::Need(out, "ScratchDock.content", view_.content);
  kit::Need(out, "ScratchDock.trashBin", view_.trashBin);
  kit::Need(out, "ScratchDock.scroll", view_.scroll);
}

GameObject* ScratchDock::row(int category) {
  if (category < 0 || category >= Categories) return nullptr;
  FillRow(category);
  return rows_[static_cast<std::size_t>(category)].Get();
}

void ScratchDock::FillRow(int category) {
  const auto j = static_cast<std::size_t>(category);
  GameObject* r = rows_[j].Get();
  if (filled_[j] || !r) return;
  filled_[j] = true;
  // Made in a shown row, so that their parts count when their cells are fitted; hidden again
  // before anything is drawn.
  auto* content = kit::Ref(view_.content, "ScratchDock.content");
  GameObject* holder = content ? content->gameObject() : nullptr;
  const bool holderShown = holder && holder->activeSelf(), rowShown = r->activeSelf();
  if (holder) holder->SetActive(true);
  r->SetActive(true);
  // After the entries a loaded program's variables or functions made already, as if the kinds'
  // entries had been there first (those go right after the create button).
  for (const BlockKindEntry& kind : BlockKinds::All())
    if (static_cast<int>(kind.category) == category) AddEntry(r, std::string(kind.name), -1);
  r->SetActive(rowShown);
  if (holder) holder->SetActive(holderShown);
}

float ScratchDock::Height(int category) const {
  if (category < 0) return closedHeight_;
  const auto c = static_cast<std::size_t>(category);
  return closedHeight_ + std::max({DrawerHeights[c] * view_.unitScale, view_.minOpenHeight, rowHeight_[c]});
}

void ScratchDock::Awake() {
  kit::CheckRequired(*this);
  if (ScratchSession* session = ScratchSession::Of(this)) session->SetDock(ref<ScratchDock>());
  if (auto* drawer = kit::Ref(view_.drawer, "ScratchDock.drawer")) closedHeight_ = drawer->sizeDelta().y;
  CreateMenu();
  // The bin as the dragged blocks see it: over the palette it shows, a drop there deletes.
  gameObject()->AddComponent<ScratchBin>()->show = [self = ref<ScratchDock>()](bool on) {
    if (ScratchDock* d = self.Get()) d->ShowBin(on);
  };
  if (GameObject* bin = kit::Ref(view_.trashBin, "ScratchDock.trashBin")) bin->SetActive(false);
  if (auto* w = ScratchWorkspace::Of(this)) {
    subscriptions_.push_back(w->Loaded.Subscribe([self = ref<ScratchDock>()](const std::string& name) {
      if (ScratchDock* d = self.Get()) d->AddVariable(name);
    }));
    subscriptions_.push_back(w->FunctionLoaded.Subscribe([self = ref<ScratchDock>()](const std::string& name) {
      if (ScratchDock* d = self.Get()) d->AddFunction(name);
    }));
  }
  if (ScratchSession* session = ScratchSession::Of(this))
    subscriptions_.push_back(session->functionRemoved().Subscribe([self = ref<ScratchDock>()](const std::string& name) {
      if (ScratchDock* d = self.Get()) d->DefinitionRemoved(name);
    }));
}

void ScratchDock::DefinitionRemoved(const std::string& name) {
  // The screen going away takes everything with it; nothing is left to tidy.
  if (gameObject()->IsDestroying()) return;
  // An edit rebuilds the definition under a new name before the old one goes: only a function
  // left without any definition is removed.
  if (ScratchFunctionBlock::FindDefinition(ScratchSession::Of(this), name)) return;
  RemoveFunction(name);
  if (ScratchWorkspace* w = ScratchWorkspace::Of(this)) w->RemoveFunction(name);
}

void ScratchDock::OnDestroy() {
  subscriptions_.clear();
}

void ScratchDock::FitCell(GameObject* cell) {
  GameObject* block = PictureOf(cell);
  auto* rect = block ? block->rectTransform<engine::RectTransform>() : nullptr;
  auto* box = cell->GetComponent<engine::LayoutElement>();
  if (!rect || !box) return;
  const Drawn drawn = DrawnExtent(block);
  const float height = drawn.above + drawn.below;
  if (height <= 0) return;
  // The picture sits at the cell's left, a little in from its edge, centred up and down on its
  // whole shape; the cell is as wide as it. As large as in the workspace unless that does not fit
  // the cell; a tall block (a loop, an if-else) makes its row taller rather than its text too
  // small to read.
  const float margin = kit::Mm(cell, 0.75f);
  float cellHeight = kit::Mm(cell, CellMm);
  const float readable = kit::Mm(cell, MinTextMm) / static_cast<float>(ScratchLook::FontSize);
  const float scale = std::max(std::min(view_.blockScale, (cellHeight - 2 * margin) / height), std::min(readable, view_.blockScale));
  cellHeight = std::max(cellHeight, height * scale + 2 * margin);
  block->transform().SetLocalScale({scale, scale, 1});
  rect->SetAnchors({0, 0.5f}, {0, 0.5f});
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition({margin, (0.5f * height - drawn.above) * scale});
  const float width = std::max(kit::Mm(cell, kit::Size::TapMm), drawn.width * scale + 2 * margin);
  box->SetMinWidth(width);
  box->SetPreferredWidth(width);
  box->SetMinHeight(cellHeight);
  box->SetPreferredHeight(cellHeight);
  for (int j = 0; j < Categories; ++j)
    if (rows_[static_cast<std::size_t>(j)].Get() == cell->parent())
      rowHeight_[static_cast<std::size_t>(j)] = std::max(rowHeight_[static_cast<std::size_t>(j)], cellHeight + 2 * kit::Mm(cell, RowPadMm));
}

GameObject* ScratchDock::AddEntry(GameObject* rowObject, const std::string& name, int siblingIndex) {
  ScratchFactory& factory = ScratchFactory::Of(*this);
  const bool wasDock = factory.dock;
  factory.dock = true;
  // The cell is the palette entry: it carries the creator and frames the block's picture.
  GameObject* cell = kit::Node(rowObject, name);
  factory.parent = cell;
  ScratchElement* picture = factory.Create(name);
  factory.parent = nullptr;
  factory.dock = wasDock;
  if (!picture) {
    engine::Destroy(cell);
    return nullptr;
  }
  GameObject* block = picture->gameObject();
  // The whole block is the picture: a loop's or an if-else's mouths too, drawn short (nothing is
  // in them) so that the picture stays large enough to read.
  if (auto* statement = picture->GetComponent<ScratchBlock>()) {
    statement->emptyArmHeight = CompactArm;
    statement->Build();
  }
  const bool hasRequirement = block->GetComponent<ScratchRequirement>() != nullptr;
  auto* requirement = block->GetComponent<ScratchRequirement>();
  std::function<bool()> test = requirement ? requirement->requirement : std::function<bool()>{};
  RemoveComponents(block);
  block->SetTag("Untagged");  // a palette "start" is never taken for a start block
  if (siblingIndex >= 0) cell->transform().SetSiblingIndex(siblingIndex);
  // The block's own shape is the entry's picture; a clear panel behind it takes the finger over
  // the whole cell, the gaps between the parts too.
  auto* background = kit::Panel(cell, {.name = "Background", .colour = engine::Color::Clear(), .sprite = "", .catchesTaps = true});
  background->transform().SetSiblingIndex(0);
  kit::SetBox(cell, kit::Fixed(24, CellMm));
  FitCell(cell);
  block->AddComponent<PictureFit>()->resized = [self = ref<ScratchDock>(), c = cell->ref()] {
    ScratchDock* dock = self.Get();
    if (GameObject* o = c.Get(); dock && o) dock->FitCell(o);
  };
  cell->AddComponent<PassDrag>();
  auto* creator = cell->AddComponent<ObjectCreator>();
  creator->verticalDragEvent = true;
  creator->picture = block->ref();  // the block taken out starts over its picture
  creator->instantiateFunc = [name, &factory]() -> GameObject* {
    ScratchElement* made = factory.Create(name);
    if (!made) return nullptr;
    return made->gameObject();
  };
  if (hasRequirement && test)
    cell->AddComponent<ScratchConfigurationDependent>()->SetOnConfigurationChanged([c = cell->ref(), test] {
      if (GameObject* o = c.Get()) o->SetActive(test());
    });
  if (auto type = WrittenType(name))
    cell->AddComponent<ScratchVariablesDependent>()->SetOnVariablesChanged([c = cell->ref(), t = *type](const ScratchMachine::VariableMap& vars) {
      bool any = false;
      for (const auto& [n, v] : vars) any = any || ScratchMachine::HasType(v, t);
      if (GameObject* o = c.Get()) o->SetActive(any);
    });
  return cell;
}

void ScratchDock::CreateMenu() {
  auto* content = kit::Ref(view_.content, "ScratchDock.content");
  GameObject* holder = content ? content->gameObject() : nullptr;
  if (!holder) return;
  for (int j = 0; j < Categories; ++j) {
    GameObject* r = kit::Group(holder, "Category", {.axis = kit::Axis::Row, .spacingMm = 2, .padMm = RowPadMm, .align = engine::TextAnchor::MiddleLeft, .expandCross = false});
    auto* fitter = r->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    rows_[static_cast<std::size_t>(j)] = r->ref();
    if (j == static_cast<int>(BlockCategory::Functions) && view_.createFunction) view_.createFunction.Get()->SetParent(r, false);
    if (j == static_cast<int>(BlockCategory::Variables) && view_.createVariable) view_.createVariable.Get()->SetParent(r, false);
    r->SetActive(false);
  }
  holder->SetActive(false);
  if (auto* group = kit::Ref(view_.content, "ScratchDock.content")) group->SetAlpha(0);
}

void ScratchDock::ToggleCategory(int category) { HightlightCategory(category == selected_ ? -1 : category); }

void ScratchDock::HightlightCategory(int category) {
  if (category >= 0 && category < Categories) FillRow(category);  // the drawer opens as tall as its entries need
  auto* selector = view_.selector.Get();
  auto* graphic = view_.selectorGraphic.Get();
  const engine::Color from = graphic ? graphic->color() : engine::Color::Clear();
  engine::Image* button = category >= 0 && category < Categories ? view_.categories[static_cast<std::size_t>(category)].Get() : nullptr;
  const engine::Color to = button ? button->color() : engine::Color::Clear();
  if (selector) {
    // The highlight glides along its own line, under the buttons.
    const engine::Vector3 here = selector->position();
    const auto under = [&](engine::Image* b) { return b ? engine::Vector3{b->transform().position().x, here.y, here.z} : here; };
    const engine::Vector3 start = selected_ < 0 ? under(button) : here;
    const engine::Vector3 end = under(button);
    selector->SetPosition(start);
    engine::Tweens::Target(selector, 1, {.duration = TweenSeconds, .ease = engine::Ease::QuadInOut},
                           [s = view_.selector, g = view_.selectorGraphic, start, end, from, to](float t, bool) {
                             if (auto* r = s.Get()) r->SetPosition(start + (end - start) * t);
                             if (auto* i = g.Get()) i->SetColor(engine::Color::Lerp(from, to, t));
                           });
  }
  ShowDock(category);
  ShowGroup(category);
  selected_ = category;
}

void ScratchDock::ShowDock(int category) {
  if (category == selected_) return;
  const bool visible = category != -1;
  auto* group = kit::Ref(view_.content, "ScratchDock.content");
  auto* drawer = kit::Ref(view_.drawer, "ScratchDock.drawer");
  if (!group || !drawer) return;
  group->SetBlocksRaycasts(visible);
  if (visible) group->gameObject()->SetActive(true);
  const engine::Vector2 from = drawer->sizeDelta();
  const engine::Vector2 to{from.x, Height(category)};
  engine::Tweens::Target(drawer, 0, {.duration = TweenSeconds, .ease = engine::Ease::QuadInOut},
                         [d = view_.drawer, c = view_.content, from, to, visible](float t, bool atEnd) {
                           if (auto* r = d.Get()) r->SetSizeDelta(from + (to - from) * t);
                           if (auto* g = c.Get()) {
                             g->SetAlpha(visible ? t : 1 - t);
                             if (atEnd) g->gameObject()->SetActive(visible);
                           }
                         });
}

void ScratchDock::ShowGroup(int category) {
  if (category < 0) return;
  for (int j = 0; j < Categories; ++j)
    if (GameObject* r = rows_[static_cast<std::size_t>(j)].Get()) r->SetActive(j == category);
  if (auto* c = kit::Ref(view_.content, "ScratchDock.content"))
    if (auto* rect = c->gameObject()->rectTransform<engine::RectTransform>()) {
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
      // A picture made while its row was hidden (a loaded program's variables and functions) has
      // its parts laid out only now (the drawer's own layout stops at the cells): its rows are
      // measured and its cell fitted to it again.
      if (GameObject* r = row(category))
        for (int i = 0; i < r->transform().childCount(); ++i)
          if (GameObject* cell = r->transform().GetChild(i)->gameObject(); cell->GetComponent<ObjectCreator>())
            if (GameObject* picture = PictureOf(cell)) {
              ScratchBodyWidth::Measure(*picture);
              FitCell(cell);
            }
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
  if (auto* s = kit::Ref(view_.scroll, "ScratchDock.scroll")) s->SetHorizontalNormalizedPosition(0);
}

void ScratchDock::ShowBin(bool show) {
  if (GameObject* bin = kit::Ref(view_.trashBin, "ScratchDock.trashBin")) bin->SetActive(show);
  if (auto* c = kit::Ref(view_.content, "ScratchDock.content")) {
    c->SetAlpha(show ? 0 : 1);
    c->SetInteractable(!show);
  }
}

std::vector<GameObject*> ScratchDock::Entries(const std::string& name) {
  for (int j = 0; j < Categories; ++j) FillRow(j);
  std::vector<GameObject*> out;
  auto* content = kit::Ref(view_.content, "ScratchDock.content");
  GameObject* holder = content ? content->gameObject() : nullptr;
  if (!holder) return out;
  for (ObjectCreator* c : holder->GetComponentsInChildren<ObjectCreator>(true))
    if (c->gameObject()->name() == name) out.push_back(c->gameObject());
  return out;
}

void ScratchDock::AddUserEntry(const std::string& kind, const std::string& name, GameObject* after, bool variable) {
  GameObject* r = row(variable ? static_cast<int>(BlockCategory::Variables) : static_cast<int>(BlockCategory::Functions));
  if (!r) return;
  const int index = after && after->transform().parent() == &r->transform() ? after->transform().GetSiblingIndex() + 1 : 0;
  GameObject* cell = AddEntry(r, kind, index);
  if (!cell) return;
  auto* press = cell->AddComponent<LongPressEventTrigger>();
  press->durationThreshold = 0.5f;
  subscriptions_.push_back(press->onLongPress.Subscribe([self = ref<ScratchDock>(), c = cell->ref(), name, variable] {
    ScratchDock* dock = self.Get();
    GameObject* o = c.Get();
    if (!dock || !o || !dock->view_.popup) return;
    dock->view_.popup(o->transform().position(),
                      [self, name, variable] {
                        if (ScratchDock* d = self.Get()) {
                          auto& edit = variable ? d->view_.editVariable : d->view_.editFunction;
                          if (edit) edit(name);
                        }
                      },
                      [self, name, variable] {
                        ScratchDock* d = self.Get();
                        ScratchWorkspace* w = d ? ScratchWorkspace::Of(d) : nullptr;
                        if (!d) return;
                        if (variable) {
                          d->RemoveVariable(name);
                          if (w) w->RemoveGlobalVariable(name);
                        } else {
                          d->RemoveFunction(name);
                          if (w) w->RemoveFunction(name);
                        }
                      });
  }));
  LateRebuild();
}

void ScratchDock::AddVariable(const std::string& name) {
  AddUserEntry(std::string(kVariablePrefix) + name, name, view_.createVariable.Get(), true);
}

void ScratchDock::RemoveVariable(const std::string& name) {
  engine::Log::Info("RemoveVariable: " + name);
  ReplaceVariable(name, "");
}

void ScratchDock::ReplaceVariable(const std::string& oldName, const std::string& newName) {
  GameObject* root = gameObject()->transform().root()->gameObject();
  ReplaceVariableBlock(root, "variable", {{oldName, newName}});
  for (GameObject* entry : Entries(std::string(kVariablePrefix) + oldName)) engine::Destroy(entry);
  if (!newName.empty()) AddVariable(newName);
  LateRebuild();
}

void ScratchDock::ReplaceVariableBlock(GameObject* root, const std::string& type, const std::map<std::string, std::string>& map) {
  if (!root) return;
  // Collect first: replacing changes the tree being searched.
  std::vector<std::pair<std::string, ScratchVariable*>> found;
  for (ScratchVariable* v : root->GetComponentsInChildren<ScratchVariable>())
    for (const auto& [from, to] : map)
      if (v->gameObject()->name() == type + " " + from && !v->gameObject()->GetComponentInParent<ObjectCreator>()) found.emplace_back(to, v);
  const ScratchSession* session = ScratchSession::Of(root);
  GameObject* content = session ? session->content() : nullptr;
  for (auto& [to, old] : found) {
    ScratchFactory& factory = ScratchFactory::Of(*old);
    if (!to.empty()) {
      factory.parent = content;
      ScratchElement* made = factory.Create(type + " " + to);
      factory.parent = nullptr;
      auto* fresh = made ? made->gameObject()->GetComponent<ScratchVariable>() : nullptr;
      auto* slot = old->gameObject()->transform().parent() ? old->gameObject()->transform().parent()->gameObject()->GetComponent<ScratchVariableConnector>() : nullptr;
      if (fresh && slot && fresh->type == old->type && slot->variable() == old) {
        slot->Connect(fresh);
      } else if (fresh) {
        fresh->gameObject()->transform().SetPosition(old->gameObject()->transform().position());
      }
    }
    old->gameObject()->SetParent(nullptr, true);  // out of its slot before it goes
    engine::Destroy(old->gameObject());
  }
}

void ScratchDock::AddFunction(const std::string& name) {
  AddUserEntry(std::string(kCallPrefix) + name, name, view_.createFunction.Get(), false);
}

void ScratchDock::RemoveFunction(const std::string& name) {
  engine::Log::Info("RemoveFunction: " + name);
  GameObject* root = gameObject()->transform().root()->gameObject();
  std::vector<GameObject*> doomed;
  for (ScratchElement* e : root->GetComponentsInChildren<ScratchElement>(true)) {
    const std::string& n = e->gameObject()->name();
    if (e->gameObject()->IsDestroying()) continue;
    if (n == std::string(kCallPrefix) + name || n == std::string(kDefinitionPrefix) + name) doomed.push_back(e->gameObject());
  }
  for (GameObject* entry : Entries(std::string(kCallPrefix) + name)) doomed.push_back(entry);
  for (GameObject* o : doomed) {
    if (auto* block = o->GetComponent<ScratchBlock>()) {
      if (ScratchConnector* main = block->MainConnector(); main && main->next()) main->Disconnect();
      block->Disconnect();
    }
    o->SetActive(false);
    engine::Destroy(o);
  }
  LateRebuild();
}

namespace {

// The value slots of a block by part key.
std::vector<std::pair<std::string, ScratchSlot*>> Slots(const ScratchElement& block) {
  std::vector<std::pair<std::string, ScratchSlot*>> out;
  for (const auto& [key, part] : block.Elements())
    if (auto* slot = part ? dynamic_cast<ScratchSlot*>(part.Get()) : nullptr; slot && slot->connector()) out.emplace_back(key, slot);
  return out;
}

// Rebuilds one definition or call `old` as `kind` (its full kind name), keeping what `map` lets it.
void RebuildFunctionBlock(ScratchBlock& old, const std::string& kind, bool definition, const std::map<std::string, std::string>& map) {
  const ScratchSession* session = ScratchSession::Of(&old);
  GameObject* content = session ? session->content() : nullptr;
  ScratchFactory& factory = ScratchFactory::Of(old);
  if (definition) {
    // The body's parameter reporters follow their parameters' new names.
    ScratchDock::ReplaceVariableBlock(old.gameObject(), "local number", map);
    ScratchDock::ReplaceVariableBlock(old.gameObject(), "local boolean", map);
  }
  factory.parent = content;
  ScratchElement* made = factory.Create(kind);
  factory.parent = nullptr;
  auto* fresh = made ? made->GetComponent<ScratchBlock>() : nullptr;
  if (!fresh) return;  // logged by the factory; the old block stays as it is
  if (ScratchConnector* above = old.ParentConnector()) {
    old.Disconnect();
    above->Connect(fresh);
  } else {
    fresh->transform().SetPosition(old.transform().position());
  }
  if (ScratchConnector* main = old.MainConnector(); main && main->next()) {
    ScratchBlock* below = main->next();
    main->Disconnect();
    if (ScratchConnector* to = fresh->MainConnector()) to->Connect(below);
  }
  const auto freshSlots = Slots(*fresh);
  for (const auto& [key, slot] : Slots(old)) {
    ScratchVariableConnector* from = slot->connector();
    auto it = map.find(key);
    ScratchSlot* target = nullptr;
    if (it != map.end())
      for (const auto& [k, s] : freshSlots)
        if (k == it->second) target = s;
    if (target) {
      // A typed number stays with its parameter, too.
      if (auto* n = dynamic_cast<ScratchNumberVariable*>(slot); n && n->numpad())
        if (auto* m = dynamic_cast<ScratchNumberVariable*>(target); m && m->numpad()) m->numpad()->SetValue(n->numpad()->Value());
    }
    ScratchVariable* reporter = from->variable();
    if (!reporter) continue;
    if (target && (target->connector()->type & reporter->type) != 0)
      target->connector()->Connect(reporter);
    else
      from->Disconnect();
  }
  old.gameObject()->SetActive(false);
  engine::Destroy(old.gameObject());
}

}  // namespace

void ScratchDock::ReplaceFunction(const std::string& oldName, const std::string& newName, const std::map<std::string, std::string>& map) {
  if (!oldName.empty() && !newName.empty()) {
    GameObject* root = gameObject()->transform().root()->gameObject();
    for (const bool definition : {true, false}) {
      const std::string from = std::string(definition ? kDefinitionPrefix : kCallPrefix) + oldName;
      const std::string to = std::string(definition ? kDefinitionPrefix : kCallPrefix) + newName;
      // Collected first: rebuilding changes the tree being searched.
      std::vector<engine::Ref<ScratchBlock>> found;
      for (ScratchBlock* b : root->GetComponentsInChildren<ScratchBlock>())
        if (b->gameObject()->name() == from && !b->gameObject()->IsDestroying() && !b->gameObject()->GetComponentInParent<ObjectCreator>(true)) found.push_back(b->ref<ScratchBlock>());
      for (auto& b : found)
        if (ScratchBlock* old = b.Get()) RebuildFunctionBlock(*old, to, definition, map);
    }
  }
  if (!oldName.empty())
    for (GameObject* entry : Entries(std::string(kCallPrefix) + oldName)) engine::Destroy(entry);
  if (!newName.empty()) AddFunction(newName);
  LateRebuild();
}

void ScratchDock::LateRebuild() {
  if (rebuildPending_) return;
  rebuildPending_ = true;
  engine::Tweens::Target(this, 2, {.duration = 0.0, .delay = 1.0 / 120},
                         [self = ref<ScratchDock>()](float, bool atEnd) {
                           ScratchDock* d = self.Get();
                           if (!d || !atEnd) return;
                           d->rebuildPending_ = false;
                           if (auto* c = kit::Ref(d->view_.content, "ScratchDock.content"))
                             if (auto* rect = c->gameObject()->rectTransform<engine::RectTransform>())
                               engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
                         });
}
