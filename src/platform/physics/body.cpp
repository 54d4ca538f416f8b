/*
 * Exposes a body's frozen flag as a field named "frozen".
 */
#include "platform/physics/body.h"

#include "platform/physics/physics_types.h"

namespace wr {

void describe(TypeBuilder<Body>& type) { type.field("frozen", &Body::frozen); }

}  // namespace wr
