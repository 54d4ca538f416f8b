#pragma once
// A short digest of the game's state, for telling two runs apart: game time, frame count,
// prefs and every object with its registered fields. The log and the platform's side effects
// are left out, so a windowed game and its headless replay can match.
#include <cstdint>
#include <string>

#include "platform/level/component_registry.h"

namespace wr {

class Engine;

std::uint64_t stateHash(const Engine& engine, const ComponentRegistry& registry);
/// Sixteen lower-case hex digits.
std::string hashText(std::uint64_t hash);

}  // namespace wr
