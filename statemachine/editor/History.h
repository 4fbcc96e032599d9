#pragma once
// History (component): the editor's undo history. Commands go on the undo stack; undoing moves one
// to the redo stack and back. Nothing in the editor records commands yet, so both stacks stay
// empty and the availability events are never raised with true.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

class History : public engine::Component {
public:
  class Command {
  public:
    virtual ~Command() = default;
    virtual void Execute() = 0;
    virtual void UnExecute() = 0;
  };

  std::function<void(bool)> onUndoAvailable, onRedoAvailable;  // optional

  void AddCommand(std::unique_ptr<Command> command);
  void Undo();
  void Redo();
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

private:
  void SendEvents();
  std::vector<std::unique_ptr<Command>> undo_, redo_;
};
