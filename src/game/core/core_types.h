#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the game-state components and their button handlers.
void registerCoreTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
