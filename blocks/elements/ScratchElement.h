#pragma once
// ScratchElement : engine::Component. Base of every block and every part of a block: it holds
// the block's content rows and its named parts. The interpreter reads the parts when it builds
// a block's runtime object; the program file saves and restores them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Common saved record of a part; the program file writes its id and the derived fields.
struct ScratchElementXml {
  virtual ~ScratchElementXml() = default;
  int id = 0;
};

class ScratchElement : public engine::Component {
public:
  using Part = std::pair<std::string, engine::Ref<ScratchElement>>;

  // While a block is held (by its builder, or by a program being read into it), its parts and
  // connectors change without laying it out or telling the tree: the holder lays the block out once
  // (ScratchLook::LayOut) and sizes its arms (ScratchBlock::FitArms) when every part is set and
  // every stack joined. A hold on a block already gone does nothing.
  class Hold {
  public:
    explicit Hold(ScratchElement& block) : block_(block.ref<ScratchElement>()) { ++block.holds_; }
    ~Hold() {
      if (ScratchElement* b = block_.Get()) --b->holds_;
    }
    Hold(Hold&& other) noexcept : block_(std::exchange(other.block_, {})) {}
    Hold& operator=(Hold&&) = delete;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    engine::Ref<ScratchElement> block_;
  };
  // Whether the block `o` belongs to (the nearest element on `o` or above it that has rows) is
  // held. Climbs no further than that block, so a part deep in a long stack asks in a few steps.
  static bool Held(const engine::GameObject& o);

  // Rows into which parts are placed; row 0 is the block's main row.
  std::vector<engine::Ref<engine::GameObject>> content;
  // Kind of part, set by the builder ("field number", "field boolean", "popdown", ...).
  std::string elementType;

  // After all parts were added.
  virtual void Build() {}
  // The part's saved record; null for a part that is not saved.
  virtual std::unique_ptr<ScratchElementXml> CreateElementXml() { return nullptr; }
  // Restores the part from its record.
  virtual void ReadElementXml(const ScratchElementXml& xml) {}

  // Stores `elem` under `name` (replacing a part of that name; an empty name keeps it
  // unnamed), places it under row `index`, gives a colour-taking part the colour of this
  // object's ColorParent, and records it as the first and last part.
  void AddElement(const std::string& name, ScratchElement* elem, int index);
  // The name -> part pairs, in the order the parts were added.
  const std::vector<Part>& Elements() const { return elements_; }
  ScratchElement* first() const { return first_.Get(); }
  ScratchElement* last() const { return last_.Get(); }

  // The T on the named part's object or its children; null when the block has no such part.
  template <class T>
  T* GetElement(std::string_view name) const {
    for (const auto& [n, part] : elements_)
      if (n == name) return part ? part->gameObject()->template GetComponentInChildren<T>(true) : nullptr;
    return nullptr;
  }
  // Every part whose object or children hold a T, by name, in the order the parts were added.
  template <class T>
  std::vector<std::pair<std::string, T*>> GetElements() const {
    std::vector<std::pair<std::string, T*>> out;
    for (const auto& [n, part] : elements_)
      if (part)
        if (T* t = part->gameObject()->template GetComponentInChildren<T>(true)) out.emplace_back(n, t);
    return out;
  }

private:
  std::vector<Part> elements_;
  engine::Ref<ScratchElement> first_, last_;
  int holds_ = 0;
};
