#pragma once
// One thing the bot is doing: where to stand, and what it waits for there.
#include <string>

#include "app/bot/purchases.h"

namespace wr::app::bot {

struct Goal {
    enum class Kind { None, Wait, Fetch, Treat, Desk, Buy, Drop, Wander };
    Kind kind = Kind::None;
    std::string key;       ///< names the goal in the list of goals that failed lately
    ObjectRef subject;     ///< the bed, dispenser, pad or zone
    Vec3 spot{};
    float radius = 0.35f;  ///< arrived within this distance
    game::ETreatmentType item = game::ETreatmentType::PILL;
    int want = 0;          ///< fetch: items of `item` to hold before leaving
    Purchase purchase;
};

}  // namespace wr::app::bot
