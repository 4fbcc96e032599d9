/*
 * Steps a particle effect on the CPU and rebuilds it as one mesh. Update feeds the frame time to
 * Simulate, which moves the live particles, drops the expired ones, then emits what the rate owes;
 * OnPopulateMesh turns those left into rotated squares. Random draws come from one seeded
 * generator, so their number and order decide how an effect looks.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kDegrees = 3.14159265f / 180;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

ParticleEmitter::ParticleEmitter(ParticleEmitterDef def) : def_(def), random_(def.seed) { raycastTarget = false; }

void ParticleEmitter::Play() {
  // Reseeds only from rest; playing again while leftover particles still fly continues the random
  // sequence.
  if (!playing_ && particles_.empty()) {
    random_.Seed(def_.seed);
    owed_ = 0;
  }
  playing_ = true;
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  owed_ = 0;
  if (clear) particles_.clear();
  SetVerticesDirty();
}

void ParticleEmitter::Emit() {
  Particle p;
  // With the default 90 and 140 the angle falls between 20 and 160 degrees.
  const float angle = (def_.directionDegrees + random_.Range(-0.5f, 0.5f) * def_.spreadDegrees) * kDegrees;
  const float speed = random_.Range(def_.speedMin, std::max(def_.speedMin, def_.speedMax));
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.size = random_.Range(def_.sizeMin, std::max(def_.sizeMin, def_.sizeMax));
  p.rotationDegrees = random_.Range(0.0f, 360.0f);
  p.spinDegreesPerSecond = random_.Range(-1.0f, 1.0f) * def_.spinDegreesPerSecond;
  particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  if (!(dt > 0)) return;  // also refuses NaN
  for (Particle& p : particles_) {
    p.ageSeconds += dt;
    p.velocity.y += def_.gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotationDegrees += p.spinDegreesPerSecond * dt;
  }
  // Expired particles leave before emission, so their places can be refilled in the same step.
  std::erase_if(particles_, [this](const Particle& p) { return p.ageSeconds >= def_.lifetimeSeconds; });
  if (playing_) {
    owed_ += def_.ratePerSecond * dt;
    // At 24 per second a step of 0.1 s owes 2.4: two are emitted and 0.4 carries over.
    while (owed_ >= 1 && static_cast<int>(particles_.size()) < def_.maxParticles) {
      Emit();
      owed_ -= 1;
    }
    owed_ = std::min(owed_, 1.0f);  // a full effect does not store a burst for later
  }
  SetVerticesDirty();
}

void ParticleEmitter::Update() {
  // A stopped, empty effect is skipped, so its mesh isn't marked dirty every frame.
  if (playing_ || !particles_.empty()) Simulate(Time::DeltaTime());
}

void ParticleEmitter::OnPopulateMesh(MeshBuilder& mesh) {
  mesh.Clear();
  const Vector2 uvMin = sprite ? sprite->UvMin() : Vector2{0, 0};
  const Vector2 uvMax = sprite ? sprite->UvMax() : Vector2{1, 1};
  for (const Particle& p : particles_) {
    const float life = def_.lifetimeSeconds > 0 ? std::clamp(p.ageSeconds / def_.lifetimeSeconds, 0.0f, 1.0f) : 1.0f;
    const Color c = Mix(def_.startColor, def_.endColor, life);
    const float h = p.size * 0.5f;
    // The half side is folded into the cosine and sine, so the corners below are plain signs of 1.
    const float cs = std::cos(p.rotationDegrees * kDegrees) * h, sn = std::sin(p.rotationDegrees * kDegrees) * h;
    auto corner = [&](float x, float y, Vector2 uv) {
      return mesh.AddVertex({p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs, 0}, c, uv);
    };
    // Texture v runs down: the bottom corners take the region's lower edge.
    const auto a = corner(-1, -1, {uvMin.x, uvMax.y});
    const auto b = corner(-1, 1, {uvMin.x, uvMin.y});
    const auto d = corner(1, 1, {uvMax.x, uvMin.y});
    const auto e = corner(1, -1, {uvMax.x, uvMax.y});
    mesh.AddTriangle(a, b, d);
    mesh.AddTriangle(d, e, a);
  }
}

}  // namespace engine
