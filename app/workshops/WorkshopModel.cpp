/*
 * Builds the meshes and colours of a build's parts, and the cables between them. MakePartModel
 * picks a mesh by the part's look and gives the renderer the list from Colours, whose order must
 * follow the order in which the mesh's pieces were appended. Module parts also take their colour
 * and their marking detail from the kKinds table through RowOf. AddWire works from the parts'
 * current positions, so the parts must be placed before it is called.
 */
#include "app/workshops/WorkshopModel.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/workshops/ModelEffects.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Theme.h"

namespace workshops {
namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshShapes;
using engine::Vector3;

// The detail that marks a module's kind on its brick.
enum class Detail { None, Shaft, Eyes, Dome, Screen, Knob, Lens };

struct KindRow {
  ModuleType type;
  kit::Kind kind;
  Detail detail;
};
// ModuleType::None has no row on purpose: RowOf then returns null, and the part is drawn as a
// plain solid in the soft ink colour.
constexpr std::array<KindRow, 14> kKinds = {{
    {ModuleType::Motor, kit::Kind::Motion, Detail::Shaft},
    {ModuleType::Servo, kit::Kind::Motion, Detail::Shaft},
    {ModuleType::LedRgb, kit::Kind::Light, Detail::Dome},
    {ModuleType::LedMatrix, kit::Kind::Display, Detail::Screen},
    {ModuleType::LedDisplay, kit::Kind::Display, Detail::Screen},
    {ModuleType::Ir, kit::Kind::Control, Detail::Lens},
    {ModuleType::Button, kit::Kind::Control, Detail::Knob},
    {ModuleType::Camera, kit::Kind::Sensors, Detail::Lens},
    {ModuleType::Lightsensor, kit::Kind::Sensors, Detail::Dome},
    {ModuleType::Meteo, kit::Kind::Sensors, Detail::Lens},
    {ModuleType::Ultrasonic, kit::Kind::Sensors, Detail::Eyes},
    {ModuleType::Motion, kit::Kind::Sensors, Detail::Dome},
    {ModuleType::Linetracker, kit::Kind::Sensors, Detail::Eyes},
    {ModuleType::Accelerometer, kit::Kind::Sensors, Detail::None},
}};

const KindRow* RowOf(ModuleType type) {
  for (const auto& row : kKinds)
    if (row.type == type) return &row;
  return nullptr;
}

// Scales the colour and keeps its alpha: at 0.55, a channel of 0.8 becomes 0.44.
Color Darker(Color c, float by = 0.55f) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// A cylinder takes its diameter from x and its height from y; z has no effect on its shape.
Mesh Solid(PartShape shape, Vector3 size) {
  return shape == PartShape::Cylinder ? MeshShapes::Cylinder(size.x / 2, size.y) : MeshShapes::Box(size);
}

// The kind's detail, added as submesh 1 on the part's front (−z, towards the viewer) or top.
void AddDetail(Mesh& mesh, Detail detail, Vector3 s) {
  // Details scale with the shortest edge, so they stay in proportion on flat or long bricks: a
  // size of 0.5, 0.3, 0.4 gives 0.3.
  const float m = std::min({s.x, s.y, s.z});
  switch (detail) {
    case Detail::None: return;
    case Detail::Shaft: {
      Mesh shaft = MeshShapes::Cylinder(m * 0.18f, m * 0.5f, 12);
      // The shaft stands out of the brick's side along x.
      for (auto& p : shaft.positions) p = {p.y, p.x, p.z};
      // Mirrored triangles face inwards; swapping two corners of each turns them outwards again.
      for (auto& t : shaft.submeshes)
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) std::swap(t[k + 1], t[k + 2]);  // the swap of axes mirrors
      // Half the shaft's length beyond the side puts its inner end flush with the brick. For a 0.3
      // cube the shaft is 0.15 long, centred at x = 0.225, and reaches from 0.15 to 0.3.
      mesh.Append(shaft, {s.x / 2 + m * 0.25f, 0, 0});
      return;
    }
    case Detail::Eyes: {
      Mesh eyes = MeshShapes::Box({m * 0.32f, m * 0.32f, m * 0.12f});
      mesh.Append(eyes, {-s.x * 0.22f, 0, -s.z / 2 - m * 0.06f});
      // The final 1 puts this eye in the first eye's submesh, since a module has only two colours:
      // body and detail.
      mesh.Append(eyes, {s.x * 0.22f, 0, -s.z / 2 - m * 0.06f}, 1);
      return;
    }
    // Centred on the top face, so only the upper half of the sphere shows.
    case Detail::Dome: mesh.Append(MeshShapes::Sphere(m * 0.28f, 6, 12), {0, s.y / 2, 0}); return;
    case Detail::Screen: mesh.Append(MeshShapes::Box({s.x * 0.8f, s.y * 0.8f, m * 0.06f}), {0, 0, -s.z / 2 - m * 0.03f}); return;
    case Detail::Knob: mesh.Append(MeshShapes::Cylinder(m * 0.25f, m * 0.2f, 12), {0, s.y / 2 + m * 0.1f, 0}); return;
    case Detail::Lens: mesh.Append(MeshShapes::Box({m * 0.4f, m * 0.4f, m * 0.1f}), {0, 0, -s.z / 2 - m * 0.05f}); return;
  }
}

