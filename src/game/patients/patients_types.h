#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

/// Registers the patient, its look chooser, the spawner and the entrance door.
void registerPatientTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
