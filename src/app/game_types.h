#pragma once
#include "platform/level/component_registry.h"

namespace wr::app {

/// Every component type the level may use: the platform's and the game's.
void registerAllTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::app
