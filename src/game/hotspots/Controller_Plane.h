#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace wr::game {

class Manager_Planes;

/// One floor surface of a buyable area: two looks and the objects that exist only while it is open.
class Controller_Plane : public Component {
public:
    std::string MVisiblePlane;
    std::string MInVisiblePlane;
    std::vector<ObjectRef> ListHotspots;

    /// Activates every object of ListHotspots in list order, then shows MVisiblePlane on the plane's own renderer.
    void EnablePlane();
    /// Deactivates every object of ListHotspots in list order, then shows MInVisiblePlane on the plane's own renderer.
    void DisablePlane();

    /// The plane group on the parent object, found at creation; empty when the parent has none.
    const Ref<Manager_Planes>& managerPlanes() const { return ManagerPlanes; }

    void onCreate() override;
    void onStart() override;

private:
    void setActiveAll(bool active);
    void setMaterial(const std::string& material);

    Ref<Manager_Planes> ManagerPlanes;
};

}  // namespace wr::game
