#pragma once
// The money the hospital takes in while nobody plays: the desk's piles gathered into one sum
// kept in the store, so a quit or a kill never loses them (piles themselves are not saved).
namespace wr {
class PrefsStore;
class Scene;
}  // namespace wr

namespace wr::game {

struct Takings {
    int money = 0;     ///< what the gathered piles were worth
    int payments = 0;  ///< payments they held (a VIP pays twice)
};

/// Every pile still lying on the desk, taken off it as the player's collection would (the
/// desk's slot goes back) but added to no one: its worth is returned instead.
Takings gatherDeskPiles(Scene& scene);
/// Adds `money` to the store's uncollected sum (held at its range's top).
void keepUncollected(PrefsStore& prefs, int money);
/// The uncollected sum, credited to the currency and cleared in the same frame, so one saved
/// snapshot holds both or neither; the amount credited (0 when nothing waited).
int creditUncollected(PrefsStore& prefs);
/// The sum waiting to be collected.
int uncollected(const PrefsStore& prefs);

}  // namespace wr::game
