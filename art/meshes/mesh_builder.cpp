// The mesh kit: builder plus rounded primitives.
#include "art/meshes/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Gathers vertices and per-sub-mesh triangle indices into one mesh and hands it over in a single
// move. The cylinder, cone, torus and ball compute a (radius, height) profile and let MakeLathe
// sweep it, while the box and the tube fill a builder themselves. Vertices go in first and
// triangles refer to them by the returned index. Shading is smooth or sharp depending on the
// normals given to the vertices where faces meet, not on a flag.
constexpr float kTau = 6.28318530717958647692f;

Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = plat::TriangleCross(a, b, c);
    const float len = glm::length(n);
    // A triangle without area has no direction, so +Y stands in for a division by zero.
    return len > 1e-20f ? n / len : Vec3(0, 1, 0);
}
}  // namespace

MeshBuilder::MeshBuilder(std::string name, int subMeshCount) {
    mesh_.name = std::move(name);
    mesh_.subMeshes.resize(static_cast<std::size_t>(std::max(1, subMeshCount)));
}

// A negative index becomes 0 and the list grows to fit, which keeps subMesh_ a valid index;
// Triangle relies on this and checks nothing itself.
void MeshBuilder::SetSubMesh(int subMesh) {
    subMesh_ = std::max(0, subMesh);
    if (mesh_.subMeshes.size() <= static_cast<std::size_t>(subMesh_))
        mesh_.subMeshes.resize(static_cast<std::size_t>(subMesh_) + 1);
}

// The three arrays grow together, so one index addresses position, normal and uv alike.
std::uint32_t MeshBuilder::Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& list = mesh_.subMeshes[static_cast<std::size_t>(subMesh_)];
    list.insert(list.end(), {a, b, c});
}

void MeshBuilder::FlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& ua,
                               const Vec2& ub, const Vec2& uc) {
    const Vec3 n = FaceNormal(a, b, c);
    const std::uint32_t i = Vertex(a, n, ua);
    const std::uint32_t j = Vertex(b, n, ub);
    const std::uint32_t k = Vertex(c, n, uc);
    Triangle(i, j, k);
}

void MeshBuilder::FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                           const Vec2& ua, const Vec2& ub, const Vec2& uc, const Vec2& ud) {
    // Both halves count equally whatever their areas, so a bent quad is shaded with the mean of
    // its two directions.
    const Vec3 n = FaceNormal(a, b, c) + FaceNormal(a, c, d);
    const Vec3 nn = glm::length(n) > 1e-20f ? glm::normalize(n) : Vec3(0, 1, 0);
    const std::uint32_t i = Vertex(a, nn, ua);
    const std::uint32_t j = Vertex(b, nn, ub);
    const std::uint32_t k = Vertex(c, nn, uc);
    const std::uint32_t l = Vertex(d, nn, ud);
    Triangle(i, j, k);
    Triangle(i, k, l);
}

void MeshBuilder::Append(const Mesh& mesh, const Mat4& transform, int firstSubMesh) {
    const glm::mat3 linear(transform);
    // Under uneven scaling a normal moved like a position would no longer be perpendicular. With
    // scale (2, 1, 1) the direction (1, 1, 0) has to become (0.5, 1, 0), which the inverse
    // transpose gives. The transform must be invertible for this.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A negative determinant means the transform mirrors and so reverses the winding; swapping two
    // indices below turns the triangles outward again.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    // Taken before any vertex is added: with 8 vertices already present, the appended mesh's index
    // 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = Vec3(transform * glm::vec4(mesh.positions[i], 1.0f));
        Vec3 n = mesh.HasNormals() ? normalMatrix * mesh.normals[i] : Vec3(0, 1, 0);
        if (glm::length(n) > 1e-20f) n = glm::normalize(n);
        Vertex(p, n, mesh.HasUv() ? mesh.uv[i] : Vec2(0.0f));
    }
    // The loop below changes the current sub-mesh, so the caller's choice is remembered and
    // restored.
    const int keep = subMesh_;
    for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        SetSubMesh(firstSubMesh + static_cast<int>(s));
        const auto& list = mesh.subMeshes[s];
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            if (mirrored)
                Triangle(base + list[t], base + list[t + 2], base + list[t + 1]);
            else
                Triangle(base + list[t], base + list[t + 1], base + list[t + 2]);
        }
    }
    SetSubMesh(keep);
}

