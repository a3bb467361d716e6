// Rigid-body stepping; see body_solver.h.
#include "platform/physics/body_solver.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace plat {

namespace {

// Steps rigid bodies against static colliders, one body at a time, so bodies exchange no impulses
// with each other here. Step first builds a BodyState for each body with its shapes, bounds and
// mass properties. It then applies forces, gathers contacts, solves velocities, solves a separate
// position correction and moves the transform, in that order. The contact helpers feed AddContact,
// which fills the list both solving loops walk. A BodyState describes the pose before the move and
// lasts one step; what carries over sits in the Rigidbody and its transform.
constexpr int kIterations = 12;
// Leaving a little overlap keeps a resting contact in the list from step to step instead of
// letting it flicker.
constexpr float kSlop = 0.001f;          // penetration left alone, metres
constexpr float kCorrection = 0.4f;      // share of the remaining penetration fixed per step
constexpr float kSpeculative = 0.002f;   // contacts kept this far before touching
// In metres per second, radians per second and seconds. A body must stay under both speeds for the
// whole time, about 25 steps at dt 0.02.
constexpr float kSleepLinear = 0.03f, kSleepAngular = 0.08f, kSleepTime = 0.5f;

// The impulses are running totals for one step, starting at zero, because the solver clamps the
// total and not each correction. The normal and the two tangents are unit vectors at right angles
// to each other.
struct Contact {
    Vec3 point;   // on the body
    Vec3 normal;  // from the static collider towards the body
    float depth;  // > 0 when penetrating
    float normalImpulse = 0.0f, tangentImpulse[2] = {0.0f, 0.0f}, pseudoImpulse = 0.0f;
    Vec3 tangent[2];
};

// The mass properties stay fixed while contacts are solved. The pseudo velocities start at zero
// and die with this state, so they never feed the body's real velocity.
struct BodyState {
    Rigidbody* body;
    float invMass;
    glm::mat3 invInertia;  // world
    Vec3 com;
    Vec3 pseudoV{0.0f}, pseudoW{0.0f};
    std::vector<Contact> contacts;
    Bounds bounds = Bounds::Empty();
    std::vector<const Collider*> shapes;
};

// Inertia of a solid box of mass m and full size s about its centre.
glm::mat3 BoxInertia(float m, const Vec3& s) {
    // A 12 kg box of size (1, 2, 3) has k = 1 and a diagonal of 13, 10 and 5.
    const float k = m / 12.0f;
    return glm::mat3(k * (s.y * s.y + s.z * s.z), 0, 0, 0, k * (s.x * s.x + s.z * s.z), 0, 0, 0,
                     k * (s.x * s.x + s.y * s.y));
}

// Mass properties: each collider as a solid of its own volume, parallel-axis shifted.
void MassProperties(BodyState& st) {
    // Center and rotation are in world space. Size is the full scaled extent, which for a sphere
    // is its diameter on each axis.
    struct Part {
        Vec3 center;
        float volume;
        glm::mat3 rotation;
        Vec3 size;
        bool sphere;
    };
    std::vector<Part> parts;
    for (const Collider* c : st.shapes) {
        if (auto* b = dynamic_cast<const BoxCollider*>(c)) {
            const OrientedBox ob = b->worldBox();
            const Vec3 s = ob.halfExtents * 2.0f;
            parts.push_back({ob.center, s.x * s.y * s.z, glm::mat3_cast(ob.rotation), s, false});
        } else if (auto* s = dynamic_cast<const SphereCollider*>(c)) {
            const float r = s->worldRadius();
            parts.push_back({s->worldCenter(), 4.18879f * r * r * r, glm::mat3(1.0f), Vec3(2 * r),
                             true});
        } else if (auto* m = dynamic_cast<const MeshCollider*>(c)) {
            const auto shape = m->shape();
            if (!shape || shape->bvh.empty()) continue;
            const Mat4& mat = m->transform().localToWorld();
            // The lengths of the matrix columns give the scale on each axis, whatever the
            // rotation.
            const Vec3 sc(glm::length(Vec3(mat[0])), glm::length(Vec3(mat[1])),
                          glm::length(Vec3(mat[2])));
            const Bounds lb = shape->bvh.bounds();
            const Vec3 size = lb.size() * sc;
            float vol = std::fabs(shape->volume) * sc.x * sc.y * sc.z;
            // A mesh with no volume, such as a flat sheet, counts as its bounding box. The tiny
            // floor keeps its weight above zero even when that box is flat too.
            if (vol <= 0.0f) vol = std::max(size.x * size.y * size.z, 1e-9f);
            parts.push_back({Vec3(mat * Vec4(shape->centroid, 1.0f)), vol,
                             glm::mat3_cast(m->transform().rotation()), size, false});
        }
    }
    // The floor keeps a zero or negative mass from reaching the division.
    const float mass = std::max(st.body->mass, 1e-6f);
    st.invMass = 1.0f / mass;
    float total = 0.0f;
    Vec3 com(0.0f);
    // Volumes serve as weights, as if the body had one density throughout. Volume 1 at x = 0 and
    // volume 3 at x = 4 put the centre at x = 3.
    for (const auto& p : parts) {
        total += p.volume;
        com += p.center * p.volume;
    }
    // With no part to weigh, the body turns about its transform's position with the inertia of a
    // 0.1 m cube: m / 12 * (0.01 + 0.01) = m * 0.01 / 6, inverted here.
    if (total <= 0.0f) {
        st.com = st.body->transform().position();
        st.invInertia = glm::mat3(6.0f * st.invMass / 0.01f);
        return;
    }
    com /= total;
    st.com = com;
    glm::mat3 inertia(0.0f);
    for (const auto& p : parts) {
        const float m = mass * p.volume / total;
        glm::mat3 local;
        if (p.sphere) {
            const float r = p.size.x * 0.5f;
            local = glm::mat3(0.4f * m * r * r);
        } else {
            // Turns the inertia from the part's own axes to world axes. A sphere skips this
            // because its inertia is the same about every axis.
            local = p.rotation * BoxInertia(m, p.size) * glm::transpose(p.rotation);
        }
        const Vec3 d = p.center - com;
        // An offset of (2, 0, 0) adds 4m about y and z and nothing about x.
        local += m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        inertia += local;
    }
    st.invInertia = glm::inverse(inertia);
}

void AddContact(BodyState& st, const Vec3& point, const Vec3& normal, float depth) {
    if (depth < -kSpeculative) return;
    Contact c;
    c.point = point;
    c.normal = normal;
    c.depth = depth;
    // The helper must not run parallel to the normal, or the cross product vanishes and
    // normalising it yields NaN. A floor normal (0, 1, 0) therefore takes the x axis and gets the
    // tangents (0, 0, -1) and (-1, 0, 0).
    const Vec3 helper = std::fabs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    c.tangent[0] = glm::normalize(glm::cross(normal, helper));
    c.tangent[1] = glm::cross(normal, c.tangent[0]);
    st.contacts.push_back(c);
}

// A body point against one static collider.
void PointContact(BodyState& st, const Vec3& p, const Collider& s) {
    if (auto* b = dynamic_cast<const BoxCollider*>(&s)) {
        const OrientedBox ob = b->worldBox();
        const Vec3 q = ToBoxFrame(ob, p);
        const Vec3 gap = ob.halfExtents - glm::abs(q);  // > 0 inside on that axis
        if (gap.x < -kSpeculative || gap.y < -kSpeculative || gap.z < -kSpeculative) return;
        // The smallest gap is the shortest way out: gaps of (0.3, 0.01, 0.2) choose y, with depth
        // 0.01.
        int axis = 0;
        if (gap.y < gap[axis]) axis = 1;
        if (gap.z < gap[axis]) axis = 2;
        // Near but outside on some axis: that axis separates.
        for (int i = 0; i < 3; ++i)
            if (gap[i] < 0.0f) axis = i;
        Vec3 n(0.0f);
        n[axis] = q[axis] >= 0.0f ? 1.0f : -1.0f;
        AddContact(st, p, ob.rotation * n, gap[axis]);
    } else if (auto* sp = dynamic_cast<const SphereCollider*>(&s)) {
        const Vec3 c = sp->worldCenter();
        const Vec3 d = p - c;
        const float len = glm::length(d);
        // A point at the very centre has no direction to be pushed in, and dividing by its length
        // would give NaN.
        if (len < 1e-9f) return;
        AddContact(st, p, d / len, sp->worldRadius() - len);
    } else if (auto* m = dynamic_cast<const MeshCollider*>(&s)) {
        const auto shape = m->shape();
        if (!shape || shape->faces.empty()) return;
        const Mat4& mat = m->transform().localToWorld();
        const Mat4 inv = glm::inverse(mat);
        const Vec3 local(inv * Vec4(p, 1.0f));
        // The inverse transpose keeps normals perpendicular to their faces when the scale differs
        // between axes.
        const glm::mat3 normalToWorld = glm::transpose(glm::mat3(inv));
        if (m->convex) {
            // Inside a convex shape every plane distance is negative, and the largest belongs to
            // the nearest face: of -0.5, -0.02 and -0.3 it picks -0.02. Outside, the largest is
            // positive, and AddContact drops the point once it is beyond the margin.
            float best = -std::numeric_limits<float>::max();
            const Plane* face = nullptr;
            for (const Plane& f : shape->faces) {
                const float d = f.GetDistanceToPoint(local);
                if (d > best) {
                    best = d;
                    face = &f;
                }
            }
            if (!face) return;
            Vec3 n = normalToWorld * face->normal;
            const float len = glm::length(n);
            if (len <= 0.0f) return;
            n /= len;
            // At scale 2 the transformed unit normal has length 0.5, so a local distance of -0.1
            // becomes -0.2 and the depth 0.2.
            AddContact(st, p, n, -best / len);  // plane distance scaled to world
        } else {
            int tri = -1;
            Vec3 fn(0.0f);
            const Vec3 q = shape->bvh.ClosestPoint(local, &tri, &fn);
            if (tri < 0) return;
            Vec3 n = normalToWorld * fn;
            const float len = glm::length(n);
            if (len <= 0.0f) return;
            n /= len;
            const Vec3 qw(mat * Vec4(q, 1.0f));
            const float signedDist = glm::dot(p - qw, n);
            // A concave mesh is treated as a surface without an interior, so a point more than 0.1
            // m behind the nearest triangle is ignored and not dragged back through it.
            if (signedDist > kSpeculative || signedDist < -0.1f) return;  // a thin shell
            AddContact(st, p, n, -signedDist);
        }
    }
}

// The body's test points: box corners, mesh vertices (spheres are handled apart).
void BodyPoints(const Collider& c, std::vector<Vec3>& out) {
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
        const OrientedBox ob = b->worldBox();
        const glm::mat3 r = glm::mat3_cast(ob.rotation);
        // Bits 0, 1 and 2 of i choose the sign on x, y and z; i = 5 is the corner (+, -, +).
        for (int i = 0; i < 8; ++i)
            out.push_back(ob.center + r * (ob.halfExtents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1,
                                                                 i & 4 ? 1 : -1)));
    } else if (auto* m = dynamic_cast<const MeshCollider*>(&c)) {
        const auto shape = m->shape();
        if (!shape) return;
        const Mat4& mat = m->transform().localToWorld();
        for (const Vec3& v : shape->vertices) out.push_back(Vec3(mat * Vec4(v, 1.0f)));
    }
}

