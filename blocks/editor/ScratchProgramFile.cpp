#include "blocks/editor/ScratchProgramFile.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "blocks/catalogue/ScratchLook.h"
#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchDrag.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "statemachine/display/MatrixBytes.h"

namespace {

constexpr int MotorSlots = 6;

std::vector<int> GridRows(const BoolGrid& grid) {
  std::vector<int> rows;
  for (int r = 0; r < grid.Rows(); ++r) rows.push_back(MatrixBytes::RowValue(grid, r));
  return rows;
}
void SetGridRows(BoolGrid& grid, const std::vector<int>& rows) {
  for (int r = 0; r < grid.Rows() && r < static_cast<int>(rows.size()); ++r) MatrixBytes::SetRow(grid, r, rows[static_cast<std::size_t>(r)]);
}

std::optional<ScratchPartXml> PartRecord(const ScratchElement& part, const std::unordered_map<const ScratchElement*, int>& ids) {
  ScratchPartXml x;
  engine::GameObject* o = part.gameObject();
  const auto idOf = [&](const ScratchSlot& slot) {
    ScratchVariableConnector* c = slot.connector();
    ScratchVariable* v = c ? c->variable() : nullptr;
    auto it = v ? ids.find(v) : ids.end();
    return it == ids.end() ? 0 : it->second;
  };
  if (auto* n = engine::ComponentCast<ScratchNumberVariable>(&part)) {
    x.type = "ScratchNumberVariable";
    ScratchNumpad* pad = n->numpad();
    x.value = ScratchProjectXml::NumberText(pad ? pad->Value() : 0);
    x.hide = pad && pad->hide;
    x.next = idOf(*n);
  } else if (auto* b = engine::ComponentCast<ScratchBooleanVariable>(&part)) {
    x.type = "ScratchBooleanVariable";
    x.value = b->label() && b->label()->Value() ? "true" : "false";
    if (b->label()) x.hide = b->label()->hide;
    x.next = idOf(*b);
  } else if (auto* s = engine::ComponentCast<ScratchStringVariable>(&part)) {
    x.type = "ScratchStringVariable";
    x.value = s->text();
    x.next = idOf(*s);
  } else if (auto* pop = o->GetComponent<ScratchPopdown>()) {
    x.type = "ScratchPopdownElement";
    x.value = std::to_string(pop->selected);
  } else if (auto* m = o->GetComponent<ScratchMatrix>()) {
    x.type = m->Size() == 16 ? "ScratchDisplayElement" : "ScratchMatrixElement";
    x.rows = GridRows(m->icon);
  } else if (auto* a = o->GetComponent<ScratchAnimation>()) {
    x.type = "ScratchAnimationElement";
    x.index = a->animationIndex();
    for (const auto& frame : a->animation.frames) x.frames.push_back(frame ? GridRows(*frame->values) : std::vector<int>(16, 0));
  } else {
    return std::nullopt;
  }
  return x;
}

void ApplyPart(ScratchElement& part, const ScratchPartXml& x) {
  engine::GameObject* o = part.gameObject();
  if (x.type == "ScratchNumberVariable") {
    if (auto* pad = o->GetComponent<ScratchNumpad>()) {
      pad->hide = x.hide.value_or(false);
      pad->SetValue(ScratchProjectXml::ParseNumber(x.value));
    }
  } else if (x.type == "ScratchBooleanVariable") {
    if (auto* label = o->GetComponent<ScratchBooleanLabel>()) {
      if (x.hide) label->hide = *x.hide;
      label->SetValue(ScratchProjectXml::ParseBoolean(x.value));
    }
  } else if (x.type == "ScratchStringVariable") {
    if (auto* s = engine::ComponentCast<ScratchStringVariable>(&part)) s->SetText(x.value);
  } else if (x.type == "ScratchPopdownElement") {
    if (auto* pop = o->GetComponent<ScratchPopdown>()) {
      bool ok = false;
      long long selected = engine::ParseInt(x.value, 0, &ok);
      // A choice the drop-down does not offer reads as its first entry.
      if (!ok || selected < 0 || selected >= static_cast<long long>(pop->values().size())) {
        engine::Log::Warning("ScratchProgramFile: choice \"" + x.value + "\" of \"" + x.id + "\" read as the first");
        selected = 0;
      }
      pop->Select(static_cast<int>(selected));
    }
  } else if (x.type == "ScratchMatrixElement" || x.type == "ScratchDisplayElement") {
    if (auto* m = o->GetComponent<ScratchMatrix>()) {
      SetGridRows(m->icon, x.rows);
      m->RefreshPicture();
    }
  } else if (x.type == "ScratchAnimationElement") {
    if (auto* a = o->GetComponent<ScratchAnimation>()) {
      for (std::size_t i = 0; i < x.frames.size() && i < a->animation.frames.size(); ++i)
        if (a->animation.frames[i]) SetGridRows(*a->animation.frames[i]->values, x.frames[i]);
      a->SetAnimationIndex(x.index);
      a->RefreshPicture();
    }
  }
}

ScratchElement* PartNamed(const ScratchElement& block, const std::string& id) {
  for (const auto& [name, part] : block.Elements())
    if (name == id) return part.Get();
  return nullptr;
}

std::string TypeName(const ScratchMachine::RuntimeValue& v) {
  if (ScratchMachine::IsNumber(v)) return "number";
  if (ScratchMachine::IsBoolean(v)) return "boolean";
  if (ScratchMachine::IsString(v)) return "string";
  return "";
}

// Union-find over the blocks read, to refuse an attachment that would close a cycle.
struct Forest {
  std::vector<int> parent;
  explicit Forest(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int Find(int i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
      parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
      i = parent[static_cast<std::size_t>(i)];
    }
    return i;
  }
};

// One attachment read from the file: block `child` under connector `slot` of block `owner`
// (`value`: a value slot).
struct Edge {
  int owner;
  int child;
  ScratchConnector* statement = nullptr;
  ScratchVariableConnector* value = nullptr;
  bool inner = false;  // inside the block (a loop body, a branch, a value slot), not below it
};

}  // namespace