// Body, top plate, four feet and the light: seven materials, the light last.
Mesh MainBlock(Vector3 s) {
  // The order of the pieces fixes their material numbers: body 0, plate 1, feet 2 to 5, light 6. A
  // piece added before the light would move it away from kMainBlockLightMaterial.
  Mesh mesh = MeshShapes::Box(s);
  const float m = std::min({s.x, s.y, s.z});
  mesh.Append(MeshShapes::Box({s.x * 0.9f, m * 0.08f, s.z * 0.9f}), {0, s.y / 2 + m * 0.04f, 0});
  // Four feet under the corners and the light on the plate: each clear of the body, so the
  // depth-sorted drawing never puts a face of the body in front of them.
  const Mesh foot = MeshShapes::Box({m * 0.2f, m * 0.12f, m * 0.2f});
  // With a shortest edge of 1, a foot is 0.12 high and centred 0.07 below the body, which leaves a
  // gap of 0.01.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) mesh.Append(foot, {x * s.x * 0.35f, -s.y / 2 - m * 0.07f, z * s.z * 0.35f});
  // With a shortest edge of 1, the plate's top is 0.08 above the body and the light's underside is
  // at 0.18 - 0.09 = 0.09, so it clears the plate by 0.01.
  mesh.Append(MeshShapes::Box({m * 0.3f, m * 0.18f, m * 0.3f}), {s.x * 0.25f, s.y / 2 + m * 0.08f + m * 0.1f, -s.z * 0.2f});
  return mesh;
}

std::vector<Color> Colours(const PartRecord& part) {
  const Color base = PartColour(part);
  switch (part.look) {
    case PartLook::MainBlock:
      // The light's own colour is set by MainBlockLed; yellow until it runs.
      return {base, kit::Palette::Field(), Darker(base), Darker(base), Darker(base), Darker(base), kit::Tint::LightYellow};
    case PartLook::Wheel: return {base};
    // The second colour is for the detail; a part without one has only its body to paint.
    default: return {base, Darker(base)};
  }
}

}  // namespace

// Passive looks have fixed colours; only Module goes on to the table. A colour given in the file
// is not considered here: MakePartModel hands it to a BlockColor instead.
Color PartColour(const PartRecord& part) {
  switch (part.look) {
    case PartLook::MainBlock: return kit::Palette::Card();
    case PartLook::Wheel: return kit::Palette::Ink();
    case PartLook::Connector: return Darker(kit::Palette::Field(), 0.9f);
    case PartLook::Frame: return kit::Palette::InkSoft();
    case PartLook::Module: break;
  }
  const KindRow* row = RowOf(part.type);
  return row ? kit::KindColour(row->kind) : kit::Palette::InkSoft();
}

void MakePartModel(engine::MeshRenderer& renderer, const PartRecord& part) {
  Mesh mesh;
  // The shape field counts only for modules, connectors and frames: a main block is built from
  // boxes and a wheel is a cylinder, whatever the record says.
  switch (part.look) {
    case PartLook::MainBlock: mesh = MainBlock(part.size); break;
    case PartLook::Wheel: {
      // One tyre: a hub drawn on its face would fight the face in the depth-sorted drawing.
      mesh = MeshShapes::Cylinder(part.size.x / 2, part.size.y);
      break;
    }
    case PartLook::Module: {
      mesh = Solid(part.shape, part.size);
      if (const KindRow* row = RowOf(part.type)) AddDetail(mesh, row->detail, part.size);
      break;
    }
    default: mesh = Solid(part.shape, part.size); break;
  }
  renderer.mesh = std::make_shared<const Mesh>(std::move(mesh));
  // Clearing first keeps the materials in step with the new mesh if the renderer already had some.
  renderer.materials.clear();
  for (const Color& c : Colours(part)) renderer.materials.push_back(std::make_shared<engine::Material>(part.name, c));
  if (part.coloured) renderer.gameObject()->AddComponent<BlockColor>(part.colour);
}

engine::GameObject* AddWire(engine::GameObject* model, engine::GameObject* from, engine::GameObject* to) {
  auto* wire = engine::GameObject::Create("Wire_" + from->name(), model);
  // Local positions can be used directly because the wire and both parts share the same parent,
  // the model.
  const Vector3 a = from->transform().localPosition(), b = to->transform().localPosition();
  wire->transform().SetLocalPosition(a);
  // Eight bones have seven gaps between them: for parts 1.4 apart, each step is 0.2.
  const Vector3 step = (b - a) * (1.0f / static_cast<float>(kWireBones - 1));
  const auto bead = std::make_shared<const Mesh>(MeshShapes::Sphere(0.05f, 4, 8));
  const Color colour = kit::Palette::Ink();
  engine::GameObject* parent = wire;
  engine::Ref<engine::Transform> head, tail;
  for (int i = 0; i < kWireBones; ++i) {
    auto* bone = engine::GameObject::Create("Bone" + std::to_string(i), parent);
    // Each bone is a child of the one before, so equal steps add up: the first sits on part
    // `from`, and the last, seven steps on, reaches part `to`.
    bone->transform().SetLocalPosition(i == 0 ? Vector3{} : step);
    auto* renderer = bone->AddComponent<engine::MeshRenderer>();
    renderer->mesh = bead;
    renderer->materials.push_back(std::make_shared<engine::Material>(wire->name(), colour));
    if (i == 0) head = bone->transform().ref<engine::Transform>();
    // Overwritten on each pass, so after the loop it refers to the last bone.
    tail = bone->transform().ref<engine::Transform>();
    parent = bone;
  }
  wire->AddComponent<WireController>(WireController::Def{.wireHead = head, .wireTail = tail, .lastBone = tail,
                                                         .targetA = from->transform().ref<engine::Transform>(),
                                                         .targetB = to->transform().ref<engine::Transform>()});
  return wire;
}

}  // namespace workshops
