#pragma once
// Small helpers the scene's builders share: a coloured low-poly mesh object in one call, and
// the pastel palette of the workshop.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"
#include "platform/render/material.h"

namespace scene {

// A child object drawing `mesh` with a lit material of `color` (shared per colour and shader).
plat::GameObject* MeshObject(plat::Engine& engine, plat::GameObject* parent, std::string name,
                             std::shared_ptr<const plat::Mesh> mesh, plat::Color color,
                             plat::Vec3 localPosition = plat::Vec3(0.0f),
                             plat::ShaderKind shader = plat::ShaderKind::Lit);
plat::GameObject* BoxObject(plat::Engine& engine, plat::GameObject* parent, std::string name,
                            plat::Vec3 size, plat::Color color,
                            plat::Vec3 localPosition = plat::Vec3(0.0f),
                            plat::ShaderKind shader = plat::ShaderKind::Lit);
plat::GameObject* SphereObject(plat::Engine& engine, plat::GameObject* parent, std::string name,
                               float radius, plat::Color color,
                               plat::Vec3 localPosition = plat::Vec3(0.0f), int slices = 10,
                               int stacks = 7);

plat::MaterialPtr SharedMaterial(plat::ShaderKind shader, plat::Color color);
// A lit material of `color` for what stands behind everything else (shelf walls, room
// surfaces): drawn after the other opaque things, so their pixels are not shaded twice.
plat::MaterialPtr BackdropMaterial(plat::Color color);

namespace palette {
inline constexpr plat::Color wall = {0.98f, 0.86f, 0.80f, 1};
inline constexpr plat::Color wallTrim = {0.95f, 0.72f, 0.66f, 1};
inline constexpr plat::Color floor = {0.86f, 0.70f, 0.58f, 1};
inline constexpr plat::Color floorTile = {0.92f, 0.79f, 0.66f, 1};
inline constexpr plat::Color wood = {0.80f, 0.56f, 0.40f, 1};
inline constexpr plat::Color woodDark = {0.62f, 0.40f, 0.30f, 1};
inline constexpr plat::Color counterTop = {0.98f, 0.95f, 0.92f, 1};
inline constexpr plat::Color mint = {0.66f, 0.90f, 0.80f, 1};
inline constexpr plat::Color lilac = {0.80f, 0.72f, 0.96f, 1};
inline constexpr plat::Color sky = {0.70f, 0.86f, 0.98f, 1};
inline constexpr plat::Color glass = {0.78f, 0.92f, 1.00f, 0.30f};
inline constexpr plat::Color gold = {0.96f, 0.78f, 0.36f, 1};
}  // namespace palette

}  // namespace scene