// Corners of a static box that poke into a convex body push it out along the body's face.
void StaticCornerContacts(BodyState& st, const Collider& bodyShape, const BoxCollider& box) {
    // Testing the body's own points misses a wide face resting on a small box, since the box's
    // corners then lie between those points.
    const OrientedBox sb = box.worldBox();
    const glm::mat3 r = glm::mat3_cast(sb.rotation);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = sb.center + r * (sb.halfExtents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1,
                                                                   i & 4 ? 1 : -1));
        // A cheap rejection before the exact test in the body's frame.
        if (!st.bounds.Contains(corner)) continue;
        if (auto* bb = dynamic_cast<const BoxCollider*>(&bodyShape)) {
            const OrientedBox ob = bb->worldBox();
            const Vec3 q = ToBoxFrame(ob, corner);
            const Vec3 gap = ob.halfExtents - glm::abs(q);
            if (gap.x < 0 || gap.y < 0 || gap.z < 0) continue;
            int axis = 0;
            if (gap.y < gap[axis]) axis = 1;
            if (gap.z < gap[axis]) axis = 2;
            Vec3 n(0.0f);
            // A corner nearest the body's +x face leaves through that face when the body moves
            // towards -x, hence the reversed sign.
            n[axis] = q[axis] >= 0.0f ? -1.0f : 1.0f;  // against the body's face normal
            AddContact(st, corner, ob.rotation * n, gap[axis]);
        } else if (auto* mc = dynamic_cast<const MeshCollider*>(&bodyShape)) {
            if (!mc->convex) continue;
            const auto shape = mc->shape();
            if (!shape || shape->faces.empty()) continue;
            const Mat4& mat = mc->transform().localToWorld();
            const Mat4 inv = glm::inverse(mat);
            const Vec3 local(inv * Vec4(corner, 1.0f));
            float best = -std::numeric_limits<float>::max();
            const Plane* face = nullptr;
            for (const Plane& f : shape->faces) {
                const float d = f.GetDistanceToPoint(local);
                if (d > best) {
                    best = d;
                    face = &f;
                }
            }
            // A positive distance to even one plane puts the corner outside the convex body.
            if (!face || best > 0.0f) continue;
            Vec3 n = glm::transpose(glm::mat3(inv)) * face->normal;
            const float len = glm::length(n);
            if (len <= 0.0f) continue;
            // The face normal points out of the body, while a contact normal has to point towards
            // it.
            AddContact(st, corner, -n / len, -best / len);
        }
    }
}

}  // namespace

