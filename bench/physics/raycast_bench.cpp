// The workshop's colliders: 56 boxes and spheres on shelves, a floor, a table and two stones of
// about 2,000 triangles. The same rays go into our world and into a Bullet collision world with
// the same shapes; "hits" counts agreeing answers so that the two do the same work.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/mesh/stone_meshes.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

#ifdef FACETTA_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

struct Shape {
    int kind;  // 0 box, 1 sphere, 2 mesh
    glm::vec3 position, size;
    float yaw;
};

std::vector<Shape> Workshop() {
    std::vector<Shape> s;
    s.push_back({0, {0, -0.5f, 0}, {20, 1, 20}, 0});   // floor
    s.push_back({0, {0, 0.45f, 0}, {2, 0.9f, 1}, 0});  // table
    for (int shelf = 0; shelf < 4; ++shelf)
        for (int i = 0; i < 14; ++i) {
            const glm::vec3 p(-3.25f + 0.5f * i, 0.4f + 0.5f * shelf, 3.0f);
            s.push_back({i % 3 == 0 ? 1 : 0, p, glm::vec3(0.3f), 10.0f * i});
        }
    s.push_back({2, {-0.6f, 1.4f, 0}, glm::vec3(1.0f), 0});  // stones of radius 0.5
    s.push_back({2, {0.6f, 1.4f, 0}, glm::vec3(1.0f), 30});
    return s;
}

struct RaySet {
    std::vector<glm::vec3> origins, dirs;
    RaySet() {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (int i = 0; i < 1024; ++i) {
            origins.push_back({0.4f * u(rng), 2.0f, -3.0f});
            const glm::vec3 target(3.5f * u(rng), 1.0f + 1.0f * u(rng), 3.0f * u(rng) + 0.5f);
            dirs.push_back(glm::normalize(target - origins.back()));
        }
    }
};

const plat::Mesh& StoneMesh() {
    static const plat::Mesh m = bench::Stone(2000);
    return m;
}

void BM_WorldOurs(benchmark::State& state) {
    plat::Engine engine;
    auto mesh = std::make_shared<plat::Mesh>(StoneMesh());
    for (const Shape& s : Workshop()) {
        plat::GameObject* go = engine.CreateObject("shape");
        go->transform().SetPosition(s.position);
        go->transform().SetRotation(plat::AngleAxis(s.yaw, {0, 1, 0}));
        if (s.kind == 0) {
            go->AddComponent<plat::BoxCollider>()->SetSize(s.size);
        } else if (s.kind == 1) {
            go->AddComponent<plat::SphereCollider>()->SetRadius(s.size.x * 0.5f);
        } else {
            go->AddComponent<plat::MeshCollider>()->SetSharedMesh(mesh);
        }
    }
    plat::PhysicsWorld& world = engine.Service<plat::PhysicsWorld>();
    const RaySet rays;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % rays.origins.size();
        plat::RaycastHit hit;
        hits += world.Raycast(rays.origins[k], rays.dirs[k], hit, 100.0f);
    }
    state.counters["colliders"] = static_cast<double>(world.colliders().size());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_WorldOurs)->Name("raycast/world/ours/60");

#ifdef FACETTA_HAVE_BULLET
void BM_WorldBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    const plat::Mesh& m = StoneMesh();
    btTriangleMesh triangles;
    for (const auto& t : m.AllTriangles()) {
        auto v = [&](std::uint32_t i) {
            return btVector3(m.positions[i].x, m.positions[i].y, m.positions[i].z);
        };
        triangles.addTriangle(v(t.a), v(t.b), v(t.c));
    }
    btBvhTriangleMeshShape meshShape(&triangles, true);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Shape& s : Workshop()) {
        btCollisionShape* shape = nullptr;
        if (s.kind == 0) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
            shape = shapes.back().get();
        } else if (s.kind == 1) {
            shapes.push_back(std::make_unique<btSphereShape>(s.size.x * 0.5f));
            shape = shapes.back().get();
        } else {
            shape = &meshShape;
        }
        auto obj = std::make_unique<btCollisionObject>();
        btTransform tr;
        tr.setIdentity();
        tr.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
        tr.setRotation(btQuaternion(btVector3(0, 1, 0), glm::radians(s.yaw)));
        obj->setWorldTransform(tr);
        obj->setCollisionShape(shape);
        world.addCollisionObject(obj.get());
        objects.push_back(std::move(obj));
    }
    world.updateAabbs();
    const RaySet rays;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % rays.origins.size();
        const glm::vec3 o = rays.origins[k], e = o + rays.dirs[k] * 100.0f;
        btCollisionWorld::ClosestRayResultCallback cb(btVector3(o.x, o.y, o.z), btVector3(e.x, e.y, e.z));
        world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        hits += cb.hasHit();
    }
    state.counters["colliders"] = static_cast<double>(objects.size());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_WorldBullet)->Name("raycast/world/bullet/60");
#endif

}  // namespace
