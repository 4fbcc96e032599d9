#pragma once
// TourFraming : engine::Component. Keeps what a tutorial's step points at clear for the child on
// the code screen. When a step begins: a step that points at nothing in the dock closes the dock's
// drawer (its item is out by then); then, when what it points at in the program (a state, a tile,
// a placeholder, the drop target) lies outside the part of the workspace the child can see (right
// of the dock's strip or open drawer, below the top bar, above the tutorial's line and bar), the
// program glides until it does, and the hands start their gesture again from where things are now.
// Steps that point at nothing are left alone, unless their start names what they are about (a
// free choice's placeholder and the states it joins): that is framed alike. A state or a waiting
// placeholder under the open drawer or the tour's line and bar, or cut at the workspace's edge,
// brings the whole program into sight with what the step shows (zoomed out when it takes that).
// While a tile's settings panel is open the program stays where the panel slid it; the step is
// framed once the panel has closed and put the program back. Main thread.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Scenario;

class TourFraming : public engine::Component {
public:
  static constexpr double kGlideSeconds = 0.25;
  // How long the dock's drawer takes to slide in or out, and the hands wait for it.
  static constexpr double kDrawerSeconds = 0.3;
  // A step is framed when it begins and once more this long after.
  static constexpr double kSecondLookSeconds = 0.25;

  explicit TourFraming(engine::Ref<Scenario> tour) : tour_(std::move(tour)) {}

  // The part of the workspace the child sees now, in world units; none without a workspace. With
  // `drawerOpen` the dock's drawer counts as open whatever it does now.
  static std::optional<engine::Rect> VisibleWorkspace(bool drawerOpen = false);
  // The top of what stands along the workspace's foot (the tour's line, its progress bar and the
  // bar's badge, the trash bin), world units; none when nothing shows there.
  static std::optional<float> FootTop();
  // What the running step is about without pointing at it; framed with what it points at, with
  // `fromDrawer` as if the drawer were open (the child opens it to choose). Call from the step's
  // start; it holds until the step ends.
  void SetSubject(const std::vector<engine::GameObject*>& objects, bool fromDrawer);
  // The running step's subject (empty when it set none).
  std::vector<engine::GameObject*> Subject() const;
  // What the running step shows over the workspace (a notice the child answers): the step is
  // framed in the free band beside it that holds the program largest. Call from the step's start
  // (then Frame); it holds until the step ends.
  void SetCover(engine::GameObject* cover);
  // The running step's cover while it shows; none when it set none.
  const engine::GameObject* Cover() const;
  // Frames the running step now (also what a step's own start may ask for).
  void Frame();
  // Glides the program (its states and arrows) out from under `cover` (a notice or a card over the
  // workspace) into the free band beside it that shows it largest, within what the child sees,
  // zoomed out when the band is too small for it. With a `gap` (world units) the band keeps that
  // far from the cover. `Above` takes the band above the cover, also for a program that lies
  // clear of it (a hint whose arrows reach up from its bubble and need room for it).
  enum class Band { Largest, Above };
  static void GlideClearOf(const engine::GameObject& cover, float gap = 0, Band band = Band::Largest);
  // Glides the program's origin to the middle of what the child sees, at the zoom `scale` (a
  // lesson about the zoom, whose hands pinch about the program's middle); the hands begin again
  // once it is there. With `clearOf` (the lesson's bubble over the workspace's foot) the middle of
  // what the child sees above it.
  static void GlideToMiddle(float scale, const engine::GameObject* clearOf = nullptr);
  // The placeholders in the program still waiting for their tile (the tutorials' "Placeholder"
  // images), in the program's order.
  std::vector<engine::GameObject*> WaitingPlaceholders() const;
  // How far the program has been moved since the tour began (world units; zero without a tour).
  static engine::Vector3 ContentShift();

protected:
  void Update() override;

private:
  engine::Ref<Scenario> tour_;
  int step_ = -1;
  bool launched_ = false;
  bool afterZoom_ = false;   // a framing waits for the program's zoom to end
  bool afterPanel_ = false;  // a framing waits for a tile's settings panel to close
  double restartHandsAt_ = -1, secondLookAt_ = -1;
  int category_ = -1;            // the dock's drawer open now (-1: none)
  double drawerOpenedAt_ = -1e9;  // frame time it opened at
  std::optional<engine::Vector3> home_;
  std::vector<engine::Ref<engine::GameObject>> subject_;
  bool subjectFromDrawer_ = true;
  int subjectStep_ = -1;
  engine::Ref<engine::GameObject> cover_;
  int coverStep_ = -1;
  bool besideDrawer_ = false;  // the program was last framed beside the open drawer
};
