#pragma once
// The code screen's dock: the strip of category buttons at the screen's left edge and the sliding
// panel with one scrolling group of dock items per category. The sounds group lists the robot's
// sounds (SoundsContainer) and the slots of the child's recorded sounds (UserSoundsContainer)
// before the item that makes a new user-sound tile; the motion sensors' group lists the robot's
// recorded infrared codes (IrsContainer) with the record button. A long press on an entry the
// child made shows the delete crosses of the list (ElementRemover).
namespace engine {
class GameObject;
}
class Dock;

namespace CodeDock {

// The categories in order (the tutorials use 0 sounds, 1 lights, 2 movement, 3 specials).
inline constexpr int kMotionSensors = 5;
// The robot's built-in sounds: entries below this number never show a delete cross.
inline constexpr int kBuiltInSounds = 13;
// Seconds a press on a removable entry is held before its list shows the crosses.
inline constexpr float kLongPressSeconds = 0.5f;

// Builds the dock into `area`, the part of the screen below its top bar.
Dock* Build(engine::GameObject* area);

}  // namespace CodeDock
