#pragma once
// Effects on the robot models: the main block's light that shows whether the robot is charging
// (MainBlockLed), the pulse that marks a motor (MotorHightlight), a cable that follows the two
// parts it joins (WireController) and a part's fixed colour (BlockColor).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// MainBlockLed : engine::Component — on the main block's renderer; its light is the seventh
// material. Second generation on: an orange pulse every 3 s while charging, else green; first
// generation: red while charging, else yellow.
class MainBlockLed : public engine::Component {
public:
  static constexpr int LightMaterial = 6;
  // The light's colour now (what Update writes).
  engine::Color Colour(double seconds) const;

protected:
  // Start: the renderer's materials exist; a model without a seventh one has no light to drive.
  void Start() override;
  void Update() override;

private:
  engine::MaterialPtr material_;
};

// MotorHightlight : engine::Component — the renderer's first material glows grey between 0 and
// 0.5, about once every 0.9 s.
class MotorHightlight : public engine::Component {
public:
  static constexpr float Speed = 7.0f;
  static constexpr float Intensity = 0.5f;
  static float Glow(double seconds);

protected:
  void Start() override;
  void Update() override;

private:
  engine::MaterialPtr material_;
};

// WireController : engine::Component — a cable as a chain of bones, `wireHead` the outermost
// (a child of this object), each next bone a child of the one before, `wireTail` the innermost.
// Every frame this object takes `targetA`'s pose, `lastBone` `targetB`'s, and the bones line up
// evenly between tail and head, so the cable stretches and turns with the two parts it joins.
class WireController : public engine::Component {
public:
  struct Def {
    engine::Ref<engine::Transform> wireHead, wireTail, lastBone;  // lastBone: the tail, or a bone near it
    engine::Ref<engine::Transform> targetA, targetB;
  };
  explicit WireController(Def def) : def_(std::move(def)) {}

  std::vector<engine::Ref<engine::Transform>> wires;  // tail first, up to the head
  engine::Vector3 lastPosition{};                     // lastBone's local position when it started
  engine::Quaternion lastRotation{};                  // the world rotation of lastBone's parent then

  // The place of bone i of n on the straight line from `tail` (i = 0) to `head` (i = n - 1).
  static engine::Vector3 BonePosition(engine::Vector3 tail, engine::Vector3 head, int i, int n);

protected:
  // Start: the chain is built; the bones are collected from the tail up to the head.
  void Start() override;
  // Late update: the parts have moved in their update (the model taken apart or put together).
  // Parts that stayed where they were leave the cable alone: laid out again from its own last
  // pose, rounding would flip it between two poses a hair apart, and the page would redraw its
  // model every frame at rest.
  void LateUpdate() override;

private:
  void Looked();
  struct Ends {
    engine::Vector3 a, b;
    engine::Quaternion ra, rb;
    bool operator==(const Ends&) const = default;
  };
  Def def_;
  std::optional<Ends> laid_;  // the parts' poses the cable was last laid out for
  // The scene's change and structure counts when the parts were last looked at: while both stay,
  // no pose has changed anywhere and the parts need no looking at (a model at rest).
  std::uint64_t lookedChanges_ = 0, lookedShape_ = 0;
  bool looked_ = false;
};

// BlockColor : engine::Component — when created, gives the first renderer at or below its object
// the colour `color` ("_Color" of its first material).
class BlockColor : public engine::Component {
public:
  BlockColor() = default;
  explicit BlockColor(engine::Color c) : color(c) {}
  engine::Color color{1, 1, 1, 1};

protected:
  // Awake: the renderer and its materials exist (the part was made before this was added).
  void Awake() override;
};
