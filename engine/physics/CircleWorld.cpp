/*
 * Simulates circles on dynamic bodies with a sequential impulse solver. Bodies and circles sit in
 * slot arrays, and the public calls reach them through ids checked by generation. Step turns
 * forces into velocities, lets FindContacts list the touching pairs, solves those contacts for
 * velocity, moves the bodies, and then mends the overlap that is left. contacts_ lives on between
 * steps, because its impulses give the next step its starting guess.
 */
#include "engine/physics/CircleWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Touch(const ColliderFilter& a, const ColliderFilter& b) {
  // Only an equal, non-zero group decides here; groups 1 and 2, for instance, fall through to the
  // masks.
  if (a.group == b.group && a.group != 0) return a.group > 0;
  return (a.mask & b.category) != 0 && (a.category & b.mask) != 0;
}

// Circles whose centres lie closer than this share no direction; they are pushed apart along x.
constexpr float kSameCentre = 1e-5f;

Vector2 Direction(Vector2 d) {
  // Compared as squares, so the root is taken only of a length that can be divided by.
  const float m2 = d.SqrMagnitude();
  return m2 > kSameCentre * kSameCentre ? d / std::sqrt(m2) : Vector2{1, 0};
}

}  // namespace

CircleWorld::CircleWorld(const CircleWorldDef& def) : def_(def) {
  // Written as a negation so that NaN also takes the default.
  if (!(def_.fixedStepSeconds > 0)) def_.fixedStepSeconds = 1.0 / 60;
}

CircleWorld::Body* CircleWorld::Get(BodyId id, const char* what) {
  // The cast is sound because this overload is only called on a non-const world.
  return const_cast<Body*>(static_cast<const CircleWorld*>(this)->Get(id, what));
}

const CircleWorld::Body* CircleWorld::Get(BodyId id, const char* what) const {
  if (!IsValid(id)) {
    // A null id is passed over silently; only an id that once named something is worth a warning.
    if (id) Log::Warning(std::string("CircleWorld.") + what + ": body no longer exists");
    return nullptr;
  }
  return &bodies_[id.index - 1];
}

CircleWorld::Circle* CircleWorld::Get(ColliderId id, const char* what) {
  return const_cast<Circle*>(static_cast<const CircleWorld*>(this)->Get(id, what));
}

const CircleWorld::Circle* CircleWorld::Get(ColliderId id, const char* what) const {
  if (!IsValid(id)) {
    if (id) Log::Warning(std::string("CircleWorld.") + what + ": collider no longer exists");
    return nullptr;
  }
  return &circles_[id.index - 1];
}

bool CircleWorld::IsValid(BodyId id) const {
  // The index is tested first, since the slot may only be read once it is known to exist. The
  // generation then tells an old id from the slot's present holder.
  return id.index != 0 && id.index <= bodies_.size() && bodies_[id.index - 1].used &&
         bodies_[id.index - 1].generation == id.generation;
}

bool CircleWorld::IsValid(ColliderId id) const {
  return id.index != 0 && id.index <= circles_.size() && circles_[id.index - 1].used &&
         circles_[id.index - 1].generation == id.generation;
}

BodyId CircleWorld::CreateBody(const CircleBodyDef& def) {
  // May grow bodies_, which invalidates pointers from Get. A reused slot still holds its former
  // body's values, so the fields are all set again below, except the generation.
  const std::uint32_t index = TakeSlot(bodies_, freeBodies_);
  Body& b = bodies_[index - 1];
  b.position = Finite(def.position) ? def.position : Vector2{};
  b.velocity = Finite(def.velocity) ? def.velocity : Vector2{};
  b.force = {};
  // Zero, negative, infinite and NaN masses count as 1, so no body is immovable. A mass of 4 gives
  // 0.25.
  b.inverseMass = def.mass > 0 && std::isfinite(def.mass) ? 1 / def.mass : 1;
  b.damping = std::isfinite(def.linearDamping) ? std::max(def.linearDamping, 0.0f) : 0;
  b.used = true;
  b.simulated = def.simulated;
  b.circles.clear();
  ++bodyCount_;
  return {index, b.generation};
}

void CircleWorld::DestroyBody(BodyId id) {
  Body* b = Get(id, "DestroyBody");
  if (!b) return;
  for (std::uint32_t c : b->circles) {
    circles_[c - 1].used = false;
    // Bumped along with the body's own generation, so ids of its circles go stale too and cannot
    // name whatever takes the slot next.
    ++circles_[c - 1].generation;
    freeCircles_.push_back(c);
  }
  b->circles.clear();
  b->used = false;
  ++b->generation;
  freeBodies_.push_back(id.index);
  --bodyCount_;
}

