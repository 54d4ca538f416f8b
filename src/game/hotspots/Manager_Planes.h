#pragma once
#include <vector>

#include "game/hotspots/Controller_Plane.h"
#include "platform/core/ref.h"

namespace wr::game {

/// A buyable area: its purchase planes, the purchase area shown while it is closed, and
/// whether it is open from the start.
class Manager_Planes : public Component {
public:
    std::vector<Ref<Controller_Plane>> ListPlanes;
    ObjectRef purchaseArea;
    bool isPlanesActive = false;

    /// Opens every plane of ListPlanes, in list order; changes neither isPlanesActive nor purchaseArea.
    void EnableAllPlanes();
    /// Shows purchaseArea (if set).
    void EnablePurchaseArea();
    /// Hides purchaseArea (if set).
    void DisablePurchaseArea();

    void onStart() override;
};

}  // namespace wr::game
