#pragma once
// Shorthands shared by the workshop makers (internal to art_meshes).
#include "art/meshes/mesh_builder.h"

namespace art::kit {

// A rounded box of `size` centred at `centre` into `slot`.
inline void Box(MeshBuilder& b, int slot, const Vec3& centre, const Vec3& size, float radius,
                int steps = 2, const Vec3& euler = Vec3(0.0f)) {
    b.Append(MakeRoundedBox(size, radius, steps), Place(centre, euler), slot);
}

// A rounded cylinder along Y centred at `centre` (turned by `euler`).
inline void Cylinder(MeshBuilder& b, int slot, const Vec3& centre, float radius, float height,
                     float bevel, int segments = 20, const Vec3& euler = Vec3(0.0f)) {
    b.Append(MakeRoundedCylinder(radius, height, bevel, segments), Place(centre, euler), slot);
}

inline void Ball(MeshBuilder& b, int slot, const Vec3& centre, float radius, int slices = 14,
                 int stacks = 8, const Vec3& scale = Vec3(1.0f)) {
    b.Append(MakeBall(radius, slices, stacks), Place(centre, Vec3(0.0f), scale), slot);
}

}  // namespace art::kit
