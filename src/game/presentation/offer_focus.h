#pragma once
// One thing at a time: of everything on sale on the floor, only a few say their price and what
// they sell; the rest wait as quiet outlines until they join them. A plain choice over plain
// facts, so a table can hold every case.
#include <span>
#include <vector>

namespace wr::game {

inline constexpr int kOffersInFocus = 3;

struct FocusOffer {
    int price = 0;           ///< still to pay
    bool onSale = true;      ///< false once bought (it shows no price either way)
    bool goal = false;       ///< the next goal points at it
    bool underfoot = false;  ///< the player stands on it
};

/// Which offers show their price and words: the next goal's and the cheapest others, three in
/// all (of equal prices the first), and besides them always the one the player stands on.
/// `shown` gets one entry per offer; offers not on sale are never shown here.
void ChooseOffersInFocus(std::span<const FocusOffer> offers, std::vector<bool>& shown);

}  // namespace wr::game
