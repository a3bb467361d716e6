// Registration with the world and the shared world-frame helper.
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace plat {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { engine().Service<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() { engine().Service<PhysicsWorld>().Unregister(*this); }

Collider::Frame Collider::WorldFrame() const {
    Frame f;
    f.matrix = transform().localToWorld();
    f.position = Vec3(f.matrix[3]);
    f.scale = Vec3(glm::length(Vec3(f.matrix[0])), glm::length(Vec3(f.matrix[1])),
                   glm::length(Vec3(f.matrix[2])));
    f.rotation = transform().rotation();
    return f;
}

}  // namespace plat
