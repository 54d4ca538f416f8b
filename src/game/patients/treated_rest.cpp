/*
 * Turns a stored skill into a resting time that shortens as the skill grows.
 */
#include "game/patients/treated_rest.h"

#include <cmath>

namespace wr::game {

float HeldSkill(float stored) {
    if (!std::isfinite(stored) || stored < kSkillFloor) return kSkillFloor;
    return stored > kSkillCeiling ? kSkillCeiling : stored;
}

double TreatedRestSeconds(float storedSkill, bool helperTreated) {
    if (helperTreated) return kTreatedRestSeconds;
    // A skill of 80 gives 2 x 40 / 80 = 1 s.
    return kTreatedRestSeconds * static_cast<double>(kSkillFloor) / static_cast<double>(HeldSkill(storedSkill));
}

}  // namespace wr::game
