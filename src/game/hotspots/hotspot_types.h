#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the dispensers and purchase pads, the purchase planes, their groups, the
/// walkable-surface list and the progress timer.
void registerHotspotTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
