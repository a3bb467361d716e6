#pragma once
// Edges along the screen for things that fall or fly off it: at creation a trigger edge
// "lowerEdge", tagged "end", along the bottom of the main camera's view at its near plane. Two
// more builders are kept for other scenes: a closed frame round the view of an orthographic
// camera, and four named edges.
#include "platform/sequence/behaviour.h"

namespace plat {
class Camera;
}

class ScreenEdgeColliders : public plat::Behaviour {
    PLAT_COMPONENT(ScreenEdgeColliders)
public:
    void Awake() override;

    // The lower edge alone (what creation does).
    void AddLowerEdge();
    // A closed frame round the view; only for an orthographic main camera.
    void AddFrameCollider();
    // "upperEdge", "lowerEdge", "leftEdge" and "rightEdge".
    void AddAllEdges();

private:
    void AddEdge(plat::Camera& camera, const char* name, float x0, float y0, float x1, float y1);
};
