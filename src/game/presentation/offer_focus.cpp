#include "game/presentation/offer_focus.h"

namespace wr::game {

void ChooseOffersInFocus(std::span<const FocusOffer> offers, std::vector<bool>& shown) {
    shown.assign(offers.size(), false);
    int taken = 0;
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (offers[i].onSale && offers[i].goal && taken < kOffersInFocus) {
            shown[i] = true;
            ++taken;
        }
    // The cheapest of the rest fill the places left, one pass per place: a handful of offers.
    for (; taken < kOffersInFocus; ++taken) {
        std::size_t best = offers.size();
        for (std::size_t i = 0; i < offers.size(); ++i)
            if (offers[i].onSale && !shown[i] && (best == offers.size() || offers[i].price < offers[best].price)) best = i;
        if (best == offers.size()) break;
        shown[best] = true;
    }
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (offers[i].onSale && offers[i].underfoot) shown[i] = true;
}

}  // namespace wr::game