ColliderId CircleWorld::AddCircle(BodyId body, const CircleDef& def) {
  Body* owner = Get(body, "AddCircle");
  if (!owner) return {};
  const std::uint32_t index = TakeSlot(circles_, freeCircles_);
  Circle& c = circles_[index - 1];
  // The owner is stored 0-based, while the body's list of circles holds 1-based indexes.
  c.owner = body.index - 1;
  c.used = true;
  c.def = def;
  if (!Finite(c.def.offset)) c.def.offset = {};
  c.def.radius = std::isfinite(def.radius) ? std::max(def.radius, 0.0f) : 0;
  owner->circles.push_back(index);
  return {index, c.generation};
}

void CircleWorld::SetCircleRadius(ColliderId id, float radius) {
  Circle* c = Get(id, "SetCircleRadius");
  if (c && std::isfinite(radius)) c->def.radius = std::max(radius, 0.0f);
}

float CircleWorld::CircleRadius(ColliderId id) const {
  const Circle* c = Get(id, "CircleRadius");
  return c ? c->def.radius : 0.0f;
}

void CircleWorld::SetCircleOffset(ColliderId id, Vector2 offset) {
  Circle* c = Get(id, "SetCircleOffset");
  if (c && Finite(offset)) c->def.offset = offset;
}

void CircleWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  if (Circle* c = Get(id, "SetColliderEnabled")) c->def.enabled = enabled;
}

bool CircleWorld::ColliderEnabled(ColliderId id) const {
  const Circle* c = Get(id, "ColliderEnabled");
  return c && c->def.enabled;
}

Vector2 CircleWorld::Position(BodyId id) const {
  const Body* b = Get(id, "Position");
  return b ? b->position : Vector2{};
}

void CircleWorld::SetPosition(BodyId id, Vector2 position) {
  Body* b = Get(id, "SetPosition");
  if (b && Finite(position)) b->position = position;
}

Vector2 CircleWorld::Velocity(BodyId id) const {
  const Body* b = Get(id, "Velocity");
  return b ? b->velocity : Vector2{};
}

void CircleWorld::SetVelocity(BodyId id, Vector2 velocity) {
  Body* b = Get(id, "SetVelocity");
  if (b && Finite(velocity)) b->velocity = velocity;
}

void CircleWorld::AddForce(BodyId id, Vector2 force) {
  Body* b = Get(id, "AddForce");
  // A NaN force would poison the body for good; it is dropped instead.
  if (b && Finite(force)) b->force += force;
}

void CircleWorld::SetSimulated(BodyId id, bool simulated) {
  if (Body* b = Get(id, "SetSimulated")) b->simulated = simulated;
}

bool CircleWorld::IsSimulated(BodyId id) const {
  const Body* b = Get(id, "IsSimulated");
  return b && b->simulated;
}

void CircleWorld::Meet(const Proxy& p, const Proxy& q) {
  // Circles of one body move together, so pushing them apart could achieve nothing.
  if (p.body == q.body) return;
  const float reach = p.radius + q.radius, dx = q.x - p.x, dy = q.y - p.y;
  // Compared as squares to save a root. Circles that just touch count: radii of 50 and 50 meet at
  // a distance of exactly 100.
  if (dx * dx + dy * dy > reach * reach) return;
  // The lower circle index becomes a, whichever order the sweep found the pair in. Circles 7 and 3
  // always give the key with 3 in the high half and 7 in the low half, which is how the pair is
  // recognised in the next step.
  const bool pFirst = p.circle < q.circle;
  const Proxy& a = pFirst ? p : q;
  const Proxy& b = pFirst ? q : p;
  const float k = bodies_[a.body].inverseMass + bodies_[b.body].inverseMass;
  contacts_.push_back({(static_cast<std::uint64_t>(a.circle) << 32) | b.circle, a.body, b.body, circles_[a.circle].def.offset,
                       circles_[b.circle].def.offset, reach, Direction(Vector2{b.x - a.x, b.y - a.y}), k > 0 ? 1 / k : 0.0f, 0.0f});
}

