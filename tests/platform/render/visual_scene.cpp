/*
 * Builds a faceted gem mesh and a small scene that displays it. MakeBrilliant places rings of
 * points and hands each facet to AddTriangle, which settles winding and normal, so the facet lists
 * need no care about corner order. MakeWorkshopScene fills a RenderFrame with the light and a
 * single view, puts the room, the furniture and two such gems into that view, and returns the
 * frame without drawing it. Of the objects, only the first gem moves with time.
 */
#include "visual_scene.h"

#include <cmath>

#include "render_test_support.h"

namespace plat::test {

namespace {

// Appends one flat facet with three vertices of its own, so neighbours never share a normal and
// the edges stay sharp. The corners must span an area, because the normal is divided by its
// length, and subMeshes[0] must already exist.
void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 centre) {
    Vec3 n = glm::cross(b - a, c - a);
    // A normal pointing towards the centre means the corners run the wrong way round. The first
    // table facet of an eight-sided stone gives n.y of about -0.22 while its middle lies 0.42
    // above the centre, so b and c are swapped and the normal turns up.
    if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        // Projects the texture straight down the y axis: x and z from -1 to 1, the girdle's reach,
        // become 0 to 1.
        m.uv.push_back({p.x * 0.5f + 0.5f, p.z * 0.5f + 0.5f});
    }
    for (std::uint32_t i = 0; i < 3; ++i) m.subMeshes[0].push_back(base + i);
}

}  // namespace

// Each side adds six crown triangles and, through its two girdle steps, six pavilion triangles: 96
// triangles and 288 vertices for eight sides.
std::shared_ptr<Mesh> MakeBrilliant(int sides) {
    auto m = std::make_shared<Mesh>();
    m->name = "brilliant";
    m->subMeshes.resize(1);
    const float tableY = 0.32f, tableR = 0.56f, crownY = 0.14f, crownR = 0.86f, girdleR = 1.0f;
    const float culetY = -0.86f;
    // Has to lie inside the stone, here on the axis between culet and table, because AddTriangle
    // takes the direction away from it as outward.
    const Vec3 centre{0, -0.1f, 0};
    // Point i of n on a circle, shifted by a fraction `turn` of one step. Indexes -1 and n simply
    // wrap round the circle, which is how the last facet meets the first.
    auto ring = [](int i, int n, float r, float y, float turn) {
        const float a = (static_cast<float>(i) + turn) / static_cast<float>(n) * 2.0f * kPi;
        return Vec3(std::cos(a) * r, y, std::sin(a) * r);
    };
    const int g = sides * 2;
    const Vec3 top{0, tableY, 0}, culet{0, culetY, 0};
    for (int i = 0; i < sides; ++i) {
        const Vec3 t0 = ring(i, sides, tableR, tableY, 0), t1 = ring(i + 1, sides, tableR, tableY, 0);
        const Vec3 c0 = ring(i, sides, crownR, crownY, 0.5f), cPrev = ring(i - 1, sides, crownR, crownY, 0.5f);
        AddTriangle(*m, top, t0, t1, centre);  // table
        // Star and kite facets between the table and the crown ring.
        AddTriangle(*m, t0, t1, c0, centre);
        AddTriangle(*m, t0, c0, cPrev, centre);
        // Upper girdle facets down to the girdle.
        const Vec3 gA = ring(2 * i, g, girdleR, 0.0f, 0.5f), gB = ring(2 * i + 1, g, girdleR, 0.0f, 0.5f);
        const Vec3 gC = ring(2 * i + 2, g, girdleR, 0.0f, 0.5f);
        AddTriangle(*m, c0, gA, gB, centre);
        AddTriangle(*m, c0, gB, gC, centre);
        const Vec3 c1 = ring(i + 1, sides, crownR, crownY, 0.5f);
        AddTriangle(*m, c0, gC, c1, centre);
        (void)t1;
    }
    // Pavilion: girdle to culet with a ring of main facets half way.
    const float midY = -0.42f, midR = 0.55f;
    for (int j = 0; j < g; ++j) {
        // The half-step turn must match the crown loop's girdle points, or the two halves would
        // not meet. The middle ring has no turn, so its points fall between those of the girdle.
        const Vec3 a = ring(j, g, girdleR, 0.0f, 0.5f), b = ring(j + 1, g, girdleR, 0.0f, 0.5f);
        const Vec3 mA = ring(j, g, midR, midY, 0.0f), mB = ring(j + 1, g, midR, midY, 0.0f);
        AddTriangle(*m, a, b, mB, centre);
        AddTriangle(*m, a, mB, mA, centre);
        AddTriangle(*m, mA, mB, culet, centre);
    }
    m->RecalculateBounds();
    return m;
}

