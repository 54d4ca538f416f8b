#pragma once
// The AI helper. It describes its fields at the end of its own .cpp; registerHelperTypes
// lists it.
#include "platform/level/component_registry.h"

namespace wr::game {

class Controller_AI_Helper;

void describe(TypeBuilder<Controller_AI_Helper>& type);

/// Registers the AI helper.
void registerHelperTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