ScratchProjectXml ScratchProgramFile::Capture(const ScratchProgramTarget& target, const std::vector<ScratchVariable*>& watches) {
  ScratchProjectXml xml;
  if (target.motorSetup) {
    for (int i = 0; i < MotorSlots; ++i) xml.motorSetup.rotations.push_back(target.motorSetup->GetRotation(i));
    xml.motorSetup.reverse = target.motorSetup->reverse;
  } else {
    xml.motorSetup.rotations.assign(MotorSlots, MotorController::Rotation::Ignore);
  }
  if (target.variables)
    for (const auto& [name, value] : *target.variables) {
      std::string text = ScratchMachine::IsNumber(value)    ? ScratchProjectXml::NumberText(std::get<float>(value))
                         : ScratchMachine::IsBoolean(value) ? (std::get<bool>(value) ? "True" : "False")
                                                            : ScratchMachine::ToText(value);
      xml.variables.push_back({name, TypeName(value), text});
    }
  if (target.functions)
    for (const auto& [name, arguments] : *target.functions) {
      ScratchFunctionXml f{name, {}};
      for (const auto& a : arguments) f.arguments.push_back({a.text, a.type});
      xml.functions.push_back(std::move(f));
    }
  if (!target.content) return xml;
  std::vector<const ScratchElement*> order;
  // Drop previews (a drag's grey shadow, hidden or showing) are not the child's blocks; what a
  // showing one holds is.
  // Stack blocks first, then reporters, each in the tree's order. One walk finds both, and the
  // previews: a long program's tree is far larger than the caches, and each look at an object's
  // components costs a miss.
  std::vector<const ScratchElement*> reporters;
  std::unordered_set<const ScratchElement*> previews;
  for (auto* e : target.content->GetComponentsInChildren<ScratchElement>(true)) {
    const bool block = engine::ComponentCast<ScratchBlock>(e) != nullptr;
    if (!block && !engine::ComponentCast<ScratchVariable>(e)) continue;  // a slot: a part of its block
    if (e->gameObject()->GetComponent<ScratchDropPreview>())
      previews.insert(e);
    else
      (block ? order : reporters).push_back(e);
  }
  auto preview = [&](const ScratchElement* e) { return previews.count(e) != 0; };
  order.insert(order.end(), reporters.begin(), reporters.end());
  // Watched reporters sit in the watch panel, outside the content; they are blocks of the program all the same.
  for (ScratchVariable* w : watches)
    if (w && !w->gameObject()->IsChildOf(target.content))
      for (auto* v : w->gameObject()->GetComponentsInChildren<ScratchVariable>(true)) order.push_back(v);
  std::unordered_map<const ScratchElement*, int> ids;
  for (const ScratchElement* e : order) ids.emplace(e, static_cast<int>(ids.size()) + 1);
  for (const ScratchElement* e : order) {
    ScratchBlockXml b;
    b.name = e->gameObject()->name();
    b.id = ids.at(e);
    // A plugged reporter sits where its slot's layout puts it (a load plugs it in at the slot's
    // origin and lays it out again), so its place is written as that origin: the file does not
    // change with the moment the layout last ran.
    const auto* reporter = engine::ComponentCast<ScratchVariable>(e);
    const bool plugged = reporter && reporter->parent() && reporter->parent()->variable() == reporter;
    const engine::Vector3 p = plugged ? engine::Vector3{0, 0, 0} : e->gameObject()->transform().localPosition();
    b.x = p.x;
    b.y = p.y;
    for (const auto& [id, part] : e->Elements())
      if (part)
        if (auto record = PartRecord(*part, ids)) {
          record->id = id;
          b.elements.push_back(std::move(*record));
        }
    if (auto* block = engine::ComponentCast<ScratchBlock>(e))
      for (const auto& c : block->connectors) {
        ScratchBlock* next = c ? c->next() : nullptr;
        // A preview showing in the stack stands in for no block: what hangs below it follows on.
        for (int hops = 0; next && preview(next) && hops < 64; ++hops) {
          ScratchBlock* below = nullptr;
          for (const auto& pc : next->connectors)
            if (pc && pc->next()) below = pc->next();
          next = below;
        }
        auto it = next ? ids.find(next) : ids.end();
        b.connectors.push_back(it == ids.end() ? 0 : it->second);
      }
    xml.blocks.push_back(std::move(b));
  }
  for (ScratchVariable* w : watches) {
    auto it = ids.find(w);
    if (it != ids.end()) xml.watches.push_back(it->second);
  }
  return xml;
}

