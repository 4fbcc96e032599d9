#pragma once
// ParticleEmitter : Graphic. A small particle effect drawn as one mesh in its rectangle's local
// space: while playing it emits sprites from the rectangle's centre at a steady rate; each one
// flies off in a random direction within the spread, falls with gravity, spins, and fades from
// the start colour to the end colour over its lifetime. Stopping ends the emission; with `clear`
// the live particles go at once, otherwise they finish their flight. Never hit by pointers.
// Deterministic for a given seed (tests and screenshots see the same sparkle).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct ParticleEmitterDef {
  float ratePerSecond = 24;       // particles emitted per second while playing
  float lifetimeSeconds = 1.6f;   // every particle's life
  float speedMin = 250, speedMax = 650;  // canvas units per second at birth
  float directionDegrees = 90;    // the middle of the spread (90: up)
  float spreadDegrees = 140;      // the full width of the spread
  float gravity = -700;           // canvas units per second², along y
  float sizeMin = 28, sizeMax = 64;  // the square's side, canvas units
  float spinDegreesPerSecond = 240;  // at most, either way
  int maxParticles = 120;         // emission pauses while this many live
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  std::uint64_t seed = 1;
};

class ParticleEmitter : public Graphic {
public:
  struct Particle {
    Vector2 position, velocity;  // local canvas units, per second
    float size = 0, rotationDegrees = 0, spinDegreesPerSecond = 0;
    float ageSeconds = 0;
  };

  explicit ParticleEmitter(ParticleEmitterDef def = {});
  SpritePtr sprite;  // none draws white squares

  // Starts emitting (from an empty effect when it was stopped with clear).
  void Play();
  // Ends the emission; `clear` removes the live particles too.
  void Stop(bool clear = true);
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }
  const ParticleEmitterDef& def() const { return def_; }

  // Advances the effect by `dt` seconds (the frame's delta in Update).
  void Simulate(float dt);

  void OnPopulateMesh(MeshBuilder& mesh) override;
  std::string mainTexture() const override { return sprite ? sprite->texture : std::string(); }
  DrawItemKind drawKind() const override { return DrawItemKind::Mesh; }

protected:
  void Update() override;

private:
  void Emit();

  ParticleEmitterDef def_;
  Random random_;
  std::vector<Particle> particles_;
  float owed_ = 0;  // fractional particles due from earlier frames
  bool playing_ = false;
};

}  // namespace engine
