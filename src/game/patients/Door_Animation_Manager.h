#pragma once
#include "platform/core/component.h"

namespace wr::game {

/// Opens the entrance door on the first patient in its volume and closes it behind the last.
class Door_Animation_Manager : public Component {
public:
    bool IS_DoorOpen = false;

    /// Patients inside the volume: entries minus exits.
    int custCount() const { return Cust_Count; }

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    bool isPatient(const Collider& other) const;
    void play(const char* clip);

    int Cust_Count = 0;
};

}  // namespace wr::game
