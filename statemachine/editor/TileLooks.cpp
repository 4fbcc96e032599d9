/*
 * Finds the looks of an object's session; without a session each pointer is null, so test before
 * calling.
 */
#include "statemachine/editor/TileLooks.h"

#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeSession.h"

namespace CodeTiles {

Looks LooksOf(const engine::GameObject* o) {
  const CodeSession* session = CodeSession::Of(o);
  return session ? session->looks() : Looks{};
}

}  // namespace CodeTiles