void MeshBuilder::Append(const Mesh& mesh, const Mat4& transform) {
    const int keep = subMesh_;
    // Joins the index lists in a copy. With a single list, the other overload's firstSubMesh + s
    // can only be the current sub-mesh.
    Mesh flat = mesh;
    std::vector<std::uint32_t> all;
    for (const auto& list : flat.subMeshes) all.insert(all.end(), list.begin(), list.end());
    flat.subMeshes = {all};
    Append(flat, transform, keep);
}

Mesh MeshBuilder::Build() {
    Mesh out = std::move(mesh_);
    out.RecalculateBounds();
    // A moved-from mesh has no guaranteed contents, so a fresh one replaces it. It keeps the name
    // but has one sub-mesh, whatever count the constructor was given, and subMesh_ must return to
    // 0 to match.
    mesh_ = Mesh();
    mesh_.name = out.name;
    mesh_.subMeshes.resize(1);
    subMesh_ = 0;
    return out;
}

// ---- Rounded box ---------------------------------------------------------------------------

namespace {
// Grid coordinates along one axis of a face: flat middle, rounded ends spaced by equal angles.
std::vector<float> BevelCoords(float half, float radius, int steps) {
    std::vector<float> c;
    if (radius <= 0.0f || steps <= 0) return {-half, half};
    for (int k = 0; k <= steps; ++k) {
        // Angles run from 45 degrees at the face's border to 0 where the flat part starts, and the
        // tangent turns each into an offset along the face. For half 0.5, radius 0.1 and 2 steps
        // the coordinates are -0.5, -0.441, -0.4, 0.4, 0.441 and 0.5.
        const float angle = (kTau / 8.0f) * (1.0f - static_cast<float>(k) / steps);
        c.push_back(-half + radius - radius * std::tan(angle));
    }
    for (int k = steps; k >= 0; --k) {
        const float angle = (kTau / 8.0f) * (1.0f - static_cast<float>(k) / steps);
        c.push_back(half - radius + radius * std::tan(angle));
    }
    return c;
}
}  // namespace

