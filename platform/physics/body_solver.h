#pragma once
// One fixed step for the bodies of a world: forces, contacts with static colliders found by
// testing the bodies' corner and mesh vertices (and static box corners against convex bodies),
// sequential impulses with friction, and split position correction so resting bodies neither
// sink nor bounce.
#include <vector>

#include <glm/glm.hpp>

namespace plat {

class Collider;
class Rigidbody;

class BodySolver {
public:
    static void Step(const std::vector<Rigidbody*>& bodies, const std::vector<Collider*>& bodyColliders,
                     const std::vector<Collider*>& statics, const glm::vec3& gravity, float dt);
};

}  // namespace plat
