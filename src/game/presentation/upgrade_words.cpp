/*
 * Turns an upgrade's name and step count into display words and pips; both take the step limit
 * from Manager_Game, so they agree on when an upgrade is full.
 */
#include "game/presentation/upgrade_words.h"

#include <algorithm>

#include "game/core/Manager_Game.h"

namespace wr::game {

namespace {
constexpr int kStackStep = 2;  // each stack step carries two more
}

// On false, `kind` keeps its old value; the match is exact, so "stack" fails.
bool UpgradeKindFromName(std::string_view name, UpgradeKind& kind) {
    if (name == "STACK") kind = UpgradeKind::Stack;
    else if (name == "SPEED") kind = UpgradeKind::Speed;
    else if (name == "TIME") kind = UpgradeKind::Time;
    else if (name == "SKILL") kind = UpgradeKind::Skill;
    else return false;
    return true;
}

int FilledPips(int stepsTaken) { return std::clamp(stepsTaken, 0, Manager_Game::MAX_UPG_SLOT_Limit); }

std::string NextStepWords(UpgradeKind kind, int stepsTaken, int handLimit) {
    // Tested before the kind, so a full stack never promises a further carry step.
    if (stepsTaken >= Manager_Game::MAX_UPG_SLOT_Limit) return "COMPLETE";
    switch (kind) {
        case UpgradeKind::Stack:
            return "CARRY " + std::to_string(handLimit) + " -> " + std::to_string(handLimit + kStackStep);
        case UpgradeKind::Speed: return "WALK FASTER";
        case UpgradeKind::Time: return "PILLS FASTER";
        case UpgradeKind::Skill: return "HEAL FASTER";
    }
    return {};
}

}  // namespace wr::game
