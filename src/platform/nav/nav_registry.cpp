#include "platform/nav/nav_registry.h"

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_surface.h"

namespace wr {

namespace {

template <class M>
void boxFields(TypeBuilder<M> b) {
    b.enabledField().field("center", &NavBoxMarker::center).field("size", &NavBoxMarker::size, kFieldNotNegative);
}

}  // namespace

void registerNavTypes(ComponentRegistry& r) {
    r.add<NavAgent>("NavAgent")
        .enabledField()
        .field("speed", &NavAgent::speed, kFieldNotNegative)
        .field("angularSpeed", &NavAgent::angularSpeed, kFieldNotNegative)
        .field("acceleration", &NavAgent::acceleration, kFieldNotNegative)
        .field("stoppingDistance", &NavAgent::stoppingDistance, kFieldNotNegative)
        .field("radius", &NavAgent::radius, kFieldPositive)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("destination", &NavAgent::destination)
        .shown<float>("remainingDistance", [](const NavAgent& a) { return a.remainingDistance(); });

    boxFields(r.add<NavFloor>("NavFloor"));
    boxFields(r.add<NavObstacle>("NavObstacle"));
    r.add<NavMeshSurface>("NavMeshSurface")
        .shown<int>("polyCount", [](const NavMeshSurface& s) { return s.polyCount(); });
}

}  // namespace wr