void BodySolver::Step(const std::vector<Rigidbody*>& bodies,
                      const std::vector<Collider*>& bodyColliders,
                      const std::vector<Collider*>& statics, const glm::vec3& gravity, float dt) {
    // The position correction divides by dt, so a zero step cannot go through. Forces gathered so
    // far stay on the bodies until a step that runs.
    if (dt <= 0.0f) return;
    std::vector<BodyState> states;
    states.reserve(bodies.size());
    for (Rigidbody* b : bodies) {
        BodyState st{b, 0.0f, glm::mat3(0.0f), Vec3(0.0f)};
        for (Collider* c : bodyColliders)
            if (c->attachedRigidbody() == b) {
                st.shapes.push_back(c);
                st.bounds.Encapsulate(c->worldBounds());
            }
        // Needs the complete shape list, so it follows the loop over the colliders.
        MassProperties(st);
        states.push_back(std::move(st));
    }
    std::vector<Vec3> points;
    for (BodyState& st : states) {
        Rigidbody& b = *st.body;
        // Forces.
        Vec3 accel = b.force_ * st.invMass;
        // Gravity is already an acceleration, so mass does not enter.
        if (b.useGravity) accel += gravity;
        b.velocity += accel * dt;
        // Torque acts over dt while an angular impulse counts in full. Angular acceleration
        // bypasses the inertia and turns heavy and light bodies alike.
        b.angularVelocity += st.invInertia * (b.torque_ * dt + b.angularImpulse_) +
                             b.angularAcceleration_ * dt;
        // With drag of zero or more, this factor stays above 0 and at most 1. Drag 100 at dt 0.02
        // gives 1/3, where 1 - drag * dt would give -1 and reverse the motion.
        b.velocity *= 1.0f / (1.0f + b.drag * dt);
        b.angularVelocity *= 1.0f / (1.0f + b.angularDrag * dt);
        // The accumulators are spent here; leaving them set would apply the same push again next
        // step.
        b.force_ = Vec3(0.0f);
        b.torque_ = Vec3(0.0f);
        b.angularImpulse_ = Vec3(0.0f);
        b.angularAcceleration_ = Vec3(0.0f);

        // Contacts at the current pose.
        Bounds reach = st.bounds;
        reach.Expand(2.0f * kSpeculative);
        for (const Collider* s : statics) {
            Bounds near = s->worldBounds();
            if (!near.Intersects(reach)) continue;
            near.Expand(2.0f * kSpeculative);
            for (const Collider* shape : st.shapes) {
                if (auto* sp = dynamic_cast<const SphereCollider*>(shape)) {
                    const Vec3 c = sp->worldCenter();
                    const float r = sp->worldRadius();
                    const Vec3 q = s->ClosestPoint(c);
                    const Vec3 d = c - q;
                    const float len = glm::length(d);
                    if (len > 1e-6f) {
                        // The contact sits on the sphere's surface at the side facing the
                        // collider. With radius 0.5 and a centre 0.49 away, the depth is 0.01.
                        AddContact(st, c - d / len * r, d / len, r - len);
                    } else {
                        // With the centre on or inside the collider there is no direction to
                        // normalise, so the sphere is pushed straight up by its whole radius.
                        AddContact(st, c - Vec3(0, r, 0), Vec3(0, 1, 0), r);  // centre inside
                    }
                    continue;
                }
                points.clear();
                BodyPoints(*shape, points);
                for (const Vec3& p : points)
                    if (near.Contains(p)) PointContact(st, p, *s);
                if (auto* sb = dynamic_cast<const BoxCollider*>(s)) StaticCornerContacts(st, *shape, *sb);
            }
        }

        // Velocity impulses (restitution only above a small approach speed).
        const float mu = std::max(b.friction, 0.0f);
        // Solving one contact disturbs the others, so repeated passes bring them towards
        // agreement.
        for (int it = 0; it < kIterations; ++it) {
            for (Contact& c : st.contacts) {
                const Vec3 r = c.point - st.com;
                const Vec3 v = b.velocity + glm::cross(b.angularVelocity, r);
                const float vn = glm::dot(v, c.normal);
                const Vec3 rn = glm::cross(r, c.normal);
                // The speed along the normal gained per unit of impulse, spin included. For a 2 kg
                // body pushed straight through its centre it is 0.5.
                const float kn = st.invMass + glm::dot(rn, st.invInertia * rn);
                if (kn <= 0.0f) continue;
                float target = 0.0f;
                if (c.depth < 0.0f) target = -c.depth / dt;  // speculative: may close the gap
                if (it == 0 && vn < -1.0f) target = std::max(target, -b.bounciness * vn);
                float lambda = (target - vn) / kn;
                const float old = c.normalImpulse;
                // Clamping the total lets a later pass take back an earlier push while the contact
                // still cannot pull. A total of 3 with lambda -5 ends at 0, so only -3 is applied.
                c.normalImpulse = std::max(old + lambda, 0.0f);
                lambda = c.normalImpulse - old;
                b.velocity += c.normal * (lambda * st.invMass);
                b.angularVelocity += st.invInertia * (rn * lambda);
                for (int k = 0; k < 2; ++k) {
                    // Read again because the normal impulse, and then the first tangent, have
                    // changed the velocity.
                    const Vec3 vt = b.velocity + glm::cross(b.angularVelocity, r);
                    const Vec3 rt = glm::cross(r, c.tangent[k]);
                    const float kt = st.invMass + glm::dot(rt, st.invInertia * rt);
                    if (kt <= 0.0f) continue;
                    float lt = -glm::dot(vt, c.tangent[k]) / kt;
                    // Friction is bounded by the push so far: mu 0.5 and a normal impulse of 4
                    // allow between -2 and 2 along each tangent.
                    const float limit = mu * c.normalImpulse;
                    const float oldT = c.tangentImpulse[k];
                    c.tangentImpulse[k] = std::clamp(oldT + lt, -limit, limit);
                    lt = c.tangentImpulse[k] - oldT;
                    b.velocity += c.tangent[k] * (lt * st.invMass);
                    b.angularVelocity += st.invInertia * (rt * lt);
                }
            }
        }
        // Split position correction: pseudo velocities that move but are not kept.
        for (int it = 0; it < kIterations / 2; ++it) {
            for (Contact& c : st.contacts) {
                if (c.depth <= kSlop) continue;
                const Vec3 r = c.point - st.com;
                const Vec3 v = st.pseudoV + glm::cross(st.pseudoW, r);
                const Vec3 rn = glm::cross(r, c.normal);
                const float kn = st.invMass + glm::dot(rn, st.invInertia * rn);
                if (kn <= 0.0f) continue;
                // At depth 0.011 and dt 0.02 the target is 0.4 * 0.01 / 0.02 = 0.2 m/s, which
                // moves the body 4 mm this step.
                const float target = kCorrection * (c.depth - kSlop) / dt;
                float lambda = (target - glm::dot(v, c.normal)) / kn;
                const float old = c.pseudoImpulse;
                c.pseudoImpulse = std::max(old + lambda, 0.0f);
                lambda = c.pseudoImpulse - old;
                st.pseudoV += c.normal * (lambda * st.invMass);
                st.pseudoW += st.invInertia * (rn * lambda);
            }
        }

        // Integrate the pose about the centre of mass.
        Transform& tr = b.transform();
        const Vec3 pos = tr.position();
        const Quat rot = tr.rotation();
        const Vec3 w = b.angularVelocity + st.pseudoW;
        const Vec3 newCom = st.com + (b.velocity + st.pseudoV) * dt;
        Quat dq(1, 0, 0, 0);
        const float angle = glm::length(w) * dt;
        // Without rotation there is no axis to normalise, so dq stays the identity.
        if (angle > 1e-9f) dq = glm::angleAxis(angle, w / glm::length(w));
        const Quat newRot = glm::normalize(dq * rot);
        // The transform's origin swings around the centre of mass. Turning the object in place
        // would shift that centre whenever the two differ.
        const Vec3 newPos = newCom + dq * (pos - st.com);
        tr.SetPositionAndRotation(newPos, newRot);

        // Sleep once still on its supports for a while.
        if (!st.contacts.empty() && glm::length(b.velocity) < kSleepLinear &&
            glm::length(b.angularVelocity) < kSleepAngular) {
            // Requiring a contact keeps a body awake when it hangs almost still at the top of a
            // throw.
            b.sleepTimer_ += dt;
            if (b.sleepTimer_ >= kSleepTime) b.Sleep();
        } else {
            // One step that is too fast or without contacts restarts the count.
            b.sleepTimer_ = 0.0f;
        }
    }
}

}  // namespace plat
