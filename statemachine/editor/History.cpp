/*
 * Moves commands between two stacks, running each one on the way, and reports after each move
 * which stacks hold anything.
 */
#include "statemachine/editor/History.h"

void History::AddCommand(std::unique_ptr<Command> command) {
  if (!command) return;
  undo_.push_back(std::move(command));
  // A new command starts a new line of changes, so the undone ones can no longer be redone.
  redo_.clear();
  SendEvents();
}

void History::Undo() {
  if (undo_.empty()) return;
  auto command = std::move(undo_.back());
  undo_.pop_back();
  command->UnExecute();
  redo_.push_back(std::move(command));
  SendEvents();
}

void History::Redo() {
  if (redo_.empty()) return;
  auto command = std::move(redo_.back());
  redo_.pop_back();
  command->Execute();
  undo_.push_back(std::move(command));
  SendEvents();
}

void History::SendEvents() {
  if (onUndoAvailable) onUndoAvailable(!undo_.empty());
  if (onRedoAvailable) onRedoAvailable(!redo_.empty());
}
