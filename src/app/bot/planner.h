#pragma once
// What the bot does next, from what it sees: the tutorial's asks first, then purchases it can
// pay for, treatments patients on beds are waiting for, the cash desk, and items kept ready.
#include <vector>

#include "app/bot/goal.h"
#include "app/bot/walk_grid.h"

namespace wr::app::bot {

struct Recent {
    std::vector<std::string> failed;  ///< goal keys to pass over for now
    int wanderTurn = 0;
};

/// `cheapestFirst`: save for the cheapest useful purchase on offer, not the fixed order.
Goal decide(const Engine& engine, const SceneView& view, const WalkGrid& grid, const Recent& recent,
            bool cheapestFirst = false);
/// A walk to somewhere else: the desk and the ward in turn.
Goal wander(const Engine& engine, const Recent& recent);

}  // namespace wr::app::bot
