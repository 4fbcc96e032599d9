/*
 * Links blocks into stacks through connectors and sizes the blocks that wrap other stacks. Connect
 * and Disconnect move a block in the object tree, update the link and then send ConnectorChanged
 * upwards, which ScratchIfElse answers with Fit. Fit needs the heights of the stacks in the arms,
 * and Height works them out. Measure passes opened on the same object share one table of heights,
 * which is emptied when the last of them ends.
 */
#include "blocks/elements/ScratchBlock.h"

#include <unordered_map>
#include <utility>

#include "blocks/elements/BlockMessages.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/core/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"

// Connector 0 carries the block that follows in the stack; those from index 1 on are the arms.
ScratchConnector* ScratchBlock::MainConnector() const { return connectors.empty() ? nullptr : connectors[0].Get(); }

ScratchBlock* ScratchBlock::Next() const {
  ScratchConnector* main = MainConnector();
  return main ? main->next() : nullptr;
}

// Gives the free end of the stack, or null when its last block has no main connector.
ScratchConnector* ScratchBlock::Last() const {
  const ScratchBlock* block = this;
  while (ScratchBlock* next = block->Next()) block = next;
  return block->MainConnector();
}

ScratchConnector* ScratchBlock::ParentConnector() const { return gameObject()->GetComponentInParent<ScratchConnector>(true); }

void ScratchBlock::Disconnect() {
  ScratchConnector* parent = ParentConnector();
  // The nearest connector above may not be the one that holds this block, so its link is cut only
  // if it points here.
  if (parent != nullptr && parent->next() == this) parent->Disconnect();
}

// A row that is out of range, gone or without a rect counts as 0, so callers need no checks of
// their own.
float ScratchBlock::RowHeight(int row) const {
  if (row < 0 || row >= static_cast<int>(content.size())) return 0;
  engine::GameObject* o = content[static_cast<std::size_t>(row)].Get();
  auto* rect = o ? o->rectTransform<engine::RectTransform>() : nullptr;
  return rect ? rect->rect().height : 0;
}

// Fit and PlaceConnectors add the same 2 below row 0; the three must agree or the arms drift from
// their rows.
float ScratchBlock::ContentHeight() const { return RowHeight(0) + 2; }

float ScratchBlock::ChildrenHeight() const {
  ScratchBlock* next = Next();
  return next ? next->Height() : 0;
}

namespace {

// On a workspace content: the heights of the measure passes alive on it, which share them.
class ScratchHeights : public engine::Component {
public:
  // A height stays valid only while no link or row changes, so connectors must not be relinked
  // during a pass.
  std::unordered_map<const ScratchBlock*, float> known;
  int passes = 0;
};

}  // namespace

ScratchBlock::MeasurePass::MeasurePass(engine::GameObject* home) {
  if (!home) return;
  auto* heights = home->GetComponent<ScratchHeights>();
  if (!heights) heights = home->AddComponent<ScratchHeights>();
  ++heights->passes;
  keeper_ = heights->ref<engine::Component>();
}

ScratchBlock::MeasurePass::~MeasurePass() {
  // The reference may be empty by now if the home object was destroyed during the pass.
  if (auto* heights = static_cast<ScratchHeights*>(keeper_.Get()))
    if (--heights->passes == 0) heights->known.clear();
}

std::unordered_map<const ScratchBlock*, float>& ScratchBlock::MeasurePass::known() {
  auto* heights = static_cast<ScratchHeights*>(keeper_.Get());
  // Without a home the pass measures into its own table, which no other pass sees.
  return heights ? heights->known : own_;
}

engine::GameObject* ScratchBlock::HeightsHome(engine::GameObject* content, const engine::GameObject& at) {
  return content ? content : at.transform().root()->gameObject();
}

float ScratchBlock::Height() const {
  ScratchConnector* main = MainConnector();
  // Nested Height calls open further passes on the same home; this one keeps the count above zero,
  // so the table is not cleared while it is in use.
  MeasurePass pass(HeightsHome(main ? main->content() : nullptr, *gameObject()));
  auto& known = pass.known();
  if (auto it = known.find(this); it != known.end()) return it->second;
  // Depth first without recursion: a block is measured once every stack it holds is, so the
  // heights its own measures ask for (ElementHeight, ChildrenHeight) are found in `known`.
  std::vector<std::pair<const ScratchBlock*, bool>> todo{{this, false}};
  while (!todo.empty()) {
    auto& [block, opened] = todo.back();
    // Copied out because emplace_back below may move the vector's storage, leaving `block` and
    // `opened` dangling.
    const ScratchBlock* b = block;
    if (known.count(b)) {
      todo.pop_back();
      continue;
    }
    // On the first visit a block only queues the stacks it holds; it is measured on the second,
    // when they are done.
    if (!opened) {
      opened = true;
      for (const auto& c : b->connectors)
        if (ScratchBlock* held = c ? c->next() : nullptr; held && !known.count(held)) todo.emplace_back(held, false);
      continue;
    }
    todo.pop_back();
    ScratchBlock* next = b->Next();
    // The following block already includes everything below it: an element of 100 above a stack of
    // 50 gives 150.
    known[b] = b->ElementHeight() + (next ? known[next] : 0);
  }
  return known[this];
}

void ScratchBlock::FitArms(const std::vector<ScratchBlock*>& blocks) {
  ScratchBlock* first = blocks.empty() ? nullptr : blocks.front();
  ScratchConnector* main = first ? first->MainConnector() : nullptr;
  // Held across the whole loop so that stacks shared by several blocks are measured once. The home
  // comes from the first block alone.
  MeasurePass pass(first ? HeightsHome(main ? main->content() : nullptr, *first->gameObject()) : nullptr);
  for (ScratchBlock* b : blocks)
    if (b) b->Fit();
}

