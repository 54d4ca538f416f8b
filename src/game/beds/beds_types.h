#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the beds, the bed manager, the treatment items, their factory and definitions.
void registerBedTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
