#include "platform/physics/physics_types.h"

#include "platform/physics/body.h"
#include "platform/physics/character_mover_component.h"

namespace wr {

void registerPhysicsTypes(ComponentRegistry& r) {
    r.add<Collider>("Collider")
        .field("shape", &Collider::shape)
        .enabledField()
        .property<bool>(
            "isTrigger", [](const Collider& c) { return c.isTrigger; },
            [](Collider& c, bool v) { c.setTrigger(v); })
        .field("center", &Collider::center)
        .field("radius", &Collider::radius, kFieldNotNegative)
        .field("height", &Collider::height, kFieldNotNegative)
        .field("size", &Collider::size, kFieldNotNegative);
    r.add<CharacterMover>("CharacterMover").enabledField().field("keepHeight", &CharacterMover::keepHeight);
    r.add<Body>("Body").field("frozen", &Body::frozen);
}

}  // namespace wr