Mesh MakeRoundedBox(const Vec3& size, float radius, int bevelSteps) {
    const Vec3 h = size * 0.5f;
    // Staying just under half the smallest side leaves the inner box some thickness, so the flat
    // middle does not collapse.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    if (radius <= 0.0f) bevelSteps = 0;
    MeshBuilder b("RoundedBox");
    struct Face {
        Vec3 n, t1, t2;  // cross(t1, t2) == n
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    const Vec3 inner = h - Vec3(radius);
    for (const Face& f : faces) {
        const float h1 = glm::dot(glm::abs(f.t1), h), h2 = glm::dot(glm::abs(f.t2), h);
        const float hn = glm::dot(glm::abs(f.n), h);
        const std::vector<float> c1 = BevelCoords(h1, radius, bevelSteps);
        const std::vector<float> c2 = BevelCoords(h2, radius, bevelSteps);
        std::vector<std::uint32_t> idx(c1.size() * c2.size());
        for (std::size_t i = 0; i < c1.size(); ++i) {
            for (std::size_t j = 0; j < c2.size(); ++j) {
                const Vec3 v = f.n * hn + f.t1 * c1[i] + f.t2 * c2[j];
                // The nearest point of the inner box. A grid point over the flat middle differs
                // from it along n alone, one in an edge strip along two axes, one in a corner
                // along three; pushing out by radius along that difference rounds all of them with
                // one formula.
                const Vec3 in = glm::clamp(v, -inner, inner);
                Vec3 d = v - in;
                Vec3 n = glm::length(d) > 1e-9f ? glm::normalize(d) : f.n;
                const Vec3 p = radius > 0.0f ? in + n * radius : v;
                if (radius <= 0.0f) n = f.n;
                const Vec2 uv(glm::dot(p, f.t1) + h1, glm::dot(p, f.t2) + h2);
                // Faces do not share vertices, but on a rounded box both sides of a common border
                // compute the same position and normal, so the shading shows no seam.
                idx[i * c2.size() + j] = b.Vertex(p, n, uv);
            }
        }
        for (std::size_t i = 0; i + 1 < c1.size(); ++i) {
            for (std::size_t j = 0; j + 1 < c2.size(); ++j) {
                const std::uint32_t p00 = idx[i * c2.size() + j], p10 = idx[(i + 1) * c2.size() + j];
                const std::uint32_t p11 = idx[(i + 1) * c2.size() + j + 1];
                const std::uint32_t p01 = idx[i * c2.size() + j + 1];
                b.Triangle(p00, p10, p11);
                b.Triangle(p00, p11, p01);
            }
        }
    }
    return b.Build();
}

// ---- Lathe ---------------------------------------------------------------------------------

Mesh MakeLathe(const std::vector<Vec2>& profile, int segments, bool closedLoop) {
    MeshBuilder b("Lathe");
    const std::size_t n = profile.size();
    if (n < 2 || segments < 3) return b.Build();
    auto same = [&](std::size_t i, std::size_t j) {
        return glm::length(profile[i] - profile[j]) < 1e-7f;
    };
    auto edgeNormal = [&](std::size_t i, std::size_t j) {
        const Vec2 d = profile[j] - profile[i];
        // Turns the edge a quarter turn clockwise in (r, y). An edge going up, (0, 1), gives (1,
        // 0), away from the axis; a bottom edge going outward, (1, 0), gives (0, -1). A profile
        // listed backwards would point inward.
        const Vec2 nn(d.y, -d.x);
        return glm::length(nn) > 1e-12f ? glm::normalize(nn) : Vec2(1, 0);
    };
    std::vector<Vec2> normals(n);
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = closedLoop || i > 0;
        const bool hasNext = closedLoop || i + 1 < n;
        const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
        Vec2 sum(0.0f);
        // Edges between repeated points are skipped, so at a crease the first copy sees just the
        // edge before it and the second just the edge after it. That gives the two sides separate
        // normals.
        if (hasPrev && !same(prev, i)) sum += edgeNormal(prev, i);
        if (hasNext && !same(i, next)) sum += edgeNormal(i, next);
        normals[i] = glm::length(sum) > 1e-12f ? glm::normalize(sum) : Vec2(1, 0);
        if (i > 0) along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    }
    // The floor avoids a division by zero when the points coincide.
    const float total = std::max(along[n - 1] + (closedLoop ? glm::length(profile[0] - profile[n - 1]) : 0.0f), 1e-6f);
    // Rings, with the seam column repeated for the texture.
    std::vector<std::uint32_t> ring(n * static_cast<std::size_t>(segments + 1));
    for (std::size_t i = 0; i < n; ++i) {
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), si = std::sin(a);
            const Vec3 p(profile[i].x * c, profile[i].y, profile[i].x * si);
            const Vec3 nn(normals[i].x * c, normals[i].y, normals[i].x * si);
            ring[i * static_cast<std::size_t>(segments + 1) + static_cast<std::size_t>(s)] =
                b.Vertex(p, nn, Vec2(static_cast<float>(s) / segments, along[i] / total));
        }
    }
    const std::size_t edges = closedLoop ? n : n - 1;
    for (std::size_t e = 0; e < edges; ++e) {
        const std::size_t lo = e, hi = (e + 1) % n;
        if (same(lo, hi)) continue;
        // A ring at radius 0 has collapsed to a point, so a triangle with two corners on it has no
        // area. Each flag drops that triangle and leaves a fan around the pole.
        const bool loPole = profile[lo].x <= 1e-7f, hiPole = profile[hi].x <= 1e-7f;
        for (int s = 0; s < segments; ++s) {
            const std::size_t w = static_cast<std::size_t>(segments + 1);
            const std::uint32_t l0 = ring[lo * w + s], l1 = ring[lo * w + s + 1];
            const std::uint32_t u0 = ring[hi * w + s], u1 = ring[hi * w + s + 1];
            if (!hiPole) b.Triangle(u0, u1, l0);
            if (!loPole) b.Triangle(u1, l1, l0);
        }
    }
    return b.Build();
}

