#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the player's components.
void registerPlayerTypes(ComponentRegistry& registry);

}  // namespace wr::game
