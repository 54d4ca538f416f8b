#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the AI helper.
void registerHelperTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
