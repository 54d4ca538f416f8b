#pragma once
// What the bot saves up for, in order: the first beds, the cashier, more beds, the wax
// treatment, the helper, the east wing and the rest of the beds, then the upgrades.
#include <string>

#include "app/bot/scene_view.h"

namespace wr::app::bot {

struct Purchase {
    enum class Kind { None, Pad, Dialog };
    Kind kind = Kind::None;
    std::string name;     ///< for the log and the failure list
    ObjectRef where;      ///< the pad, or the zone that opens the dialog
    Vec3 spot{};          ///< where to stand
    std::string dialog;   ///< the dialog the zone opens
    std::string button;   ///< the button that buys
    int price = 0;
};

/// The next thing to buy that is on offer now, or Kind::None when everything is bought.
/// Items whose name is in `skip` are passed over.
Purchase nextPurchase(const Engine& engine, const SceneView& view, const std::vector<std::string>& skip);
/// The cheapest purchase on offer now, skill left out while anything else is on offer (it only
/// gets the player's patients up sooner, and the level's pace is tuned without it), the first in
/// buying order among equals; Kind::None when none is.
Purchase cheapestPurchase(const Engine& engine, const SceneView& view, const std::vector<std::string>& skip);

}  // namespace wr::app::bot