Mesh MakeRoundedCylinder(float radius, float height, float bevel, int segments) {
    const float h = height * 0.5f;
    bevel = std::clamp(bevel, 0.0f, std::min(radius, h) * 0.99f);
    std::vector<Vec2> p;
    p.push_back({0, -h});
    if (bevel <= 0.0f) {
        // Each rim point is listed twice, which MakeLathe treats as a crease, keeping the rims
        // sharp.
        p.insert(p.end(), {{radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}});
    } else {
        const int steps = 3;
        for (int k = 0; k <= steps; ++k) {
            // A quarter circle from straight down to straight out. With radius 1, height 2 and
            // bevel 0.1 it runs from (0.9, -1) to (1, -0.9); the second loop continues from (1,
            // 0.9).
            const float a = -kTau / 4.0f + (kTau / 4.0f) * k / steps;
            p.push_back({radius - bevel + bevel * std::cos(a), -h + bevel + bevel * std::sin(a)});
        }
        for (int k = 0; k <= steps; ++k) {
            const float a = (kTau / 4.0f) * k / steps;
            p.push_back({radius - bevel + bevel * std::cos(a), h - bevel + bevel * std::sin(a)});
        }
        p.push_back({0, h});
    }
    Mesh m = MakeLathe(p, segments);
    m.name = "RoundedCylinder";
    return m;
}

Mesh MakeCone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // The base rim is doubled for a sharp edge. The apex has a single edge, so its normals follow
    // the slope: for radius 1 and height 1 they lean 45 degrees up.
    Mesh m = MakeLathe({{0, -h}, {radius, -h}, {radius, -h}, {0, h}}, segments);
    m.name = "Cone";
    return m;
}

Mesh MakeRing(float major, float minor, int ringSegments, int tubeSegments) {
    std::vector<Vec2> p;
    for (int k = 0; k < tubeSegments; ++k) {
        // Stops one step short of the full turn, since closedLoop joins the last point to the
        // first. The minor radius has to stay below the major one, or points reach the axis and
        // MakeLathe takes them for poles.
        const float a = kTau * k / tubeSegments;
        p.push_back({major + minor * std::cos(a), minor * std::sin(a)});
    }
    Mesh m = MakeLathe(p, ringSegments, true);
    m.name = "Ring";
    return m;
}