// Relies on the range being sorted by left edge: the inner loop stops at the first circle that
// starts too far right, as all later ones do as well.
void CircleWorld::SweepWithin(std::size_t begin, std::size_t end) {
  // Along x: each circle meets those that start before it ends.
  for (std::size_t i = begin; i < end; ++i)
    for (std::size_t j = i + 1; j < end && proxies_[j].left <= proxies_[i].right; ++j) Meet(proxies_[i], proxies_[j]);
}

void CircleWorld::SweepBetween(std::size_t a, std::size_t aEnd, std::size_t b, std::size_t bEnd) {
  // Both lists along x at once: the circle that starts first meets those of the other list that
  // start before it ends, so every pair is met once, by its left member.
  while (a < aEnd && b < bEnd) {
    // On a tie the circle of the second list goes first; its loop still meets the other one, whose
    // left edge lies within its span.
    if (proxies_[a].left < proxies_[b].left) {
      for (std::size_t j = b; j < bEnd && proxies_[j].left <= proxies_[a].right; ++j) Meet(proxies_[a], proxies_[j]);
      ++a;
    } else {
      for (std::size_t j = a; j < aEnd && proxies_[j].left <= proxies_[b].right; ++j) Meet(proxies_[j], proxies_[b]);
      ++b;
    }
  }
}

void CircleWorld::FindContacts() {
  // The impulses of the step before, in key order (contacts_ was sorted by key).
  previous_.clear();
  // Saved before contacts_ is cleared, or every contact would start again from an impulse of zero.
  for (const Contact& c : contacts_) previous_.push_back({c.key, c.impulse});
  contacts_.clear();

  // The circles grouped by filter: whether two circles may touch depends on their filters alone,
  // so the sweeps run only between groups that touch, and a pair the filter keeps apart (a state's
  // ring and the nodes inside it) is never even looked at.
  proxies_.clear();
  filters_.clear();
  for (std::uint32_t i = 0; i < circles_.size(); ++i) {
    const Circle& c = circles_[i];
    if (!c.used || !c.def.enabled) continue;
    const Body& b = bodies_[c.owner];
    if (!b.simulated) continue;
    const ColliderFilter& f = c.def.filter;
    std::uint32_t group = 0;
    // A linear search, so its cost grows with the number of distinct filters in use.
    while (group < filters_.size() && !(filters_[group].category == f.category && filters_[group].mask == f.mask &&
                                        filters_[group].group == f.group))
      ++group;
    if (group == filters_.size()) filters_.push_back(f);
    const Vector2 at = b.position + c.def.offset;
    proxies_.push_back({at.x - c.def.radius, at.x + c.def.radius, at.x, at.y, c.def.radius, i, c.owner, group});
  }
  std::sort(proxies_.begin(), proxies_.end(), [](const Proxy& a, const Proxy& b) {
    if (a.group != b.group) return a.group < b.group;
    // The circle index breaks ties, so equal left edges still sort the same way each time.
    return a.left < b.left || (a.left == b.left && a.circle < b.circle);
  });
  // Counts are stored one place up and then summed into start positions. Groups of 3 and 2 circles
  // give 0, 3, 2 and then 0, 3, 5, so the second group fills places 3 and 4. The extra last entry
  // is the end of the last group.
  groupStart_.assign(filters_.size() + 1, 0);
  for (const Proxy& p : proxies_) ++groupStart_[p.group + 1];
  for (std::size_t g = 0; g < filters_.size(); ++g) groupStart_[g + 1] += groupStart_[g];
  for (std::size_t g = 0; g < filters_.size(); ++g)
    for (std::size_t h = g; h < filters_.size(); ++h) {
      if (!Touch(filters_[g], filters_[h])) continue;
      if (g == h) SweepWithin(groupStart_[g], groupStart_[g + 1]);
      else SweepBetween(groupStart_[g], groupStart_[g + 1], groupStart_[h], groupStart_[h + 1]);
    }

  // Key order: the same contacts solve in the same order whatever the sweeps met first, and the
  // impulses of the step before are found by one merge. A counting sort on the first circle, then
  // the few contacts of each circle put in order among themselves.
  groupStart_.assign(circles_.size() + 1, 0);
  // The scratch array now counts contacts by their first circle; its filter positions are no
  // longer needed.
  for (const Contact& c : contacts_) ++groupStart_[(c.key >> 32) + 1];
  for (std::size_t i = 0; i < circles_.size(); ++i) groupStart_[i + 1] += groupStart_[i];
  sorted_.resize(contacts_.size());
  // The increment moves each start along as its contacts are placed.
  for (const Contact& c : contacts_) sorted_[groupStart_[c.key >> 32]++] = c;
  // An insertion sort. The high halves are already in order, so swaps only happen among contacts
  // with the same first circle.
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    for (std::size_t j = i; j > 0 && sorted_[j].key < sorted_[j - 1].key; --j) std::swap(sorted_[j], sorted_[j - 1]);
  contacts_.swap(sorted_);

  std::size_t k = 0;
  for (Contact& c : contacts_) {
    while (k < previous_.size() && previous_[k].key < c.key) ++k;
    if (k < previous_.size() && previous_[k].key == c.key) c.impulse = previous_[k].impulse;
  }
}

