// The particle effect of the tours: emission at its rate while playing, a life that ends, a stop
// that clears or lets the flight finish, the same sparkle for the same seed, one quad a particle.
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/SceneFixture.h"

namespace {

using engine::ParticleEmitter;
using engine::ParticleEmitterDef;

class ParticleEmitterTest : public enginetest::SceneTest {
protected:
  // Fields a test doesn't name in the definition keep their defaults, so each test spells out just
  // the values its arithmetic depends on.
  ParticleEmitter* Make(ParticleEmitterDef def = {}) {
    auto* g = engine::GameObject::CreateWith<engine::RectTransform>("Sparkle");
    return g->AddComponent<ParticleEmitter>(def);
  }
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateOnlyWhilePlayingAndEachParticleLivesItsLifetime) {
  ParticleEmitter* p = Make({.ratePerSecond = 10, .lifetimeSeconds = 1, .gravity = 0});
  p->Simulate(1);
  EXPECT_TRUE(p->particles().empty()) << "nothing before Play";
  p->Play();
  // 0.0625 is a power of two, so the steps add up without rounding error: 8 of them are exactly
  // 0.5 s, which at 10 a second gives 5 particles.
  for (int i = 0; i < 8; ++i) p->Simulate(0.0625f);  // 0.5 s
  EXPECT_EQ(p->particles().size(), 5u);
  for (int i = 0; i < 8; ++i) p->Simulate(0.0625f);  // 1 s: the first ones reach their end
  // Ten have been born by now, but the oldest is right at its lifetime and may already be gone, so
  // both 9 and 10 are accepted.
  EXPECT_LE(p->particles().size(), 10u);
  EXPECT_GE(p->particles().size(), 9u);
  for (const auto& q : p->particles()) EXPECT_LT(q.ageSeconds, 1.0f);
  EXPECT_FALSE(p->raycastTarget) << "a sparkle never takes a touch";
}

TEST_F(ParticleEmitterTest, StopClearsOrLetsTheFlightFinish) {
  ParticleEmitter* p = Make({.ratePerSecond = 20, .lifetimeSeconds = 0.5f});
  p->Play();
  p->Simulate(0.25f);
  ASSERT_FALSE(p->particles().empty());
  p->Stop(false);
  const std::size_t flying = p->particles().size();
  // The oldest particle is at most 0.25 + 0.125 = 0.375 s old here, below the lifetime of 0.5 s,
  // so none may vanish yet. The next 0.5 s takes even the youngest past its end.
  p->Simulate(0.125f);
  EXPECT_EQ(p->particles().size(), flying) << "no new ones, the old ones fly on";
  p->Simulate(0.5f);
  EXPECT_TRUE(p->particles().empty());
  p->Play();
  p->Simulate(0.25f);
  p->Stop();
  EXPECT_TRUE(p->particles().empty());
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameSparkleAndOneQuadAParticle) {
  ParticleEmitter* a = Make({.seed = 7});
  ParticleEmitter* b = Make({.seed = 7});
  // Both emitters get the same number of equal steps. The values are then compared exactly, not
  // nearly, because equal seeds and steps must repeat the same arithmetic.
  for (ParticleEmitter* p : {a, b}) {
    p->Play();
    for (int i = 0; i < 20; ++i) p->Simulate(1.0f / 64);
  }
  ASSERT_EQ(a->particles().size(), b->particles().size());
  ASSERT_FALSE(a->particles().empty());
  EXPECT_EQ(a->particles().back().position.x, b->particles().back().position.x);
  EXPECT_EQ(a->particles().back().velocity.y, b->particles().back().velocity.y);
  const engine::MeshBuilder& mesh = a->mesh();
  // Each quad has four corners and two triangles of three indices.
  EXPECT_EQ(mesh.vertices().size(), a->particles().size() * 4);
  EXPECT_EQ(mesh.indices().size(), a->particles().size() * 6);
}

TEST_F(ParticleEmitterTest, AFullEffectPausesAndABadStepIsIgnored) {
  ParticleEmitter* p = Make({.ratePerSecond = 1000, .lifetimeSeconds = 10, .maxParticles = 12});
  p->Play();
  // One second at this rate asks for 1000 particles; the cap stops at 12.
  p->Simulate(1);
  EXPECT_EQ(p->particles().size(), 12u);
  // NaN compares false with every number, so a check for steps below zero alone would let it
  // through and spoil every age. The age check below would catch that, as NaN doesn't equal 0
  // either.
  p->Simulate(std::numeric_limits<float>::quiet_NaN());
  p->Simulate(-1);
  EXPECT_EQ(p->particles().size(), 12u);
  for (const auto& q : p->particles()) EXPECT_EQ(q.ageSeconds, 0.0f) << "born in that step; the bad ones aged nothing";
}

}  // namespace
