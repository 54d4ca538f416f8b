#pragma once
// The player's components. Each describes its fields (and button handlers) at the end of its
// own .cpp; registerPlayerTypes lists them in order.
#include "platform/level/component_registry.h"

namespace wr::game {

class Controller_Player;

void describe(TypeBuilder<Controller_Player>& type, UiSystem& ui);

/// Registers the player's components and its button handler.
void registerPlayerTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
