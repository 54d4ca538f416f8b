#include "game/player/player_types.h"

#include "game/beds/Controller_Treatment.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/Controller_Player.h"

namespace wr::game {

void registerPlayerTypes(ComponentRegistry& r, UiSystem& ui) {
    using P = Controller_Player;
    r.add<P>("Controller_Player")
        .field("movementSpeed", &P::movementSpeed)
        .field("rotationSpeed", &P::rotationSpeed)
        .field("animator", &P::animator)
        .shown<Ref<CharacterMover>>("characterMover", [](const P& p) { return p.characterMover; })
        .field("MovementVector", &P::MovementVector)
        .field("TouchMovementThreshold", &P::TouchMovementThreshold)
        .field("MouseStart", &P::MouseStart)
        .field("MouseStartToCurrentDistance", &P::MouseStartToCurrentDistance)
        .field("carryParent", &P::carryParent)
        .field("CustomerDropPosition", &P::CustomerDropPosition)
        .field("listCustomers", &P::listCustomers)
        .field("listTreatments", &P::listTreatments)
        .field("Collect_Effect", &P::Collect_Effect)
        .shown<float>("currentCustomerYPosition", [](const P& p) { return p.currentCustomerY(); })
        .shown<float>("customerYPositionIncreaseRate", [](const P& p) { return p.customerYStep(); })
        .shown<float>("currentTreatmentYPosition", [](const P& p) { return p.currentTreatmentY(); })
        .shown<float>("treatmentYPositionIncreaseRate", [](const P& p) { return p.treatmentYStep(); });
    // Lets the remove-items button drop unwanted items.
    ui.addHandler("Controller_Player", "ClearPlayerHands",
                  [](Component& c, std::string_view) { static_cast<P&>(c).ClearPlayerHands(); });
}

}  // namespace wr::game
