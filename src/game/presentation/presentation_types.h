#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the presentation pieces: flashes and, later, sound, camera and pointers.
void registerPresentationTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
