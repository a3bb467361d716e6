/*
 * Turns viewport corners, with (0, 0) at the bottom left and (1, 1) at the top right, into world
 * points on the near plane and builds edge colliders from them. Awake adds the lower edge alone;
 * the other two builders wait for a caller. The points are worked out once, so nothing here moves
 * the edges when the camera changes later.
 */
#include "presentation/effects/ScreenEdgeColliders.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/render/camera.h"

void ScreenEdgeColliders::Awake() { AddLowerEdge(); }

void ScreenEdgeColliders::AddEdge(plat::Camera& camera, const char* name, float x0, float y0, float x1, float y1) {
    const float near = camera.nearClipPlane();
    const plat::Vec3 a = camera.ViewportToWorldPoint({x0, y0, near});
    const plat::Vec3 b = camera.ViewportToWorldPoint({x1, y1, near});
    plat::GameObject* edge = engine().CreateObject(name, &gameObject());
    edge->SetTag("end");
    // The pose has to be set before the points are converted below, because InverseTransformPoint
    // works from it.
    edge->transform().SetPosition({0, 0, a.z});
    edge->transform().SetRotation(plat::IdentityQuat());
    auto* collider = edge->AddComponent<plat::EdgeCollider2D>();
    collider->isTrigger = true;
    // The edge's points are in its own plane: the parent's pose is taken out.
    const plat::Vec3 la = edge->transform().InverseTransformPoint(a);
    const plat::Vec3 lb = edge->transform().InverseTransformPoint(b);
    collider->points = {plat::Vec2(la.x, la.y), plat::Vec2(lb.x, lb.y)};
}

void ScreenEdgeColliders::AddLowerEdge() {
    plat::Camera* camera = plat::Camera::main();
    if (!camera) {
        plat::LogWarning("ScreenEdgeColliders: no main camera");
        return;
    }
    AddEdge(*camera, "lowerEdge", 0, 0, 1, 0);
}

// Unlike the named edges, the frame's collider sits on this object itself, and it is neither
// tagged nor made a trigger here.
void ScreenEdgeColliders::AddFrameCollider() {
    plat::Camera* camera = plat::Camera::main();
    if (!camera || !camera->orthographic()) {
        plat::LogError("Camera.main not found or not orthographic");
        return;
    }
    const plat::Vec3 corners[4] = {camera->ViewportToWorldPoint({0, 0, camera->nearClipPlane()}),
                                   camera->ViewportToWorldPoint({0, 1, camera->nearClipPlane()}),
                                   camera->ViewportToWorldPoint({1, 1, camera->nearClipPlane()}),
                                   camera->ViewportToWorldPoint({1, 0, camera->nearClipPlane()})};
    auto* collider = gameObject().AddComponent<plat::EdgeCollider2D>();
    collider->points.clear();
    // Four corners need five points: at i = 4 the index wraps to corner 0, which closes the loop.
    for (int i = 0; i <= 4; ++i) {
        const plat::Vec3 p = transform().InverseTransformPoint(corners[i % 4]);
        collider->points.push_back({p.x, p.y});
    }
}

void ScreenEdgeColliders::AddAllEdges() {
    plat::Camera* camera = plat::Camera::main();
    if (!camera) {
        plat::LogWarning("ScreenEdgeColliders: no main camera");
        return;
    }
    // Each call names the two ends of one border: (0, 1) to (1, 1) runs along the top from left to
    // right.
    AddEdge(*camera, "upperEdge", 0, 1, 1, 1);
    AddEdge(*camera, "lowerEdge", 0, 0, 1, 0);
    AddEdge(*camera, "leftEdge", 0, 0, 0, 1);
    AddEdge(*camera, "rightEdge", 1, 0, 1, 1);
}
