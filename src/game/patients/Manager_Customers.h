#pragma once
#include <vector>

#include "game/patients/Controller_Customer.h"
#include "platform/core/scene.h"

namespace wr::game {

/// Spawns patients, gives each its first target and keeps the list of the living ones.
class Manager_Customers : public Component {
public:
    TemplateRef PrefabCustomer;  ///< set by the level only
    ObjectRef CustomersParent;   ///< set by the level only
    std::vector<Ref<Controller_Customer>> ListCustomer;
    ObjectRef CustomerWaitPlace;
    ObjectRef CustomerExitPlace;
    ObjectRef CustomerCASHPlace;

    /// Creates one patient, targets the next empty bed round-robin (or the waiting place) and
    /// registers it. Returns it, or null when the template cannot be copied.
    Controller_Customer* SpawnCustomer();
    /// Takes a leaving patient off the list.
    void RemoveCustomer(const Controller_Customer& customer);

    /// The shared round-robin cursor into the empty-bed list.
    int tempTarget() const { return _TEMP_Target; }

    void onStart() override;

private:
    int _TEMP_Target = 0;
};

}  // namespace wr::game
