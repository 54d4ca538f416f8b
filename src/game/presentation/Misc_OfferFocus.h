#pragma once
#include <vector>

#include "game/presentation/offer_focus.h"
#include "platform/core/ref.h"

namespace wr::game {

class Misc_Affordable;
class Misc_NextGoal;

/// Keeps the floor from reading as a shop: of the pads and zones on sale, only the next goal's,
/// the cheapest others (three in all) and the one underfoot show their price and words; the
/// rest turn quiet (Misc_Affordable draws them). Drawing only: every pad stays buyable.
class Misc_OfferFocus : public Component {
public:
    Ref<Misc_NextGoal> nextGoal;  ///< its target is "the next goal's" offer

    Misc_OfferFocus() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

private:
    void Decide();

    double nextDecision_ = 0.0;
    std::vector<Misc_Affordable*> found_;  // scratch, rebuilt at each decision
    std::vector<FocusOffer> offers_;
    std::vector<bool> shown_;
};

}  // namespace wr::game
