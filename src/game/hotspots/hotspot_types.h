#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the purchase planes, their groups and the walkable-surface list.
void registerHotspotTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
