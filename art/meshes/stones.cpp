// Rough stones (a box cut by seeded planes around an ellipsoid) and the ideal shapes inside.
#include "art/meshes/stones.h"

#include <cmath>

#include "art/meshes/mesh_builder.h"
#include "art/meshes/seeded_random.h"
#include "platform/mesh/mesh_builders.h"

namespace art {

namespace {
using glm::dvec3;
// Makes a rough convex stone from a seed and finds the ideal shape within it. Six guide planes,
// placed relative to the finished stone, clip a copy into the ideal, and both solids are then
// moved so that the ideal's centroid is the origin. CutAlongGuides and MakeGuideMesh start from
// that StoneSet. One guide order (top, bottom, right, left, front, back) links normals, fractions,
// face ids and pairs.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Shape of one kind's stone and where its guides sit. Fractions place each guide between the
// stone's centroid (0) and its farthest point along the guide's normal (1).
struct Recipe {
    // Proportions are what count here, since MakeStoneSet rescales the stone to the requested
    // width.
    dvec3 radii;                       // the rough stone's ellipsoid, x = 1
    double top, bottom, right, left, front, back;  // guide fractions
    double tiltTop, tiltBottom;        // about Z: the normal leans toward +X
    double yawRight, yawLeft;          // about Y: the normal leans toward +Z
    double tiltFront, tiltBack;        // about X: the normal leans toward +Y (tapers upward)
};

// Rows are filled by position, so their values must follow the field order of Recipe: radii, six
// fractions, then six angles in degrees.
Recipe RecipeOf(GemKind kind) {
    switch (kind) {
        case GemKind::RoundBrilliant:
            return {{1.0, 0.86, 0.96}, 0.56, 0.6, 0.64, 0.64, 0.62, 0.62, 0, 0, 0, 0, 14, 14};
        case GemKind::Princess:
            return {{1.0, 0.92, 1.0}, 0.6, 0.6, 0.62, 0.62, 0.62, 0.62, 0, 0, 0, 0, 4, 4};
        case GemKind::Emerald:
            return {{1.0, 0.7, 0.78}, 0.56, 0.56, 0.7, 0.7, 0.6, 0.6, 0, 0, 0, 0, 10, 10};
        case GemKind::Oval:
            return {{1.0, 0.74, 0.8}, 0.58, 0.6, 0.66, 0.66, 0.6, 0.6, 0, 0, 10, -10, 12, 12};
        case GemKind::Pear:
            return {{1.0, 0.76, 0.82}, 0.58, 0.6, 0.7, 0.6, 0.6, 0.6, 0, 0, 24, 0, 10, 10};
        case GemKind::Heart:
            return {{1.0, 0.8, 0.96}, 0.56, 0.6, 0.66, 0.62, 0.62, 0.62, 8, -8, 16, -16, 16, 16};
        case GemKind::Marquise:
            return {{1.0, 0.64, 0.66}, 0.56, 0.6, 0.72, 0.72, 0.58, 0.58, 0, 0, 14, -14, 10, 10};
        case GemKind::Cushion:
            return {{1.0, 0.86, 0.98}, 0.58, 0.6, 0.6, 0.6, 0.6, 0.6, 6, -6, 6, -6, 8, 8};
        case GemKind::Trillion:
            return {{1.0, 0.74, 0.92}, 0.56, 0.6, 0.7, 0.6, 0.62, 0.62, 0, 0, 26, 0, 6, 6};
        case GemKind::Baguette:
            return {{1.0, 0.6, 0.6}, 0.56, 0.56, 0.72, 0.72, 0.56, 0.56, 0, 0, 0, 0, 4, 4};
    }
    return RecipeOf(GemKind::RoundBrilliant);
}

std::array<dvec3, 6> GuideNormals(const Recipe& r) {
    auto s = [](double deg) { return std::sin(deg * kDeg); };
    auto c = [](double deg) { return std::cos(deg * kDeg); };
    return {dvec3(s(r.tiltTop), c(r.tiltTop), 0),      dvec3(s(r.tiltBottom), -c(r.tiltBottom), 0),
            dvec3(c(r.yawRight), 0, s(r.yawRight)),    dvec3(-c(r.yawLeft), 0, s(r.yawLeft)),
            dvec3(0, s(r.tiltFront), c(r.tiltFront)),  dvec3(0, s(r.tiltBack), -c(r.tiltBack))};
}

// Support of the ellipsoid with these radii along unit n.
double EllipsoidSupport(const dvec3& radii, const dvec3& n) {
    // The largest dot product of n with a point of the ellipsoid: radii (1, 0.86, 0.96) and n =
    // (0, 1, 0) give 0.86.
    return glm::length(radii * n);
}

dvec3 RandomUnit(SeededRandom& rng) {
    for (;;) {
        const dvec3 v(rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1));
        const double l = glm::length(v);
        // Dropping points outside the unit ball keeps the cube's corners from being favoured;
        // dropping those near the centre avoids dividing by a tiny length. The number of draws
        // varies, so a change here shifts the later values of the stream.
        if (l > 0.05 && l <= 1.0) return v / l;
    }
}

ConvexSolid RoughStone(const Recipe& recipe, SeededRandom& rng) {
    dvec3 radii = recipe.radii;
    radii.y *= rng.Range(0.94, 1.06);
    radii.z *= rng.Range(0.94, 1.06);
    ConvexSolid stone = ConvexSolid::Box(-radii * 1.04, radii * 1.04);
    // Crystal faces: directions spread over the sphere (a turned, jittered Fibonacci set).
    const int faces = 30;
    const dvec3 spin = RandomUnit(rng);
    const double spinAngle = rng.Range(0, 6.283185307179586);
    const glm::dmat3 turn = glm::dmat3(glm::rotate(glm::dmat4(1.0), spinAngle, spin));
    for (int i = 0; i < faces; ++i) {
        const double y = 1.0 - 2.0 * (i + 0.5) / faces;
        const double r = std::sqrt(1.0 - y * y);
        const double phi = i * 2.399963229728653;
        dvec3 n = turn * dvec3(r * std::cos(phi), y, r * std::sin(phi));
        n = glm::normalize(n + RandomUnit(rng) * 0.22);
        // Below 1 the plane cuts into the ellipsoid, above 1 it stays just outside, so the faces
        // vary in size.
        const double d = EllipsoidSupport(radii, n) * rng.Range(0.9, 1.02);
        stone.Clip(n * d, n);
    }
    // A few chips knocked off the corners.
    for (int i = 0; i < 7; ++i) {
        const dvec3 n = RandomUnit(rng);
        stone.Clip(n * EllipsoidSupport(radii, n) * rng.Range(0.83, 0.92), n);
    }
    return stone;
}
}  // namespace

