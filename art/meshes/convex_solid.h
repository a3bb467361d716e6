#pragma once
// Convex solids as lists of flat faces, cut by planes in double precision. The rough stones are
// a box cut by many seeded planes, the ideal shapes are a stone cut by its six guide planes, and
// the cut check clips with the player's planes, so all three share this one exact routine.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh/mesh.h"

namespace art {

// A plane that keeps the points x with dot(normal, x - point) <= 0 (normal points outward).
struct CutPlane {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

class ConvexSolid {
public:
    struct Face {
        glm::dvec3 normal{0.0};             // outward, unit
        std::vector<glm::dvec3> loop;       // corners clockwise seen from outside
        int tag = -1;                       // who made the face: -1 the first box, else the clip's tag
    };

    // An axis-aligned box.
    static ConvexSolid Box(const glm::dvec3& lo, const glm::dvec3& hi);

    // Keeps the part behind the plane (dot(normal, x - point) <= 0); the new face carries `tag`.
    // A plane that misses the solid leaves it whole; one that removes everything empties it.
    void Clip(const glm::dvec3& point, const glm::dvec3& outwardNormal, int tag = -1);
    void Clip(const CutPlane& plane, int tag = -1);

    bool empty() const { return faces_.empty(); }
    const std::vector<Face>& faces() const { return faces_; }

    double Volume() const;
    glm::dvec3 Centroid() const;  // of the volume
    // Distinct corners.
    std::vector<glm::dvec3> Vertices() const;
    // Largest dot(direction, x) over the solid.
    double Support(const glm::dvec3& direction) const;
    // Signed distance to the nearest face plane: <= 0 inside (exact for points inside).
    double PlaneDistance(const glm::dvec3& p) const;
    // Euclidean distance from a point to the solid (0 inside).
    double Distance(const glm::dvec3& p) const;
    // Area-weighted centre of the faces with `tag` (zero when none).
    glm::dvec3 FaceCentre(int tag) const;

    void Transform(const glm::dmat4& m);  // an affine map without mirroring

    // Flat-shaded triangles (a fan per face), uv laid out by the cube atlas.
    plat::Mesh ToMesh(const std::string& name) const;

private:
    std::vector<Face> faces_;
};

}  // namespace art
