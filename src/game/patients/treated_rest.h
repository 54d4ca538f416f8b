#pragma once
// How long a treated patient stays lying before it gets up: a skilled player's patients are back
// on their feet sooner; the helper's patients always take the plain wait.

namespace wr::game {

inline constexpr double kTreatedRestSeconds = 2.0;
inline constexpr float kSkillFloor = 40.0f;  // the first-run skill: the plain wait
inline constexpr float kSkillCeiling = 100.0f;

/// The stored skill held to 40..100; missing (0), below 40 or not a finite number reads as 40.
float HeldSkill(float stored);
/// 2 s x 40 / skill for a patient the player treated, 2 s for one the helper treated.
double TreatedRestSeconds(float storedSkill, bool helperTreated);

}  // namespace wr::game
