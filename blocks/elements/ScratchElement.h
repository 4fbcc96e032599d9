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

  // While one is alive, blocks are laid out once, by whoever holds it, not once per part: a
  // block being built leaves its layout to its builder's last step, a program being read leaves
  // it to the end of the read (after its choices and values are set and its stacks joined).
  struct LayoutLater {
    LayoutLater() { ++depth_; }
    ~LayoutLater() { --depth_; }
    LayoutLater(const LayoutLater&) = delete;
    LayoutLater& operator=(const LayoutLater&) = delete;
    static bool Alive() { return depth_ > 0; }

  private:
    static inline int depth_ = 0;
  };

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
};
