#pragma once
// The way on to the next hospital, as the bots see it: once its pad shows, they walk onto it and
// stand there until the move.
#include "app/bot/goal.h"
#include "platform/engine/engine.h"

namespace wr::app::bot {

inline constexpr const char* kNextHospitalKey = "next hospital";

/// The NEXT HOSPITAL pad while it is shown, else null.
const GameObject* shownNextHospitalPad(const Engine& engine);
/// Walking to the middle of the pad.
Goal nextHospitalGoal(const GameObject& pad);

}  // namespace wr::app::bot