StoneSet MakeStoneSet(GemKind kind, std::uint64_t seed, float size) {
    const Recipe recipe = RecipeOf(kind);
    // The kind is mixed in so that one seed starts a different stream for each kind.
    SeededRandom rng(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(kind) + 1);
    StoneSet set;
    set.kind = kind;
    set.seed = seed;
    set.stoneSolid = RoughStone(recipe, rng);

    // Guides: between the stone's centroid and its far side along each normal.
    const dvec3 centre = set.stoneSolid.Centroid();
    const std::array<dvec3, 6> normals = GuideNormals(recipe);
    const double fractions[6] = {recipe.top,   recipe.bottom, recipe.right,
                                 recipe.left,  recipe.front,  recipe.back};
    set.idealSolid = set.stoneSolid;
    std::array<dvec3, 6> points;
    for (int i = 0; i < 6; ++i) {
        const dvec3 n = glm::normalize(normals[static_cast<std::size_t>(i)]);
        // Distance from the centroid to the farthest point along n. With a support of 0.9, a
        // centroid at 0.1 and a fraction of 0.6, reach is 0.8 and the guide sits 0.48 from the
        // centroid. It is measured on the uncut stone, so earlier guides do not affect later ones.
        const double reach = set.stoneSolid.Support(n) - glm::dot(n, centre);
        points[static_cast<std::size_t>(i)] = centre + n * (reach * fractions[i]);
        set.idealSolid.Clip(points[static_cast<std::size_t>(i)], n, i);
    }

    // Stone space: the ideal's centroid at the origin, the stone `size` wide along X.
    const dvec3 origin = set.idealSolid.Centroid();
    const double width = set.stoneSolid.Support({1, 0, 0}) + set.stoneSolid.Support({-1, 0, 0});
    const double scale = static_cast<double>(size) / width;
    // Applied right to left: the centroid moves to the origin first, then the scale acts about it.
    const glm::dmat4 toStone = glm::scale(glm::dmat4(1.0), dvec3(scale)) *
                               glm::translate(glm::dmat4(1.0), -origin);
    set.stoneSolid.Transform(toStone);
    set.idealSolid.Transform(toStone);
    for (int i = 0; i < 6; ++i) {
        const dvec3 n = glm::normalize(normals[static_cast<std::size_t>(i)]);
        set.guides[static_cast<std::size_t>(i)].normal = glm::vec3(n);
        // Read after the transform, by the id given to Clip. The normals need no such step, as
        // moving and uniform scaling leave directions alone.
        set.guides[static_cast<std::size_t>(i)].point = glm::vec3(set.idealSolid.FaceCentre(i));
    }
    set.stone = set.stoneSolid.ToMesh(std::string(GemKindName(kind)) + "_stone");
    set.ideal = set.idealSolid.ToMesh(std::string(GemKindName(kind)) + "_ideal");
    return set;
}

