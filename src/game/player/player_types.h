#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the player's components and its button handler.
void registerPlayerTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
