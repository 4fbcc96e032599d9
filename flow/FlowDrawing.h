#pragma once
// FlowDrawing: the scene objects that show a FlowProgram under the workspace container: a circle
// per state (its running border, start label and eraser mark), a disc per action node (icon,
// module number, endless mark), two arcs per arrow and a disc per trigger. Refresh makes, moves
// and removes them to match the program, and touches nothing when neither the program (its
// revision), the highlight, the tool nor a node's endless mark changed; none of them takes touches
// (the workspace hit-tests the program itself).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "flow/FlowProgram.h"
#include "ui/kit/Theme.h"

namespace flow {

kit::Kind KindOf(ActionKind kind);
kit::Kind KindOf(TriggerKind kind);

// The disc of a node or trigger: kind colour, icon, module number (1-based), endless and eraser
// marks, built under `o`.
void BuildElementGraphic(engine::GameObject* o, engine::Color colour, std::string_view sprite, int index, bool number);
// An open line of the arrows' width in `colour` under `parent`, that takes no touch; its points
// are set by its drawer.
engine::GameObject* ArrowLine(engine::GameObject* parent, const std::string& name, engine::Color colour);

struct FlowHighlight {
  int state = -1;     // the runtime id lit, -1 for none
  float fill = 1;     // 1 full, draining to 0
};

class FlowDrawing {
public:
  explicit FlowDrawing(engine::GameObject* container) : container_(container->ref()) {}
  void Refresh(const FlowProgram& program, const FlowHighlight& highlight, bool eraseMode, std::uint64_t dragged);
  // The object showing a state, node, arrow or trigger (tests and the preview), or null.
  engine::GameObject* ObjectOf(std::uint64_t serial) const;
  std::size_t ObjectCount() const { return objects_.size(); }

private:
  // What a refresh reads beyond the program's revision: equal inputs draw the same.
  struct Inputs {
    std::uint64_t revision = 0;
    int lit = -1;
    float fill = 1;
    bool erase = false;
    std::uint64_t dragged = 0;
    std::uint64_t endless = 0;  // the nodes' endless marks (their settings change them)
    bool operator==(const Inputs&) const = default;
  };
  static Inputs InputsOf(const FlowProgram& program, const FlowHighlight& highlight, bool eraseMode, std::uint64_t dragged);

  // The named parts of a drawn element that a refresh moves or shows, found once.
  enum Part { kBorder, kErase, kEndless, kNumber, kLeft, kRight, kHead, kPlaceholder, kParts };
  struct Drawn {
    engine::Ref<engine::GameObject> object;
    std::uint64_t pass = 0;  // the refresh that last drew it
    engine::Ref<engine::GameObject> parts[kParts];
    // A node's marks as last shown (dragged, endless, erasable): set again only when they change,
    // while its place changes every frame of a settling layout.
    int marks = -1;
  };
  // The element's object, made (named by `name()`) when it has none; `made` says which.
  template <class Name>
  Drawn& Make(std::uint64_t key, Name&& name, bool& made);
  static engine::GameObject* PartOf(Drawn& d, Part part);
  void DrawState(const FlowState& s, const FlowHighlight& h, bool erase, int& order);
  void DrawNode(const FlowAction& n, bool erase, bool dragged, int& order);
  void DrawArrow(const FlowProgram& p, const FlowTransition& a, bool erase, int& order);

  engine::Ref<engine::GameObject> container_;
  std::map<std::uint64_t, Drawn> objects_;
  std::uint64_t pass_ = 0;
  std::optional<Inputs> drawn_;
};

}  // namespace flow
