#pragma once
// The state dump: time, prefs, log, every object with its registered fields, and the
// services' side effects, as one JSON document.
#include <string>

#include "platform/level/component_registry.h"

namespace wr {

class Engine;

OrderedJson stateDump(const Engine& engine, const ComponentRegistry& registry);
/// The dump without the log and the services: what the game itself is.
OrderedJson gameState(const Engine& engine, const ComponentRegistry& registry);
/// Writes the dump to `path`; false with a one-line `error` when it cannot.
bool writeStateDump(const Engine& engine, const ComponentRegistry& registry,
                    const std::string& path, std::string* error);

}  // namespace wr