std::vector<ScratchVariable*> ScratchProgramFile::Apply(const ScratchProjectXml& xml, const ScratchProgramTarget& target,
                                                        int maxBlocks) {
  if (target.motorSetup) {
    for (std::size_t i = 0; i < xml.motorSetup.rotations.size() && i < MotorSlots; ++i)
      target.motorSetup->SetRotation(static_cast<int>(i), xml.motorSetup.rotations[i]);
    target.motorSetup->reverse = xml.motorSetup.reverse;
  }
  if (target.variables)
    for (const auto& v : xml.variables) {
      ScratchMachine::RuntimeValue value;
      if (v.type == "number")
        value = ScratchProjectXml::ParseNumber(v.value);
      else if (v.type == "boolean")
        value = ScratchProjectXml::ParseBoolean(v.value);
      else if (v.type == "string")
        value = v.value;
      target.variables->Set(v.name, value);
    }
  if (target.functions)
    for (const auto& f : xml.functions) {
      std::vector<ScratchFunctionArgument> arguments;
      for (const auto& a : f.arguments) arguments.push_back({a.type, a.name});
      target.functions->emplace_back(f.name, std::move(arguments));
    }

  // Without a content the blocks are roots, made by a factory of their own.
  ScratchFactory own;
  ScratchFactory& factory = target.content ? ScratchFactory::Of(*target.content) : own;
  factory.dock = false;
  factory.parent = target.content;
  factory.globalVariables = target.variables;
  factory.functions = target.functions;

  // Each block is laid out once, at the end, with its choices and values set and what plugs into
  // it plugged in: it is made unlaid, and held until then, so that its stacks join quietly too.
  const bool layingOut = std::exchange(factory.layOut, false);
  std::vector<ScratchElement::Hold> holds;
  // First pass: every block, at its place. Index i of `made` belongs to record i.
  std::vector<ScratchElement*> made(xml.blocks.size(), nullptr);
  std::unordered_map<int, int> recordOf;  // block id -> record index (the first with that id)
  // Earlier versions wrote a drag's drop preview with the program. It never was one of the
  // child's blocks: it is not made, and what it held hangs where it hung.
  std::unordered_map<int, int> previewOf;  // preview id -> record index
  int previews = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < xml.blocks.size(); ++i) {
    const ScratchBlockXml& b = xml.blocks[i];
    if (b.name == DropPreviewName) {
      previewOf.emplace(b.id, static_cast<int>(i));
      ++previews;
      continue;
    }
    if (count == static_cast<std::size_t>(std::max(0, maxBlocks))) {
      engine::Log::Warning("ScratchProgramFile: only the first " + std::to_string(maxBlocks) + " blocks were read");
      break;
    }
    if (b.id == 0 || recordOf.count(b.id)) {
      engine::Log::Warning("ScratchProgramFile: block \"" + b.name + "\" with id " + std::to_string(b.id) + " skipped");
      continue;
    }
    ScratchElement* e = factory.Create(b.name);
    if (!e) continue;
    e->gameObject()->transform().SetLocalPosition({b.x, b.y, 0});
    made[i] = e;
    holds.emplace_back(*e);
    ++count;
    recordOf.emplace(b.id, static_cast<int>(i));
  }
  factory.layOut = layingOut;
  if (previews > 0) engine::Log::Info("ScratchProgramFile: " + std::to_string(previews) + " drop preview(s) of an earlier version left out");
  const auto blockFor = [&](int id) -> int {
    auto it = recordOf.find(id);
    return it == recordOf.end() ? -1 : it->second;
  };
  // The block an attachment to `id` reaches: through previews to what they held (the last
  // connector that holds one, as a showing preview holds the rest of its stack); 0 for none.
  const auto throughPreviews = [&](int id) {
    for (std::size_t hops = 0; id != 0 && !recordOf.count(id) && hops <= previewOf.size(); ++hops) {
      auto it = previewOf.find(id);
      if (it == previewOf.end()) break;
      int held = 0;
      for (int c : xml.blocks[static_cast<std::size_t>(it->second)].connectors)
        if (c != 0) held = c;
      id = held;
    }
    return id;
  };

  // Second pass: parts, then the attachments they and the connectors name.
  std::vector<Edge> edges;
    for (std::size_t i = 0; i < xml.blocks.size(); ++i) {
    ScratchElement* e = made[i];
    if (!e) continue;
    const ScratchBlockXml& b = xml.blocks[i];
    for (const ScratchPartXml& p : b.elements) {
      ScratchElement* part = PartNamed(*e, p.id);
      if (!part) continue;
      ApplyPart(*part, p);
      const int next = throughPreviews(p.next);
      if (next == 0) continue;
      auto* slot = engine::ComponentCast<ScratchSlot>(part);
      if (slot && slot->connector()) edges.push_back({static_cast<int>(i), blockFor(next), nullptr, slot->connector(), true});
    }
    if (auto* block = engine::ComponentCast<ScratchBlock>(e))
      for (std::size_t c = 0; c < b.connectors.size() && c < block->connectors.size(); ++c)
        if (const int next = throughPreviews(b.connectors[c]); next != 0 && block->connectors[c])
          edges.push_back({static_cast<int>(i), blockFor(next), block->connectors[c].Get(), nullptr, c > 0});
  }

  // Each block is attached at most once, never into its own subtree, and only where it fits.
  Forest forest(xml.blocks.size());
  std::vector<bool> attached(xml.blocks.size(), false);
  std::vector<std::vector<std::size_t>> children(xml.blocks.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const Edge& edge = edges[k];
    const std::string where = "block " + std::to_string(xml.blocks[static_cast<std::size_t>(edge.owner)].id);
    if (edge.child < 0) {
      engine::Log::Warning("ScratchProgramFile: " + where + " names no block");
      continue;
    }
    ScratchElement* child = made[static_cast<std::size_t>(edge.child)];
    bool fits = false;
    if (edge.statement) {
      auto* stack = engine::ComponentCast<ScratchBlock>(child);
      fits = stack && !stack->startBlock;
    } else {
      auto* reporter = engine::ComponentCast<ScratchVariable>(child);
      fits = reporter && (reporter->type & edge.value->type) != 0;
    }
    if (!fits) {
      engine::Log::Warning("ScratchProgramFile: " + where + " cannot hold \"" + child->gameObject()->name() + "\"");
      continue;
    }
    if (attached[static_cast<std::size_t>(edge.child)] || forest.Find(edge.owner) == forest.Find(edge.child)) {
      engine::Log::Warning("ScratchProgramFile: " + where + ": \"" + child->gameObject()->name() +
                           "\" is attached already or holds it");
      continue;
    }
    attached[static_cast<std::size_t>(edge.child)] = true;
    forest.parent[static_cast<std::size_t>(forest.Find(edge.child))] = forest.Find(edge.owner);
    children[static_cast<std::size_t>(edge.owner)].push_back(k);
  }

  // Walk from the free blocks down, breadth first, and attach in that order, quietly: each block
  // joins alone, so moving it into the tree costs little (moving a grown stack would walk all of
  // it again), and the arms are sized once at the end. Every stack comes back whole.
  std::deque<int> queue;
  for (std::size_t i = 0; i < made.size(); ++i)
    if (made[i] && !attached[i]) queue.push_back(static_cast<int>(i));
  std::vector<std::size_t> order;
  while (!queue.empty()) {
    const int block = queue.front();
    queue.pop_front();
    for (std::size_t k : children[static_cast<std::size_t>(block)]) {
      order.push_back(k);
      queue.push_back(edges[k].child);
    }
  }
  for (std::size_t k : order) {
    const Edge& edge = edges[k];
    ScratchElement* child = made[static_cast<std::size_t>(edge.child)];
    if (edge.statement)
      edge.statement->Connect(static_cast<ScratchBlock*>(child));
    else
      edge.value->Connect(static_cast<ScratchVariable*>(child));
  }
  holds.clear();
  std::vector<ScratchBlock*> blocks;
  for (ScratchElement* e : made) {
    if (!e) continue;
    auto* b = engine::ComponentCast<ScratchBlock>(e);
    if (b) blocks.push_back(b);
    // A plugged reporter is laid out with the row of the block it is plugged into.
    auto* reporter = b ? nullptr : engine::ComponentCast<ScratchVariable>(e);
    if (!reporter || !reporter->parent()) ScratchLook::LayOut(*e);
  }
  ScratchBlock::FitArms(blocks);

  std::vector<ScratchVariable*> watched;
  for (int id : xml.watches) {
    int i = blockFor(id);
    if (auto* reporter = i < 0 ? nullptr : engine::ComponentCast<ScratchVariable>(made[static_cast<std::size_t>(i)]))
      watched.push_back(reporter);
  }
  return watched;
}
