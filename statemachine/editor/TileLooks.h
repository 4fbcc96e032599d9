#pragma once
// A screen's looks for the state, loop, arrow, marker and tile objects the code editor makes
// (each optional; its session keeps them, CodeSession::LooksOf finds them), applied right after
// making, and how the chosen tool shows on what they made. Apart from the makers so that a part
// which dresses what it made itself (the start marker), and the session, need none of them.
namespace engine {
class GameObject;
}
class CodeSession;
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
  // Shows the tool chosen on `session`'s screen on the tiles these looks dressed (their tools'
  // surfaces, the eraser's overlays and the bin); run after every choice.
  void (*tool)(const CodeSession& session) = nullptr;
};

}  // namespace CodeTiles
