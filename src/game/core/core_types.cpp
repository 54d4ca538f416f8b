/*
 * Adds the game-state components to the registry, each under its class name. The class headers are
 * included because core_types.h only forward-declares the types.
 */
#include "game/core/core_types.h"

#include "game/core/CASH_Bundle_POS.h"
#include "game/core/Cashier_Trigger_Check.h"
#include "game/core/Manager_Game.h"
#include "game/core/Manager_UI.h"
#include "game/core/Misc_Money.h"
#include "game/core/Upgrade_Trigger_Check.h"

namespace wr::game {

void registerCoreTypes(ComponentRegistry& r, UiSystem& ui) {
    // The two managers pass the UI system on, as their describe overloads take it.
    addType<Manager_Game>(r, "Manager_Game", ui);
    addType<Manager_UI>(r, "Manager_UI", ui);
    addType<CASH_Bundle_POS>(r, "CASH_Bundle_POS");
    addType<Misc_Money>(r, "Misc_Money");
    addType<Cashier_Trigger_Check>(r, "Cashier_Trigger_Check");
    addType<Upgrade_Trigger_Check>(r, "Upgrade_Trigger_Check");
}

}  // namespace wr::game