float ScratchBlock::ArmHeight(int index) const {
  ScratchConnector* c = index < static_cast<int>(connectors.size()) ? connectors[static_cast<std::size_t>(index)].Get() : nullptr;
  ScratchBlock* inner = c ? c->next() : nullptr;
  // An inner stack of 100 makes an arm of 166; an arm with nothing in it uses emptyArmHeight.
  return inner ? inner->Height() - 46 + 112 : emptyArmHeight;
}

void ScratchBlock::PlaceConnectors() {
  // Rows and arms alternate from the top: row 0, arm 1, row 1, arm 2.
  float y = 0;
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    ScratchConnector* c = connectors[i].Get();
    if (!c) continue;
    // Held at the top-left corner, so that they stay put when the block's width changes.
    if (auto* rect = c->gameObject()->rectTransform<engine::RectTransform>()) rect->SetAnchors({0, 1}, {0, 1});
    if (i == 0) {
      c->transform().SetLocalPosition({0, -ElementHeight(), 0});
      continue;
    }
    // With row 0 at 50, arm 1 at 166 and row 1 at 40, arm 1 starts at -52 and arm 2 at -258.
    y += RowHeight(static_cast<int>(i) - 1) + (i == 1 ? 2 : 0);
    c->transform().SetLocalPosition({ArmIndent, -y, 0});
    y += ArmHeight(static_cast<int>(i));
  }
}

void ScratchBlock::SetHeight(const engine::Ref<engine::RectTransform>& rect, float height) {
  if (engine::RectTransform* r = rect.Get()) r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void ScratchIfElse::ConnectorChanged() {
  engine::Log::Debug("ConnectorChanged!");
  Fit();
}

void ScratchIfElse::VariableConnectorChanged(ScratchVariableConnector&) {
  engine::Log::Debug("VariableConnectorChanged!");
  Fit();
}

namespace {
void PlaceAt(engine::RectTransform* rect, float y) {
  if (rect) rect->SetAnchoredPosition({0, y});
}
engine::RectTransform* RowRect(const ScratchElement& e, std::size_t row) {
  engine::GameObject* o = row < e.content.size() ? e.content[row].Get() : nullptr;
  return o ? o->rectTransform<engine::RectTransform>() : nullptr;
}
}  // namespace

// Rows and arms from the top: row 0, the arm, and for an if-else the "else" row and its arm.
void ScratchLoop::Fit() {
  SetHeight(tail, TailHeight());
  PlaceAt(tail.Get(), -(RowHeight(0) + 2));
  PlaceConnectors();
}

void ScratchIfElse::Fit() {
  SetHeight(tail, TailHeight());
  SetHeight(tassel, TasselHeight());
  const float arm = -(RowHeight(0) + 2);
  PlaceAt(tail.Get(), arm);
  // With row 0 at 50 and a tail of 166, row 1 goes to -218; if that row is 40 high, the tassel
  // goes to -258.
  PlaceAt(RowRect(*this, 1), arm - TailHeight());
  PlaceAt(tassel.Get(), arm - TailHeight() - RowHeight(1));
  PlaceConnectors();
}

void ScratchBlock::DeclareMessages(engine::MessageTable& table) {
  ScratchElement::DeclareMessages(table);
  table.On(BlockMessages::ConnectorChanged, &ScratchBlock::ConnectorChanged);
  table.On(BlockMessages::VariableConnectorChanged, &ScratchBlock::VariableConnectorChanged);
}

// ---- the connector

void ScratchConnector::Awake() {
  content_.Get(gameObject());
  member_.Enter(*this);
}

void ScratchConnector::Connect(ScratchBlock* block) {
  if (block == nullptr || block == next_.Get()) return;
  // Must come first: if the block hangs further down this same stack, the old link would otherwise
  // close a loop once the former blocks are put below it.
  block->Disconnect();
  if (ScratchBlock* former = next_.Get()) {
    if (ScratchConnector* last = block->Last()) {
      // Cleared before the splice, so that the former block's Disconnect finds no link here and
      // does not drop it onto the content first. Inserting B-D between A and C gives A-B-D-C.
      next_.Reset();
      last->Connect(former);
    }
  }
  next_ = engine::Ref<ScratchBlock>(block);
  engine::Transform& t = block->gameObject()->transform();
  block->gameObject()->SetParent(gameObject(), false);
  t.SetLocalScale({1, 1, 1});
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&t))
    rect->SetAnchoredPosition({0, 0});
  else
    t.SetLocalPosition({0, 0, t.localPosition().z});
  // Sent last, so that the blocks above measure the stack with the new link in place.
  Changed();
}

void ScratchConnector::Disconnect() {
  ScratchBlock* block = next_.Get();
  if (block == nullptr) return;
  // Keeps the world position, so the block stays where it is on screen when it comes loose.
  block->gameObject()->SetParent(content(), true);
  next_.Reset();
  Changed();
}

bool ScratchConnector::quiet() const { return ScratchElement::Held(*gameObject()); }

void ScratchConnector::Changed() {
  // The link has changed all the same; only the message is withheld, so the blocks above keep
  // their sizes until they are fitted.
  if (quiet()) return;
  // Every loop and if-else above resizes; the pass measures each stack among them once.
  ScratchBlock::MeasurePass pass(ScratchBlock::HeightsHome(content(), *gameObject()));
  engine::SendMessageUpwards(gameObject(), BlockMessages::ConnectorChanged, {}, engine::SendMessageOptions::DontRequireReceiver);
}
