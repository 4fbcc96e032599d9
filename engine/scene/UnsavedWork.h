#pragma once
// UnsavedWork: a component that holds the child's work not yet on disk (an open editor's
// program). When the process has to end without the editor's own way out (its display went
// away under it), each one saves what it holds; SaveAll finds and asks them.
#include "engine/scene/Scene.h"

namespace engine {

class UnsavedWork {
public:
  virtual ~UnsavedWork() = default;
  // Saves the work where the editor's own exit would; nothing when there is nothing to keep.
  virtual void SaveBeforeTheEnd() = 0;

  static void SaveAll() {
    for (UnsavedWork* work : Scene::FindObjectsOfType<UnsavedWork>()) work->SaveBeforeTheEnd();
  }
};

}  // namespace engine