void CircleWorld::WarmStart() {
  for (const Contact& c : contacts_) {
    Body& a = bodies_[c.a];
    Body& b = bodies_[c.b];
    // Last step's impulse along this step's normal: a resting stack starts close to its answer and
    // needs fewer passes.
    const Vector2 p = c.normal * c.impulse;
    a.velocity -= p * a.inverseMass;
    b.velocity += p * b.inverseMass;
  }
}

void CircleWorld::SolveVelocities() {
  for (Contact& c : contacts_) {
    Body& a = bodies_[c.a];
    Body& b = bodies_[c.b];
    // Negative while the two close in. With masses of 1 and a closing speed of 10, approach is -10
    // and normalMass 0.5, so an impulse of 5 takes 5 from each body and stops the approach.
    const float approach = Vector2::Dot(b.velocity - a.velocity, c.normal);
    // The total impulse only ever pushes apart.
    const float total = std::max(c.impulse - c.normalMass * approach, 0.0f);
    // Only the change is applied, as the earlier total is already in the velocities. A later pass
    // may therefore take back part of an impulse, but the total stays at zero or above.
    const Vector2 p = c.normal * (total - c.impulse);
    c.impulse = total;
    a.velocity -= p * a.inverseMass;
    b.velocity += p * b.inverseMass;
  }
}

bool CircleWorld::SolvePositions() {
  float deepest = 0;
  for (const Contact& c : contacts_) {
    Body& a = bodies_[c.a];
    Body& b = bodies_[c.b];
    // Taken from the current positions, not from the contact's stored normal, since the bodies
    // have moved since it was found.
    const Vector2 d = (b.position + c.offsetB) - (a.position + c.offsetA);
    const Vector2 n = Direction(d);
    const float separation = Vector2::Dot(d, n) - c.reach;
    deepest = std::min(deepest, separation);
    const float k = a.inverseMass + b.inverseMass;
    if (!(k > 0)) continue;
    // With the default settings, a separation of -10.5 becomes -10 after the slop and mends by 2;
    // two equal masses then move 1 unit each.
    const float mend = std::clamp(def_.correction * (separation + def_.slop), -def_.maxCorrection, 0.0f);
    const Vector2 p = n * (-mend / k);
    a.position -= p * a.inverseMass;
    b.position += p * b.inverseMass;
  }
  // Judged by the depths met before each push, so true means this pass found little left to do.
  return deepest >= -3 * def_.slop;
}

void CircleWorld::Step() {
  const float h = static_cast<float>(def_.fixedStepSeconds);
  for (Body& b : bodies_) {
    if (b.used && b.simulated) {
      b.velocity += b.force * (h * b.inverseMass);
      // Dividing keeps the factor between 0 and 1 however strong the damping is, so it can slow a
      // body but not reverse it. A damping of 60 at 1/60 s halves the speed.
      b.velocity *= 1 / (1 + h * b.damping);
    }
    // Also cleared on bodies that are not simulated, so forces do not pile up until they are
    // switched on again.
    b.force = {};
  }
  FindContacts();
  WarmStart();
  for (int i = 0; i < def_.velocityIterations; ++i) SolveVelocities();
  for (Body& b : bodies_) {
    if (!b.used || !b.simulated) continue;
    const float moved = b.velocity.Magnitude() * h;
    // The velocity itself is cut, not just this move, so the lower speed carries into the next
    // step. The defaults cap it at 12000 units per second.
    if (moved > def_.maxTranslation) b.velocity *= def_.maxTranslation / moved;
    b.position += b.velocity * h;
  }
  for (int i = 0; i < def_.positionIterations; ++i)
    if (SolvePositions()) break;
}

}  // namespace engine
