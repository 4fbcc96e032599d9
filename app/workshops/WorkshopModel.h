#pragma once
// The 3D model of one build part, made in code from boxes and cylinders: the part's solid in its
// module kind's colour with a darker detail that tells the kind apart (a motor's shaft, a distance
// sensor's eyes, a light's dome), the main block with its light as the seventh material, tyres and
// connectors. Every part gets materials of its own, so a locked build can darken them one by one.
#include "app/workshops/WorkshopList.h"
#include "engine/render/MeshRenderer.h"

namespace workshops {

// The colour a part of this kind is drawn in (the kit's kind colours; passive parts in the palette).
engine::Color PartColour(const PartRecord& part);
// Puts the part's mesh and materials on `renderer` (a part with its own colour gets a BlockColor).
void MakePartModel(engine::MeshRenderer& renderer, const PartRecord& part);
// A cable from part `from` to part `to` (both children of `model`): beads on a chain of bones that
// its WireController keeps stretched between the two as the model comes apart and together.
engine::GameObject* AddWire(engine::GameObject* model, engine::GameObject* from, engine::GameObject* to);
// Bones of a cable.
inline constexpr int kWireBones = 8;
// The index of the main block's light among its materials.
inline constexpr int kMainBlockLightMaterial = 6;

}  // namespace workshops
