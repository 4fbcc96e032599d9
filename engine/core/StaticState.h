#pragma once
// StaticState: one list of the process-wide values that live in statics (the scene tree, the
// clock, the link's cache and queues, the screens' hand-over values, ...), each with the function
// that puts it back as the process starts it. Every static joins where it is defined, through a
// registrar object in its .cpp; the tests reset all of them before each test, and a value that is
// not linked into a program is not listed there either.
//
//   namespace { engine::StaticState::Registrar registered("link.queue", [] { MainThreadRunner::Clear(); }); }
//
// Production code keeps calling the individual resets where it needs one (the scene at shutdown).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class StaticState {
public:
  // When a reset runs within ResetAll: Objects first (the scene tree, whose teardown hooks may
  // still read other statics), then Values, each in the order they registered.
  enum class Phase { Objects, Values };

  // Adds a reset under a unique name ("scene", "link.cache"); a second registration of the same
  // name is a programming mistake and asserts.
  static void Register(std::string name, std::function<void()> reset, Phase phase = Phase::Values);
  // Runs every registered reset. Main thread, with no frame running.
  static void ResetAll();
  // The registered names, in reset order (for a test that a static joined).
  static std::vector<std::string> Names();

  struct Registrar {
    Registrar(std::string name, std::function<void()> reset, Phase phase = Phase::Values) {
      Register(std::move(name), std::move(reset), phase);
    }
  };
};

}  // namespace engine
