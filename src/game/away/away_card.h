#pragma once
// "WHILE YOU WERE AWAY": what the hospital did alone, and COLLECT for what it took in.
#include <string>

#include "platform/core/ref.h"

namespace wr {
class ComponentRegistry;
class UiSystem;
}  // namespace wr

namespace wr::game {

class Misc_AwayCard : public Component {
public:
    float seconds = 0.0f;  ///< time away played
    int patients = 0;      ///< patients who paid meanwhile
    int money = 0;         ///< what they paid: the store's uncollected sum when shown

    /// Credits the store's uncollected sum (the money counter counts it in with its coin) and
    /// takes the card away.
    void Collect();
};

/// "2 H 05 MIN", "12 MIN", "45 S": how long the time away was.
std::string awayDuration(double seconds);
/// "18,780": thousands grouped as the money counter groups them.
std::string groupedThousands(int amount);
/// Puts the card on the screen (one at a time: a card already up is replaced with these figures).
void showAwayCard(Scene& scene, double seconds, int patients, int money);
void registerAwayTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
