#pragma once
// ScratchBuilder: lays out the visible body of a block, part by part, as one chain of calls
// (create, the parts from left to right with NextLine between rows, Build). It knows nothing of
// block kinds or robot commands. Texts are vocabulary keys; names the child chose are plain.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "blocks/elements/ScratchElement.h"
#include "engine/core/Vector.h"
#include "link/ModuleType.h"
#include "ui/kit/Text.h"

namespace engine {
class GameObject;
}
class LedScreenCode;

// The seven block templates.
enum class BlockShape { Single, Double, Triple, Event, Number, Boolean, String };

// ScratchParameterChip : engine::Component. A parameter chip of a function definition: dragging
// it out makes the block of kind `kindName` ("local number speed").
class ScratchParameterChip : public engine::Component {
public:
  std::string kindName;
};

class ScratchBuilder {
public:
  // Minimum width of the first label of every statement kind.
  static constexpr float StatementLabelWidth = 64;

  // Makes a block of `shape` under `parent`, named `name`, coloured `colour`; it becomes the block
  // under construction and parts go to row 0. With `layOut` false, Build leaves the block unlaid
  // for a caller that lays it out once it is whole (a program being read).
  ScratchBuilder& Create(BlockShape shape, const std::string& name, engine::Color colour, engine::GameObject* parent,
                         bool layOut = true);
  ScratchBuilder& NextLine();

  ScratchBuilder& Text(const std::string& id, const kit::Text& text, float minWidth = 0);
  ScratchBuilder& Text(const kit::Text& text, float minWidth = 0) { return Text("", text, minWidth); }
  // A number field: its pad gets the range, the title and unit keys ("" for none) and `hide`.
  ScratchBuilder& Number(const std::string& id, float value, float min, float max, const std::string& nameKey,
                         const std::string& dimensionKey = "", bool hide = false);
  // An empty boolean slot that takes a boolean reporter.
  ScratchBuilder& Boolean(const std::string& id);
  ScratchBuilder& BooleanToggle(const std::string& id, bool value);
  // A text field showing `value`, at most `limit` characters (0: no limit).
  ScratchBuilder& String(const std::string& id, const std::string& value, int limit);
  ScratchBuilder& Image(const std::string& id, const std::string& sprite, float scale);
  ScratchBuilder& Button(const std::string& id, const std::string& sprite, float scale, std::function<void()> onClick = {});
  // A drop-down of the given entries (vocabulary keys, or plain texts when `plain`).
  ScratchBuilder& Popdown(const std::string& id, const std::vector<std::string>& entries, int selected, bool plain = false);
  // A module drop-down: "<word> 1" to "<word> N", N the module slots of `module`.
  ScratchBuilder& Popdown(const std::string& id, ModuleType module, const std::string& wordKey);
  ScratchBuilder& ParamNumber(const std::string& id, const std::string& name);
  ScratchBuilder& ParamBoolean(const std::string& id, const std::string& name);
  ScratchBuilder& Color(const std::string& red, const std::string& green, const std::string& blue);
  ScratchBuilder& Matrix(const std::string& id);
  ScratchBuilder& Display(const std::string& id);
  ScratchBuilder& Animation(const std::string& id);
  // Finishes the block and returns it.
  ScratchElement* Build();

  ScratchElement* element() const { return element_.Get(); }
  int line() const { return line_; }

private:
  // A new part object with a ScratchElement of `type`, added under `id` to the current row.
  // `fit`: sized to its children (labels, fields); else a fixed icon box.
  template <class T = ScratchElement>
  T* Part(const std::string& id, const std::string& type, bool fit = true);
  // A picture part of `size` x `size` pixels drawn on the block: the part and its drawing.
  struct PicturePart {
    engine::GameObject* part;
    LedScreenCode* picture;
  };
  PicturePart Picture(const std::string& id, const std::string& type, int size);
  engine::GameObject* Row(int index);

  engine::Ref<ScratchElement> element_;
  int line_ = 0;
  bool layOut_ = true;
  // From Create to Build the parts leave their layout to Build, which lays the block out once.
  std::optional<ScratchElement::Hold> hold_;
};
