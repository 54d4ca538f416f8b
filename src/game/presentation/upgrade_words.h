#pragma once
// What the next step of an upgrade does, in a player's words, and how many of its steps are
// taken: the upgrade dialog shows these beside its numbers.
#include <string>
#include <string_view>

namespace wr::game {

enum class UpgradeKind { Stack, Speed, Time, Skill };

/// "STACK", "SPEED", "TIME" or "SKILL"; false for anything else.
bool UpgradeKindFromName(std::string_view name, UpgradeKind& kind);

/// The words for the step after `stepsTaken` ("CARRY 4 -> 6", "WALK FASTER", ...);
/// "COMPLETE" once every step is taken. `handLimit` is the stack's current limit.
std::string NextStepWords(UpgradeKind kind, int stepsTaken, int handLimit);

/// Steps taken, held to 0..3: the filled pips.
int FilledPips(int stepsTaken);

}  // namespace wr::game
