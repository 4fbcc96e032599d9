#pragma once
// MainThreadRunner: the queue that moves work from the robot plug-in's thread onto the main
// thread. Any thread may add a command; the main thread runs them all once per frame (the frame
// loop's main-thread-queue hook calls RunPass).
//
// Ordering: commands run in the order they were queued. A command the main thread adds during a
// pass runs in that same pass; one another thread adds during a pass runs in the next. A command
// that throws ends the pass (logged); the rest run next frame, first and in order.
// Commands run outside the lock, so a command that sends to the robot cannot deadlock against
// the plug-in's thread queueing at the same moment.
#include <cstddef>
#include <functional>

class MainThreadRunner {
public:
  using Command = std::function<void()>;

  // Appends `command`; callable from any thread, returns at once.
  static void AddCommand(Command command);

  // The per-frame pass; main thread only.
  static void RunPass();

  // Commands waiting for the next pass.
  static std::size_t Pending();
  // Drops everything queued (shutdown, after the plug-in's thread has stopped; tests).
  static void Clear();
  // Called by Clear once the queue is empty: the received frames wait beside the queue, each batch
  // behind one queued step, and must go with their steps. One hook; a later call replaces it.
  static void SetClearHook(void (*hook)());
};
