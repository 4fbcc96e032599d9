#pragma once
// A screen's looks for the state, loop, arrow, marker and tile objects the code editor makes
// (each optional; its session keeps them), applied right after making. Apart from the makers so
// that a part which dresses what it made itself (the start marker) needs none of them.
namespace engine {
class GameObject;
}
class ProgramPointer;
class State;
class Transition;
struct KindEntry;

namespace CodeTiles {

struct Looks {
  void (*state)(State*) = nullptr;
  void (*loop)(State*) = nullptr;
  void (*arrow)(Transition*) = nullptr;
  void (*marker)(ProgramPointer*) = nullptr;  // the start marker's badge and drag
  // An action (or trigger) tile of a kind in the screen's look, in place of the bare tile.
  engine::GameObject* (*tile)(const KindEntry&, bool trigger, engine::GameObject* parent) = nullptr;
};

// The looks of the screen `o` lies on; none off every screen.
Looks LooksOf(const engine::GameObject* o);

}  // namespace CodeTiles
