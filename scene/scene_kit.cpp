/*
 * Makes coloured mesh objects for the scene builders while keeping few materials and box meshes
 * alive. BoxObject and SphereObject choose a mesh and pass it to MeshObject, which takes its
 * material from SharedMaterial. The function-local caches never drop an entry, so their materials
 * and meshes last for the run. A change to a returned material shows on each object that wears it.
 */
#include "scene/scene_kit.h"

#include <map>
#include <tuple>

#include "platform/mesh/mesh_builders.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace scene {

plat::MaterialPtr SharedMaterial(plat::ShaderKind shader, plat::Color color) {
    // One material per look; rebuilt scenes share them (they are read-only assets).
    static std::map<std::tuple<int, int, int, int, int>, plat::MaterialPtr> cache;
    // Channels are cut to whole 255ths, so nearly equal colours get the material made for the
    // first of them: 0.502 and 0.503 both give 128.
    auto key = std::make_tuple(int(shader), int(color.r * 255), int(color.g * 255),
                               int(color.b * 255), int(color.a * 255));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = plat::Material::Create(shader, color);
    m->SetSpecular(shader == plat::ShaderKind::Gem ? 1.0f : 0.12f);
    cache.emplace(key, m);
    return m;
}

plat::MaterialPtr BackdropMaterial(plat::Color color) {
    // Kept apart from SharedMaterial's cache because the render queue belongs to the material: one
    // shared entry would also move ordinary objects of that colour into the room's queue.
    static std::map<std::tuple<int, int, int, int>, plat::MaterialPtr> cache;
    auto key = std::make_tuple(int(color.r * 255), int(color.g * 255), int(color.b * 255), int(color.a * 255));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = plat::Material::Create(plat::ShaderKind::Lit, color);
    m->SetSpecular(0.12f);
    m->SetRenderQueue(plat::kQueueRoom);
    cache.emplace(key, m);
    return m;
}

plat::GameObject* MeshObject(plat::Engine& engine, plat::GameObject* parent, std::string name,
                             std::shared_ptr<const plat::Mesh> mesh, plat::Color color,
                             plat::Vec3 localPosition, plat::ShaderKind shader) {
    plat::GameObject* o = engine.CreateObject(std::move(name), parent);
    o->transform().SetLocalPosition(localPosition);
    o->AddComponent<plat::MeshFilter>(std::move(mesh));
    o->AddComponent<plat::MeshRenderer>(SharedMaterial(shader, color));
    return o;
}

plat::GameObject* BoxObject(plat::Engine& engine, plat::GameObject* parent, std::string name,
                            plat::Vec3 size, plat::Color color, plat::Vec3 localPosition,
                            plat::ShaderKind shader) {
    // Keyed by the exact floats, without rounding; boxes of one size share a mesh whatever their
    // colour or shader.
    static std::map<std::tuple<float, float, float>, std::shared_ptr<const plat::Mesh>> boxes;
    auto key = std::make_tuple(size.x, size.y, size.z);
    auto it = boxes.find(key);
    if (it == boxes.end())
        it = boxes.emplace(key, std::make_shared<plat::Mesh>(plat::MakeBox(size))).first;
    return MeshObject(engine, parent, std::move(name), it->second, color, localPosition, shader);
}

plat::GameObject* SphereObject(plat::Engine& engine, plat::GameObject* parent, std::string name,
                               float radius, plat::Color color, plat::Vec3 localPosition,
                               int slices, int stacks) {
    // Spheres have no cache, so each call builds a new mesh even for equal arguments.
    auto mesh = std::make_shared<plat::Mesh>(plat::MakeSphere(radius, slices, stacks));
    return MeshObject(engine, parent, std::move(name), mesh, color, localPosition);
}

}  // namespace scene
