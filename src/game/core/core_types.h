#pragma once
// The game-state components. Each describes its fields (and button handlers) at the end of
// its own .cpp; registerCoreTypes lists them in order.
#include "platform/level/component_registry.h"

namespace wr::game {

class Manager_Game;
class Manager_UI;
class CASH_Bundle_POS;
class Misc_Money;
class Cashier_Trigger_Check;
class Upgrade_Trigger_Check;

void describe(TypeBuilder<Manager_Game>& type, UiSystem& ui);
void describe(TypeBuilder<Manager_UI>& type, UiSystem& ui);
void describe(TypeBuilder<CASH_Bundle_POS>& type);
void describe(TypeBuilder<Misc_Money>& type);
void describe(TypeBuilder<Cashier_Trigger_Check>& type);
void describe(TypeBuilder<Upgrade_Trigger_Check>& type);

/// Registers the game-state components and their button handlers.
void registerCoreTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
