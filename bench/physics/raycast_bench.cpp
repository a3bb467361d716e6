// The workshop's colliders: 56 boxes and spheres on shelves, a floor, a table and two stones of
// about 2,000 triangles. The same rays go into our world and into a Bullet collision world with
// the same shapes, and both answer the same question: the nearest hit within 100 m, with its
// distance. Bullet's boxes get no collision margin (by default it rounds their edges by 4 cm,
// which our boxes do not have). Before timing, every ray is cast into both worlds and into an
// exact one (the same shapes in double precision, every shape and triangle tried), and the
// answers are compared (counters below; both rows print the same figures). Ours matches the
// exact answer within 1 mm on every ray; the rays on which Bullet and ours differ by more than
// 1 cm are Bullet's misses of box, sphere and floor edges and hits where there is nothing, from
// its approximate cast against convex shapes (its GJK cast is further off still).
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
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
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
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

// The same shapes in double precision, every shape tried (no tree): the reference both worlds
// are judged by. Boxes by their slabs, spheres by the quadratic, the stones by every triangle.
class ExactWorld {
public:
    // The nearest hit's distance within kReach, or a negative number for none; `kind` gets what
    // was hit: 0 a box, 1 a sphere, 2 a stone, 3 the floor (-1 nothing).
    double Cast(const glm::vec3& originF, const glm::vec3& dirF, int& kind) const {
        const glm::dvec3 origin(originF), dir(dirF);
        double best = -1.0;
        int shapeKind = -1;
        kind = -1;
        auto take = [&](double t) {
            if (t >= 0.0 && t <= kReach && (best < 0.0 || t < best)) {
                best = t;
                kind = shapeKind;
            }
        };
        const plat::Mesh& mesh = StoneMesh();
        const std::vector<Shape> shapes = Workshop();
        for (const Shape& s : shapes) {
            shapeKind = &s == &shapes[0] ? 3 : s.kind;
            // Into the shape's own frame: a turn about y by its yaw, then its position.
            const double yaw = glm::radians(double(s.yaw));
            const glm::dmat3 turn = glm::dmat3(glm::rotate(glm::dmat4(1.0), yaw, glm::dvec3(0, 1, 0)));
            const glm::dmat3 back = glm::transpose(turn);
            const glm::dvec3 o = back * (origin - glm::dvec3(s.position)), d = back * dir;
            if (s.kind == 0) {
                const glm::dvec3 half = glm::dvec3(s.size) * 0.5;
                double near = -1e300, far = 1e300;
                bool miss = false;
                for (int k = 0; k < 3 && !miss; ++k) {
                    if (std::abs(d[k]) < 1e-300) {
                        miss = std::abs(o[k]) > half[k];
                        continue;
                    }
                    double t0 = (-half[k] - o[k]) / d[k], t1 = (half[k] - o[k]) / d[k];
                    if (t0 > t1) std::swap(t0, t1);
                    near = std::max(near, t0);
                    far = std::min(far, t1);
                }
                if (!miss && near <= far) take(near);
            } else if (s.kind == 1) {
                const double r = s.size.x * 0.5, b = glm::dot(o, d), c = glm::dot(o, o) - r * r;
                const double disc = b * b - c;
                if (disc >= 0.0) take(-b - std::sqrt(disc));
            } else {
                for (const auto& tri : mesh.AllTriangles()) {
                    const glm::dvec3 a(mesh.positions[tri.a]), e1 = glm::dvec3(mesh.positions[tri.b]) - a,
                                     e2 = glm::dvec3(mesh.positions[tri.c]) - a;
                    const glm::dvec3 p = glm::cross(d, e2);
                    const double det = glm::dot(e1, p);
                    if (std::abs(det) < 1e-300) continue;
                    const glm::dvec3 q = o - a;
                    const double u = glm::dot(q, p) / det;
                    const glm::dvec3 qe = glm::cross(q, e1);
                    const double v = glm::dot(d, qe) / det;
                    if (u < 0.0 || v < 0.0 || u + v > 1.0) continue;
                    take(glm::dot(e2, qe) / det);
                }
            }
        }
        return best;
    }
};

#ifdef FACETTA_HAVE_BULLET
class BulletWorld {
public:
    // `flags`: how Bullet casts against convex shapes: by default its approximate "sub-simplex"
    // cast (the one it recommends and the one timed); the GJK cast is counted for the record.
    explicit BulletWorld(unsigned flags = btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest)
        : flags_(flags), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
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
        cb.m_flags = flags_;
        world_.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        return cb.hasHit() ? cb.m_closestHitFraction * kReach : -1.0f;
    }
    std::size_t colliders() const { return objects_.size(); }

private:
    unsigned flags_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btTriangleMesh triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// Every ray into both worlds and the exact one, once. Two answers agree when both miss or both
// hit within 1 cm of each other (Bullet's cast against convex shapes stops refining within about
// that); an answer is right when it misses with the exact one or hits within 1 mm of it.
// Counted: the rays on which ours and Bullet agree, the share each gets right, the rays on which
// they disagree by what the exact ray hits (box, sphere, stone, floor, "none": nothing) and on
// how many of those ours is right, and the share Bullet's GJK cast gets right, for the record.
struct Agreement {
    int rays = 0, oursBullet = 0, oursRight = 0, bulletRight = 0, gjkRight = 0, oursRightWhereDisagreeing = 0;
    int disagreeingOn[5] = {};  // by what the exact ray hits: box, sphere, stone, floor, nothing
};

bool Near(double a, double b, double within) { return (a < 0) == (b < 0) && (a < 0 || std::abs(a - b) <= within); }

void CountAgreement(benchmark::State& state) {
    static const Agreement counted = [] {
        OurWorld ours;
        BulletWorld bullet;
        BulletWorld gjk(btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest);
        const ExactWorld exact;
        const RaySet rays;
        Agreement n;
        for (std::size_t k = 0; k < rays.origins.size(); ++k) {
            const double a = ours.Cast(rays.origins[k], rays.dirs[k]);
            const double b = bullet.Cast(rays.origins[k], rays.dirs[k]);
            const double g = gjk.Cast(rays.origins[k], rays.dirs[k]);
            int kind = -1;
            const double e = exact.Cast(rays.origins[k], rays.dirs[k], kind);
            ++n.rays;
            n.oursBullet += Near(a, b, 1e-2);
            n.oursRight += Near(a, e, 1e-3);
            n.gjkRight += Near(g, e, 1e-3);
            n.bulletRight += Near(b, e, 1e-3);
            if (!Near(a, b, 1e-2)) {
                ++n.disagreeingOn[kind < 0 ? 4 : kind];
                n.oursRightWhereDisagreeing += Near(a, e, 1e-3);
            }
        }
        return n;
    }();
    const double rays = counted.rays;
    state.counters["agreeing_share"] = counted.oursBullet / rays;
    state.counters["disagreeing_rays"] = rays - counted.oursBullet;
    state.counters["ours_right_share"] = counted.oursRight / rays;
    state.counters["bullet_right_share"] = counted.bulletRight / rays;
    state.counters["bullet_gjk_right_share"] = counted.gjkRight / rays;
    const char* kinds[5] = {"box", "sphere", "stone", "floor", "none"};
    for (int i = 0; i < 5; ++i) state.counters[std::string("disagreeing_on_") + kinds[i]] = counted.disagreeingOn[i];
    state.counters["ours_right_where_disagreeing"] = counted.oursRightWhereDisagreeing;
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
