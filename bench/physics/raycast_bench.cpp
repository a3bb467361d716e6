// The workshop's colliders: 56 boxes and spheres on shelves, a floor, a table and two stones of
// about 2,000 triangles. The same rays go into our world and into a Bullet collision world with
// the same shapes, and both answer the same question: the nearest hit within 100 m, with its
// distance. Bullet's boxes get no collision margin (by default it rounds their edges by 4 cm,
// which our boxes do not have). Before timing, every ray is cast into both worlds and compared:
// "agreeing_share" is the share of rays on which they agree (hit or miss, and the distance
// within 1 cm: Bullet's ray test against convex shapes stops refining within about that),
// "disagreeing_rays" the count of the others; both rows print the same figures. The rays that
// still disagree (about 2 %) graze box edges and the floor's far edge, where Bullet's point lies
// outside the shape it reports (up to several cm on the turned shelf boxes).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <utility>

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

constexpr float kReach = 100.0f;

const plat::Mesh& StoneMesh() {
    static const plat::Mesh m = bench::Stone(2000);
    return m;
}

class OurWorld {
public:
    OurWorld() {
        auto mesh = std::make_shared<plat::Mesh>(StoneMesh());
        for (const Shape& s : Workshop()) {
            plat::GameObject* go = engine_.CreateObject("shape");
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
        world_ = &engine_.Service<plat::PhysicsWorld>();
    }
    // The nearest hit's distance within kReach, or a negative number for none.
    float Cast(const glm::vec3& origin, const glm::vec3& dir) const {
        plat::RaycastHit hit;
        return world_->Raycast(origin, dir, hit, kReach) ? hit.distance : -1.0f;
    }
    std::size_t colliders() const { return world_->colliders().size(); }

private:
    plat::Engine engine_;
    plat::PhysicsWorld* world_ = nullptr;
};

#ifdef FACETTA_HAVE_BULLET
class BulletWorld {
public:
    BulletWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
        const plat::Mesh& m = StoneMesh();
        for (const auto& t : m.AllTriangles()) {
            auto v = [&](std::uint32_t i) {
                return btVector3(m.positions[i].x, m.positions[i].y, m.positions[i].z);
            };
            triangles_.addTriangle(v(t.a), v(t.b), v(t.c));
        }
        meshShape_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
        for (const Shape& s : Workshop()) {
            btCollisionShape* shape = nullptr;
            if (s.kind == 0) {
                auto box = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
                box->setMargin(0.0f);  // sharp edges, as ours
                shape = box.get();
                shapes_.push_back(std::move(box));
            } else if (s.kind == 1) {
                shapes_.push_back(std::make_unique<btSphereShape>(s.size.x * 0.5f));
                shape = shapes_.back().get();
            } else {
                shape = meshShape_.get();
            }
            auto obj = std::make_unique<btCollisionObject>();
            btTransform tr;
            tr.setIdentity();
            tr.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
            tr.setRotation(btQuaternion(btVector3(0, 1, 0), glm::radians(s.yaw)));
            obj->setWorldTransform(tr);
            obj->setCollisionShape(shape);
            world_.addCollisionObject(obj.get());
            objects_.push_back(std::move(obj));
        }
        world_.updateAabbs();
    }
    ~BulletWorld() {
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }
    float Cast(const glm::vec3& origin, const glm::vec3& dir) {
        const glm::vec3 e = origin + dir * kReach;
        btCollisionWorld::ClosestRayResultCallback cb(btVector3(origin.x, origin.y, origin.z),
                                                      btVector3(e.x, e.y, e.z));
        world_.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        return cb.hasHit() ? cb.m_closestHitFraction * kReach : -1.0f;
    }
    std::size_t colliders() const { return objects_.size(); }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btTriangleMesh triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// Every ray into both worlds, once.
void CountAgreement(benchmark::State& state) {
    static const std::pair<int, int> counted = [] {
        OurWorld ours;
        BulletWorld bullet;
        const RaySet rays;
        int agree = 0, disagree = 0;
        for (std::size_t k = 0; k < rays.origins.size(); ++k) {
            const float a = ours.Cast(rays.origins[k], rays.dirs[k]);
            const float b = bullet.Cast(rays.origins[k], rays.dirs[k]);
            const bool same = (a < 0) == (b < 0) && (a < 0 || std::abs(a - b) <= 1e-2f);
            (same ? agree : disagree) += 1;
        }
        return std::make_pair(agree, disagree);
    }();
    state.counters["agreeing_share"] =
        static_cast<double>(counted.first) / static_cast<double>(counted.first + counted.second);
    state.counters["disagreeing_rays"] = counted.second;
}
#endif

template <class World>
void CastRays(benchmark::State& state, World& world) {
    const RaySet rays;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % rays.origins.size();
        const float d = world.Cast(rays.origins[k], rays.dirs[k]);
        benchmark::DoNotOptimize(d);
        hits += d >= 0;
    }
    state.counters["colliders"] = static_cast<double>(world.colliders());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
#ifdef FACETTA_HAVE_BULLET
    CountAgreement(state);
#endif
}

void BM_WorldOurs(benchmark::State& state) {
    OurWorld world;
    CastRays(state, world);
}
BENCHMARK(BM_WorldOurs)->Name("raycast/world/ours/60");

#ifdef FACETTA_HAVE_BULLET
void BM_WorldBullet(benchmark::State& state) {
    BulletWorld world;
    CastRays(state, world);
}
BENCHMARK(BM_WorldBullet)->Name("raycast/world/bullet/60");
#endif

}  // namespace
