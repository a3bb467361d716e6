// The laser device and the polishing tool.
#include "art/meshes/workshop.h"
#include "art/meshes/workshop_kit.h"

namespace art {

using kit::Box;
using kit::Cylinder;

// Assembles two hand tools from fixed dimensions in metres, with a separate mesh for each part
// that moves. Each child is modelled around its own joint, and the returned pivots chain the parts
// together: nozzle to arm to body for the laser, head to body for the polisher. Moving a shape at
// a joint means updating the matching pivot.
LaserDeviceParts MakeLaserDevice() {
    LaserDeviceParts parts;
    MeshBuilder body("laser_body", 3);
    Cylinder(body, 0, {0, 0.025f, 0}, 0.11f, 0.05f, 0.02f, 24);
    Cylinder(body, 1, {0, 0.065f, 0}, 0.05f, 0.03f, 0.01f, 18);
    Box(body, 0, {0, 0.24f, 0}, {0.07f, 0.34f, 0.07f}, 0.025f, 2);
    Box(body, 0, {0, 0.43f, 0}, {0.12f, 0.08f, 0.11f}, 0.035f, 2);
    // Turned to lie along X and mostly sunk into the housing, leaving 5 mm showing.
    Cylinder(body, 2, {0.061f, 0.43f, 0}, 0.014f, 0.008f, 0.003f, 12, {0, 0, 90});
    parts.body = body.Build();
    parts.armPivot = {0, 0.43f, 0};
    MeshBuilder arm("laser_arm", 2);
    kit::Ball(arm, 1, {0, 0, 0}, 0.04f, 14, 8);
    Box(arm, 0, {0, 0, 0.18f}, {0.055f, 0.045f, 0.3f}, 0.02f, 2);
    Cylinder(arm, 1, {0, -0.012f, 0.32f}, 0.028f, 0.05f, 0.01f, 16);
    parts.arm = arm.Build();
    parts.nozzlePivot = {0, -0.04f, 0.32f};
    MeshBuilder nozzle("laser_nozzle", 2);
    Cylinder(nozzle, 0, {0, -0.01f, 0}, 0.024f, 0.02f, 0.006f, 16);
    nozzle.Append(MakeCone(0.02f, 0.05f, 16), Place({0, -0.045f, 0}, {180, 0, 0}), 0);
    kit::Ball(nozzle, 1, {0, -0.07f, 0}, 0.006f, 10, 6);
    parts.nozzle = nozzle.Build();
    // The lowest point of the glowing ball, -0.07 - 0.006. With the arm at rest the beam starts at
    // y = 0.43 - 0.04 - 0.076 = 0.314 in body space.
    parts.beamOrigin = {0, -0.076f, 0};
    return parts;
}

PolisherParts MakePolisher() {
    PolisherParts parts;
    MeshBuilder body("polisher_body", 3);
    Cylinder(body, 0, {0, 0.22f, 0}, 0.04f, 0.1f, 0.02f, 20);
    Cylinder(body, 1, {0, 0.11f, 0}, 0.028f, 0.14f, 0.012f, 18);
    Cylinder(body, 0, {0, 0.035f, 0}, 0.032f, 0.02f, 0.008f, 18);
    Cylinder(body, 2, {0, 0.0f, 0}, 0.01f, 0.05f, 0.003f, 12);
    kit::Ball(body, 0, {0, 0.27f, 0}, 0.02f, 12, 6);
    parts.body = body.Build();
    // The lower end of the metal shaft, where the hub begins.
    parts.headPivot = {0, -0.025f, 0};
    MeshBuilder head("polisher_head", 2);
    Cylinder(head, 1, {0, -0.006f, 0}, 0.018f, 0.012f, 0.004f, 14);
    Cylinder(head, 0, {0, -0.028f, 0}, 0.06f, 0.034f, 0.015f, 24);
    // Tufts around the rim so the turning reads.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f;
        // Eight steps of 45 degrees close the circle. The tufts are centred on the felt's lower
        // face, so half of each protrudes, 12 mm below it.
        const Vec3 at = plat::AngleAxis(a, plat::kUp) * Vec3(0.045f, -0.045f, 0);
        kit::Ball(head, 0, at, 0.012f, 8, 5);
    }
    parts.head = head.Build();
    parts.spinAxis = {0, 1, 0};
    return parts;
}

}  // namespace art