RenderFrame MakeWorkshopScene(int width, int height, float time, float shadowDistance,
                              bool closeUp) {
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    frame.time = time;
    frame.shadowDistance = shadowDistance;
    frame.light.direction = glm::normalize(Vec3(0.3f, -0.75f, 0.55f));
    frame.light.color = Color(1.0f, 0.94f, 0.86f);
    frame.light.intensity = 0.6f;
    frame.light.shadowStrength = 0.6f;
    frame.light.ambientSky = Color(0.7f, 0.66f, 0.66f);
    frame.light.ambientGround = Color(0.56f, 0.5f, 0.48f);

    RenderView view;
    view.camera.position = {2.6f, 3.3f, -3.6f};
    view.camera.rotation = LookRotation(glm::normalize(Vec3(-0.6f, 0.9f, 1.4f) - view.camera.position));
    view.camera.lens.fieldOfView = 45;
    // The close shot replaces position, aim and field of view only; clip planes and pixel
    // rectangle below apply to both shots.
    if (closeUp) {
        view.camera.position = {0.4f, 2.4f, -0.2f};
        view.camera.rotation = LookRotation(glm::normalize(Vec3(-0.6f, 1.5f, 1.4f) - view.camera.position));
        view.camera.lens.fieldOfView = 35;
    }
    view.camera.lens.nearClip = 0.1f;
    view.camera.lens.farClip = 100;
    view.camera.pixelRect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    view.clearColor = Color::FromBytes(250, 228, 214);

    auto lit = [](Color c, float spec = 0.08f) {
        auto m = Material::Create(ShaderKind::Lit, c);
        m->SetSpecular(spec);
        m->SetShininess(12);
        return m;
    };
    // Floor (warm peach) and two walls (mint, lilac) meeting in the corner at x=-2.5, z=3.
    auto floorMesh = MakeFloor(6.0f);
    view.items.push_back(Item(floorMesh, lit(Color::FromBytes(246, 206, 178)), Translate({0, 0, 0})));
    auto wall = MakeQuad(6.0f);  // faces -Z
    view.items.push_back(Item(wall, lit(Color::FromBytes(190, 228, 212)), Translate({0, 3.0f, 3.0f})));
    // The left wall is a low partition, so the light from the left reaches the floor.
    Mat4 leftWall = Translate({-2.5f, 1.6f, 0}) * glm::mat4_cast(Euler(0, -90, 0)) *
                    glm::scale(Mat4(1.0f), Vec3(1.0f, 0.27f, 1.0f));
    view.items.push_back(Item(wall, lit(Color::FromBytes(250, 222, 255)), leftWall));

    // A pedestal with a rounded look (a cube) and a cushion on top.
    auto cube = MakeCube(0.5f);
    // Centre height is half the y scale, 0.45 for 0.9, so a cube one unit on a side stands exactly
    // on the floor at y = 0.
    Mat4 pedestal = Translate({-0.6f, 0.45f, 1.4f}) * glm::scale(Mat4(1.0f), Vec3(1.3f, 0.9f, 1.3f));
    view.items.push_back(Item(cube, lit(Color::FromBytes(255, 236, 200), 0.15f), pedestal));
    Mat4 cushion = Translate({-0.6f, 0.95f, 1.4f}) * glm::scale(Mat4(1.0f), Vec3(0.9f, 0.12f, 0.9f));
    view.items.push_back(Item(cube, lit(Color::FromBytes(240, 150, 170), 0.2f), cushion));
    // A small box on the floor.
    Mat4 box = Translate({0.9f, 0.3f, 0.3f}) * glm::mat4_cast(Euler(0, 25, 0)) *
               glm::scale(Mat4(1.0f), Vec3(0.6f));
    view.items.push_back(Item(cube, lit(Color::FromBytes(160, 200, 240), 0.2f), box));

    // The gem, tilted so the crown faces the camera.
    auto gemMaterial = Material::Create(ShaderKind::Gem, Color::FromBytes(120, 200, 255));
    // Turns by 10 degrees per unit of time from a start of 20, so time 3 gives 50. The pink gem
    // below keeps a fixed angle.
    Mat4 gem = Translate({-0.6f, 1.55f, 1.4f}) * glm::mat4_cast(Euler(-25, 20 + time * 10.0f, 0)) *
               glm::scale(Mat4(1.0f), Vec3(0.5f));
    DrawItem gemItem = Item(MakeBrilliant(8), gemMaterial, gem);
    view.items.push_back(gemItem);
    // A second, pink gem on the floor box.
    auto pink = Material::Create(ShaderKind::Gem, Color::FromBytes(255, 140, 190));
    Mat4 gem2 = Translate({0.9f, 0.75f, 0.3f}) * glm::mat4_cast(Euler(-10, -30, 0)) *
                glm::scale(Mat4(1.0f), Vec3(0.28f));
    DrawItem pinkItem = Item(MakeBrilliant(8), pink, gem2);
    pinkItem.outlined = true;  // a selected stone
    view.items.push_back(pinkItem);
    // The view is moved into the frame, so items have to be added before this point.
    frame.views.push_back(std::move(view));
    return frame;
}

}  // namespace plat::test