Mesh MakeBall(float radius, int slices, int stacks) {
    std::vector<Vec2> p;
    for (int k = 0; k <= stacks; ++k) {
        const float a = -kTau / 4.0f + (kTau / 2.0f) * k / stacks;
        // The ends are set to exactly 0 because the cosine of a rounded quarter turn is not, and a
        // pole's ring should be a single point.
        p.push_back({k == 0 || k == stacks ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    Mesh m = MakeLathe(p, slices);
    m.name = "Ball";
    return m;
}

Mesh MakeTube(const std::vector<Vec3>& path, float radius, int sides, bool closed) {
    MeshBuilder b("Tube");
    const std::size_t n = path.size();
    if (n < 2 || sides < 3) return b.Build();
    // Uses the neighbours on both sides, so a ring at a bend is tilted between the two segments.
    // At an open end the point itself replaces the missing neighbour. The two points used must
    // differ, as a zero vector cannot be normalised.
    auto tangent = [&](std::size_t i) {
        Vec3 t;
        if (closed) {
            t = path[(i + 1) % n] - path[(i + n - 1) % n];
        } else {
            t = path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0];
        }
        return glm::normalize(t);
    };
    // Parallel transport of a normal along the path.
    std::vector<Vec3> normals(n);
    Vec3 t0 = tangent(0);
    // The cross product vanishes if ref is parallel to the tangent, so a steep start takes X
    // instead of Y.
    Vec3 ref = std::fabs(t0.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    normals[0] = glm::normalize(glm::cross(ref, t0));
    for (std::size_t i = 1; i < n; ++i) {
        const Vec3 t = tangent(i);
        // Removes the part along the new tangent from the previous normal, so the frame follows
        // the bends without spinning about the path. If almost nothing is left, the previous
        // normal is kept.
        Vec3 nn = normals[i - 1] - t * glm::dot(normals[i - 1], t);
        normals[i] = glm::length(nn) > 1e-6f ? glm::normalize(nn) : normals[i - 1];
    }
    const std::size_t w = static_cast<std::size_t>(sides + 1);
    std::vector<std::uint32_t> ring(n * w);
    float along = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) along += glm::length(path[i] - path[i - 1]);
        const Vec3 t = tangent(i), nn = normals[i], bb = glm::cross(nn, t);
        for (int s = 0; s <= sides; ++s) {
            const float a = kTau * s / sides;
            const Vec3 dir = nn * std::cos(a) + bb * std::sin(a);
            ring[i * w + s] = b.Vertex(path[i] + dir * radius, dir, Vec2(float(s) / sides, along));
        }
    }
    const std::size_t segs = closed ? n : n - 1;
    for (std::size_t e = 0; e < segs; ++e) {
        const std::size_t lo = e, hi = (e + 1) % n;
        // A closed tube's transported frame may have turned: join the last ring to the first
        // at the nearest rotation.
        int shift = 0;
        if (closed && hi == 0) {
            const Vec3 t = tangent(0);
            const Vec3 nn = normals[n - 1], bb = glm::cross(nn, t);
            // The angle by which the first ring's frame is turned against the last one, rounded to
            // whole sides below. With 12 sides and 60 degrees, shift is 2 and corner 5 of the last
            // ring joins corner 3 of the first; at most half a side of twist remains.
            const float a = std::atan2(glm::dot(normals[0], bb), glm::dot(normals[0], nn));
            shift = static_cast<int>(std::lround(a / kTau * sides));
        }
        for (int s = 0; s < sides; ++s) {
            // The second modulo handles negative indices, which s - shift can produce: -2 with 12
            // sides becomes 10.
            const auto wrap = [&](int k) { return static_cast<std::size_t>(((k % sides) + sides) % sides); };
            const std::uint32_t l0 = ring[lo * w + wrap(s)], l1 = ring[lo * w + wrap(s + 1)];
            const std::uint32_t u0 = ring[hi * w + wrap(s - shift)], u1 = ring[hi * w + wrap(s + 1 - shift)];
            b.Triangle(u0, u1, l0);
            b.Triangle(u1, l1, l0);
        }
    }
    if (!closed) {
        // Flat end caps with their own vertices (sharp rim).
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end == 0 ? 0 : n - 1;
            // Caps face against the path at its start and along it at its end. Both rims run the
            // same way round, so one cap needs the reversed index order.
            const Vec3 t = end == 0 ? -tangent(0) : tangent(n - 1);
            const Vec3 nn = normals[i], bb = glm::cross(nn, tangent(i));
            const std::uint32_t centre = b.Vertex(path[i], t, Vec2(0.5f));
            std::vector<std::uint32_t> rim(static_cast<std::size_t>(sides));
            for (int s = 0; s < sides; ++s) {
                const float a = kTau * s / sides;
                const Vec3 dir = nn * std::cos(a) + bb * std::sin(a);
                rim[static_cast<std::size_t>(s)] =
                    b.Vertex(path[i] + dir * radius, t, Vec2(0.5f) + 0.5f * Vec2(std::cos(a), std::sin(a)));
            }
            for (int s = 0; s < sides; ++s) {
                const std::uint32_t r0 = rim[static_cast<std::size_t>(s)];
                const std::uint32_t r1 = rim[static_cast<std::size_t>((s + 1) % sides)];
                if (end == 0)
                    b.Triangle(r0, r1, centre);
                else
                    b.Triangle(centre, r1, r0);
            }
        }
    }
    return b.Build();
}

Mat4 Place(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    return plat::Compose(position, plat::Euler(eulerDegrees), scale);
}

}  // namespace art
