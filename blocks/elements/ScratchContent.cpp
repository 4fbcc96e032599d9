/*
 * Walks up the tree for the workspace content and asks the session only when no active ancestor is
 * tagged.
 */
#include "blocks/elements/ScratchContent.h"

#include "blocks/elements/ScratchSession.h"

engine::GameObject* ScratchContentOf(engine::GameObject* object) {
  for (engine::GameObject* o = object; o; o = o->parent())
    if (o->tag() == "Content" && o->activeInHierarchy()) return o;
  const ScratchSession* session = ScratchSession::Of(object);
  return session ? session->content() : nullptr;
}