ConvexSolid CutAlongGuides(const StoneSet& set, float guideScale) {
    // A copy, so the set stays whole. The origin lies inside the ideal, so scaling the points
    // moves the planes outward or inward: at 1 they are the ideal's own, and at 1.1 a plane 0.03
    // away moves to 0.033.
    ConvexSolid cut = set.stoneSolid;
    for (std::size_t i = 0; i < set.guides.size(); ++i)
        cut.Clip(dvec3(set.guides[i].point) * static_cast<double>(guideScale), dvec3(set.guides[i].normal),
                 static_cast<int>(i));
    return cut;
}

// Each axis is perpendicular to both normals of its pair as GuideNormals builds them, so the two
// planes are seen edge-on.
plat::Vec3 GuideViewAxis(GuidePair pair) {
    switch (pair) {
        case GuidePair::Height: return {0, 0, 1};
        case GuidePair::Width: return {0, 1, 0};
        case GuidePair::Depth: return {1, 0, 0};
    }
    return {0, 1, 0};
}

std::array<int, 2> GuidePairPlanes(GuidePair pair) {
    // Relies on the guides being stored pair by pair: value 1 gives planes 2 and 3, right and
    // left.
    const int first = static_cast<int>(pair) * 2;
    return {first, first + 1};
}

GuideMesh MakeGuideMesh(const StoneSet& set, GuidePair pair, float width) {
    GuideMesh out;
    const plat::Vec3 axis = GuideViewAxis(pair);
    // The width pair is viewed along Y, where kUp would be parallel to the axis and could not fix
    // the roll.
    out.rotation = plat::LookRotation(axis, pair == GuidePair::Width ? plat::kForward : plat::kUp);
    const plat::Quat toGuide = glm::inverse(out.rotation);
    const plat::Vec3 ext = set.stone.bounds.size();
    const float length = glm::length(ext) * 1.15f;
    MeshBuilder b("guide");
    const plat::Mesh bar = plat::MakeBox(plat::Vec3(width, length, width));
    for (int i : GuidePairPlanes(pair)) {
        const CutPlane& g = set.guides[static_cast<std::size_t>(i)];
        plat::Vec3 n = toGuide * g.normal;
        n.z = 0.0f;  // edge-on: the normal lies across the view axis
        n = glm::normalize(n);
        const plat::Vec3 p = toGuide * g.point;
        // Keeps just the part of the point along n, which is the guide line's nearest point to the
        // origin, so the bar is centred there and not at the face centre.
        const plat::Vec3 foot = n * glm::dot(n, p);
        const plat::Vec3 d = glm::cross(plat::kForward, n);
        Mat4 m(1.0f);
        // The bar's X, Y and Z become across the guide, along it and the view direction. These
        // columns form a right-handed set, so Append does not reverse the triangles.
        m[0] = glm::vec4(n, 0);
        m[1] = glm::vec4(d, 0);
        m[2] = glm::vec4(plat::kForward, 0);
        m[3] = glm::vec4(foot.x, foot.y, 0.0f, 1);
        b.Append(bar, m);
    }
    out.mesh = b.Build();
    return out;
}

}  // namespace art
