#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the presentation pieces: flashes, sound and its settings panel, and, later, camera and pointers.
void registerPresentationTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
