// Stroke joining by in-between rays, and stamping into the textures of the hit sub-mesh.
#include "platform/mesh/painting/paint_brush.h"

#include <algorithm>
#include <cmath>

#include "platform/mesh/mesh_access.h"
#include "platform/mesh/painting/paintable.h"
#include "platform/mesh/painting/paintable_texture.h"

namespace plat {

namespace {

// The sub-mesh of a triangle counted over all sub-meshes (-1 when unknown).
int SubMeshOf(const GameObject& go, int triangle) {
    if (triangle < 0) return -1;
    const auto& access = GetMeshAccess();
    const auto mesh = access.getMesh ? access.getMesh(go) : nullptr;
    if (!mesh) return -1;
    std::size_t t = static_cast<std::size_t>(triangle);
    // Takes each sub-mesh's triangle count off until the rest falls inside one: with 10 and 6
    // triangles, triangle 12 becomes 2 and lies in sub-mesh 1.
    for (std::size_t s = 0; s < mesh->subMeshes.size(); ++s) {
        const std::size_t n = mesh->subMeshes[s].size() / 3;
        if (t < n) return static_cast<int>(s);
        t -= n;
    }
    return -1;
}

}  // namespace

// Takes the square root of the hit triangle's area in texels over its area in world units. Both
// cross products give twice the area, so the factor cancels: 10000 over 4 gives 50 texels per
// unit. World positions are used, so the object's scale counts.
float PaintBrush::TexelDensity(const RaycastHit& hit, int width, int height) const {
    Collider* c = hit.collider.get();
    if (!c || hit.triangleIndex < 0) return 0.0f;
    const auto& access = GetMeshAccess();
    const auto mesh = access.getMesh ? access.getMesh(c->gameObject()) : nullptr;
    if (!mesh || !mesh->HasUv()) return 0.0f;
    // Triangle `triangleIndex` counted over all sub-meshes.
    std::size_t index = static_cast<std::size_t>(hit.triangleIndex) * 3;
    const std::vector<std::uint32_t>* list = nullptr;
    for (const auto& sub : mesh->subMeshes) {
        if (index + 2 < sub.size()) {
            list = &sub;
            break;
        }
        // Only whole triangles are skipped, which keeps `index` a multiple of 3 and stops the
        // subtraction from going below zero.
        index -= sub.size() - sub.size() % 3;
    }
    if (!list) return 0.0f;
    struct {
        std::uint32_t a, b, c;
    } t{(*list)[index], (*list)[index + 1], (*list)[index + 2]};
    if (std::max({t.a, t.b, t.c}) >= mesh->positions.size()) return 0.0f;
    const Transform& tr = c->gameObject().transform();
    const Vec3 a = tr.TransformPoint(mesh->positions[t.a]), b = tr.TransformPoint(mesh->positions[t.b]),
               d = tr.TransformPoint(mesh->positions[t.c]);
    const float world = glm::length(glm::cross(b - a, d - a));
    const glm::vec2 ua = mesh->uv[t.a], ub = mesh->uv[t.b], uc = mesh->uv[t.c];
    const glm::vec2 e1 = (ub - ua) * glm::vec2(width, height), e2 = (uc - ua) * glm::vec2(width, height);
    const float texels = std::fabs(e1.x * e2.y - e1.y * e2.x);
    // A triangle without area on either side has no usable density; with 0, StampAt keeps the
    // radius given as a share of the width.
    if (world <= 0.0f || texels <= 0.0f) return 0.0f;
    return std::sqrt(texels / world);
}

// Looks up the box of the hit triangle's flat face and scales it to texels. The boxes for the
// whole mesh are built on the first request and kept in faces_, since grouping compares triangles
// pairwise and would be costly to repeat for each stamp.
PixelRect PaintBrush::FaceClip(const RaycastHit& hit, int width, int height) {
    Collider* c = hit.collider.get();
    if (!c || hit.triangleIndex < 0) return {};
    const auto& access = GetMeshAccess();
    const auto mesh = access.getMesh ? access.getMesh(c->gameObject()) : nullptr;
    if (!mesh || !mesh->HasUv()) return {};
    // The revision is compared along with the address, so that a mesh edited in place gets new
    // boxes.
    if (faces_.mesh != mesh.get() || faces_.revision != mesh->revision()) {
        // Faces by plane: triangles whose normals and offsets agree share one box.
        const auto tris = mesh->AllTriangles();
        const auto& p = mesh->positions;
        std::vector<glm::vec4> planes(tris.size());
        for (std::size_t t = 0; t < tris.size(); ++t) {
            const Vec3 n = TriangleCross(p[tris[t].a], p[tris[t].b], p[tris[t].c]);
            const float len = glm::length(n);
            // A zero-area triangle gets a zero normal and zero offset instead of a division by
            // zero, so such triangles group with one another.
            const Vec3 u = len > 0.0f ? n / len : Vec3(0.0f);
            planes[t] = glm::vec4(u, glm::dot(u, p[tris[t].a]));
        }
        const float extent = std::max({mesh->bounds.size().x, mesh->bounds.size().y, mesh->bounds.size().z, 1e-6f});
        faces_.boxes.assign(tris.size(), glm::vec4(0.0f));
        std::vector<int> faceOf(tris.size(), -1);
        std::vector<glm::vec4> faceBox;
        for (std::size_t t = 0; t < tris.size(); ++t) {
            if (faceOf[t] >= 0) continue;
            glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
            const int id = static_cast<int>(faceBox.size());
            // Starting at t is enough, because earlier triangles already have a face.
            for (std::size_t o = t; o < tris.size(); ++o) {
                // Each candidate is compared with the first triangle of the face, not with the
                // last one added, so small differences cannot add up. The offset tolerance grows
                // with the mesh: a longest side of 2 allows 0.0002. Triangles need not touch to
                // share a face; lying in one plane is enough.
                if (faceOf[o] >= 0 || glm::length(Vec3(planes[o]) - Vec3(planes[t])) > 1e-3f ||
                    std::fabs(planes[o].w - planes[t].w) > 1e-4f * extent)
                    continue;
                faceOf[o] = id;
                for (std::uint32_t i : {tris[o].a, tris[o].b, tris[o].c}) {
                    const glm::vec2 q = mesh->uv[i];
                    box = glm::vec4(glm::min(glm::vec2(box), q), glm::max(glm::vec2(box.z, box.w), q));
                }
            }
            faceBox.push_back(box);
        }
        for (std::size_t t = 0; t < tris.size(); ++t) faces_.boxes[t] = faceBox[static_cast<std::size_t>(faceOf[t])];
        faces_.mesh = mesh.get();
        faces_.revision = mesh->revision();
    }
    if (static_cast<std::size_t>(hit.triangleIndex) >= faces_.boxes.size()) return {};
    const glm::vec4 b = faces_.boxes[static_cast<std::size_t>(hit.triangleIndex)];
    // Rounds outwards and adds one texel per side: u from 0.25 to 0.5 at width 512 gives 127 to
    // 257, a rectangle 130 wide.
    const int x0 = static_cast<int>(std::floor(b.x * width)) - 1, y0 = static_cast<int>(std::floor(b.y * height)) - 1;
    const int x1 = static_cast<int>(std::ceil(b.z * width)) + 1, y1 = static_cast<int>(std::ceil(b.w * height)) + 1;
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// Stamps into each enabled PaintableTexture whose slot equals the hit sub-mesh; when the sub-mesh
// is unknown, the slot is not checked. Returns false if no texture took a stamp.
bool PaintBrush::StampAt(const RaycastHit& hit) {
    Collider* c = hit.collider.get();
    if (!c) return false;
    GameObject& go = c->gameObject();
    if (!go.GetComponent<Paintable>()) return false;
    const int sub = SubMeshOf(go, hit.triangleIndex);
    bool painted = false;
    for (PaintableTexture* pt : go.GetComponents<PaintableTexture>()) {
        if (!pt->isActiveAndEnabled() || (sub >= 0 && pt->slot != sub)) continue;
        BrushStamp s;
        s.uv = hit.textureCoord;
        const TextureData& tex = pt->canvas().texture();
        // The default radius is a share of the width: 0.05 of 512 texels is 25.6. A world radius
        // replaces it only if the density is known.
        s.radius = radius * static_cast<float>(tex.width());
        if (worldRadius > 0.0f)
            if (const float density = TexelDensity(hit, tex.width(), tex.height()); density > 0.0f)
                s.radius = worldRadius * density;
        // Kept for PaintRay, which spaces the joining rays of a world-sized brush by it. With
        // several textures the last one stamped decides.
        lastShare_ = s.radius / static_cast<float>(std::max(tex.width(), 1));
        if (clipToFace) s.clip = FaceClip(hit, tex.width(), tex.height());
        s.hardness = hardness;
        s.opacity = opacity;
        s.color = Texel::FromFloat(color);
        pt->Paint(s);
        painted = true;
    }
    return painted;
}

// Casts the ray, fills the way from the previous hit with extra stamps, then stamps the hit itself
// and remembers it for the next call.
bool PaintBrush::PaintRay(const Vec3& origin, const Vec3& direction) {
    PhysicsWorld& world = engine().Service<PhysicsWorld>();
    RaycastHit hit;
    if (!world.Raycast(origin, direction, hit, maxDistance, layers) ||
        !hit.collider->gameObject().GetComponent<Paintable>()) {
        stroking_ = false;  // the stroke left the surface; the next hit starts afresh
        return false;
    }
    // Texture coordinates on different colliders cannot be compared, so moving to another one
    // starts without joining.
    if (stroking_ && last_.collider == hit.collider) {
        // Join: rays between the last and this one, about half a radius apart on the texture.
        const float gap = glm::length(hit.textureCoord - last_.textureCoord);
        const float spacing = std::max((worldRadius > 0.0f ? lastShare_ : radius) * 0.5f, 1e-4f);
        // A gap of 0.19 at radius 0.05 has spacing 0.025, so 8 steps and 7 rays in between; the
        // eighth is the current hit, stamped after the loop. Above the cap the stamps lie further
        // apart.
        const int steps = std::min(static_cast<int>(std::ceil(gap / spacing)), maxJoinSteps);
        const Vec3 d0 = glm::normalize(lastDirection_), d1 = glm::normalize(direction);
        for (int i = 1; i < steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            RaycastHit mid;
            // The rays are blended rather than the texture coordinates, so each stamp lands where
            // the surface really is, and one that meets another collider is dropped.
            if (world.Raycast(glm::mix(lastOrigin_, origin, t), glm::mix(d0, d1, t), mid,
                              maxDistance, layers) &&
                mid.collider == hit.collider)
                StampAt(mid);
        }
    }
    const bool painted = StampAt(hit);
    stroking_ = true;
    last_ = hit;
    lastOrigin_ = origin;
    lastDirection_ = direction;
    return painted;
}

}  // namespace plat
