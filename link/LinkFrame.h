#pragma once
// The link's once-a-frame work on the main thread, hooked into the frame loop's main-thread-queue
// phase by the app and the screen tests alike: the robot's queued reports first, then the file
// transfer's time-out, so a chunk whose report never comes fails instead of blocking the queue.
struct LinkFrame {
  static void Run();
};
