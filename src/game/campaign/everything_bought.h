#pragma once
// Whether a hospital has nothing left to buy, from the purchase catalogue: every pad the level
// holds opened, every hire made, every upgrade step taken.
#include <string>
#include <vector>

#include "game/beds/EUpgradeType.h"

namespace wr {
class PrefsStore;
class Scene;
}  // namespace wr

namespace wr::game {

struct LevelPad {
    EUpgradeType type = EUpgradeType::BED;
    int id = 0;
    std::string path;
};

/// Every purchase pad of the loaded level, before start (an opened room's pad is gone after it).
std::vector<LevelPad> PadsOfLevel(const Scene& scene);
/// The first pad that stores nothing once bought, or null: such a level cannot tell "all bought".
const LevelPad* PadStoringNothing(const std::vector<LevelPad>& pads);
/// What is still to buy, in the catalogue's words (a pad by its path); empty when all is bought.
std::vector<std::string> LeftToBuy(const std::vector<LevelPad>& pads, const PrefsStore& prefs);
inline bool EverythingBought(const std::vector<LevelPad>& pads, const PrefsStore& prefs) {
    return LeftToBuy(pads, prefs).empty();
}

}  // namespace wr::game
