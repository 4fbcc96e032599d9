/*
 * Animates robot models from the frame time, the state of the link and the poses of other parts.
 * The two light components find their material in Start and write a colour to it in Update, while
 * BlockColor colours its part once in Awake. WireController collects its bones in Start and lays
 * them out in LateUpdate, unless the parts it joins have kept their poses. A light without its
 * material is left alone.
 */
#include "app/workshops/ModelEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Theme.h"

namespace {
bool Charging() {
  const auto mode = ZukiInterface::batteryMode();
  // The battery mode counts only while connected, so a value left from an ended connection does
  // not show as charging.
  return (mode == 2 || mode == 3) && ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected;
}
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void MainBlockLed::Start() {
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (renderer && static_cast<int>(renderer->materials.size()) > LightMaterial) material_ = renderer->materials[LightMaterial];
  else engine::Log::Warning("MainBlockLed: " + gameObject()->name() + " has no seventh material; its light stays as it is");
}

engine::Color MainBlockLed::Colour(double seconds) const {
  if (!ZukiInterface::Zuki_2()) return Charging() ? kit::Tint::LightRed : kit::Tint::LightYellow;
  if (!Charging()) return kit::Tint::LightGreen;
  // The absolute value turns the six-second sine into a three-second pulse: clear at 0 s, full
  // orange at 1.5 s, clear again at 3 s.
  return engine::Color::Lerp(engine::Color::Clear(), kit::Tint::LightOrange, static_cast<float>(std::fabs(std::sin(seconds * kPi / 3))));
}

void MainBlockLed::Update() {
  if (material_) material_->SetColor("_Color", Colour(engine::Time::FrameTime()));
}

// Moves the sine from -1..1 to 0..1 before scaling it, so the glow is 0.25 at time 0 and never
// negative.
float MotorHightlight::Glow(double seconds) { return static_cast<float>((std::sin(seconds * Speed) + 1) * 0.5 * Intensity); }

void MotorHightlight::Start() {
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (renderer && !renderer->materials.empty()) material_ = renderer->materials.front();
}

void MotorHightlight::Update() {
  if (!material_) return;
  const float g = Glow(engine::Time::FrameTime());
  material_->SetColor("_EmissionColor", {g, g, g, 1});
}

engine::Vector3 WireController::BonePosition(engine::Vector3 tail, engine::Vector3 head, int i, int n) {
  // A single bone would mean a division by zero, so it stays at the tail. With five bones, bone 1
  // lies a quarter of the way to the head.
  const float t = n > 1 ? std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) : 0.0f;
  return tail + (head - tail) * t;
}

void WireController::Start() {
  wires.clear();
  engine::Transform* head = def_.wireHead.Get();
  // Climbs through the parents and stops after adding the head. The head must be the tail or one
  // of its ancestors, or objects above the cable would be collected as bones too.
  for (engine::Transform* bone = def_.wireTail.Get(); bone; bone = bone->parent()) {
    wires.push_back(bone->ref<engine::Transform>());
    if (bone == head) break;
  }
  if (engine::Transform* last = def_.lastBone.Get()) {
    lastPosition = last->localPosition();
    if (engine::Transform* parent = last->parent()) lastRotation = parent->rotation();
  }
}

void WireController::LateUpdate() {
  engine::Transform* a = def_.targetA.Get();
  engine::Transform* b = def_.targetB.Get();
  engine::Transform* last = def_.lastBone.Get();
  if (!a || !b || !last || wires.empty()) return;
  // Equal counts settle the matter without reading a pose. If something else in the scene changed,
  // the comparison of poses below still spares the layout.
  if (looked_ && lookedChanges_ == engine::SceneChanges::Revision() && lookedShape_ == engine::Scene::ShapeRevision()) return;
  const Ends ends{a->position(), b->position(), a->rotation(), b->rotation()};
  if (laid_ == ends) {
    Looked();
    return;
  }
  laid_ = ends;
  transform().SetPosition(a->position());
  transform().SetRotation(a->rotation());
  last->SetPosition(b->position());
  // With targetB unturned, the bone takes the world rotation its parent had at Start.
  last->SetRotation(b->rotation() * lastRotation);
  engine::Transform* tail = wires.front().Get();
  engine::Transform* head = wires.back().Get();
  if (!tail || !head) return;
  // Where the tail belongs now: moving the parent below carries it along.
  const engine::Vector3 from = tail->position();
  if (engine::Transform* parent = last->parent()) {
    // Steps back from the last bone by its starting local position, which is where the parent must
    // be for that offset to hold again. Worked out before the parent moves, because the bone moves
    // with it.
    const engine::Vector3 at = last->TransformPoint(-lastPosition);
    parent->SetRotation(last->rotation());
    parent->SetPosition(at);
  }
  // The places first, then set from the head down: moving a bone moves the bones inside it.
  const int n = static_cast<int>(wires.size());
  // Read only now, since the step above moves the head if the head is lastBone's parent.
  const engine::Vector3 to = head->position();
  for (int i = n - 1; i >= 0; --i)
    if (engine::Transform* bone = wires[static_cast<std::size_t>(i)].Get()) bone->SetPosition(BonePosition(from, to, i, n));
  // Noted after the writes, so the cable's own movement is not taken for a change in the next
  // frame.
  Looked();
}

void WireController::Looked() {
  lookedChanges_ = engine::SceneChanges::Revision();
  lookedShape_ = engine::Scene::ShapeRevision();
  looked_ = true;
}

void BlockColor::Awake() {
  auto* renderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
  if (renderer && renderer->material()) renderer->material()->SetColor("_Color", color);
}
