#pragma once
#include <vector>

#include "platform/core/ref.h"

namespace wr::game {

class Misc_Money;

/// The cash desk's pile slots: each payment puts a money pile on the current slot.
class CASH_Bundle_POS : public Component {
public:
    /// The cash desk of the scene; the last one created wins.
    static CASH_Bundle_POS* Instance;
    std::vector<ObjectRef> All_CASH_Obj;        ///< pile slots, in order
    std::vector<ObjectRef> All_Image_Anim_Obj;  ///< one animation object per slot, switched on at each collection
    int CASH_ID = 0;                            ///< slot of the next pile, at most the last slot
    float collect_deley = 0.0f;                 ///< game seconds of the last collection of any pile
    /// Drawing of the heap on the last slot: each pile there shows this much above the one
    /// before, up to `Heap_Max_Layers` layers; the piles themselves stay on the slot.
    float Heap_Layer_Height = 0.0f;
    int Heap_Max_Layers = 1;

    /// Piles lying untouched on the last slot beyond which a payment adds its value to the top
    /// pile instead of making a new one: a desk nobody empties for hours stays a few objects.
    static constexpr int kLastSlotPileCap = 60;

    /// A new pile of the money template at the current slot, then the next slot; on a last
    /// slot already holding `kLastSlotPileCap` piles, the payment goes onto the top pile.
    void ADD_Cash_Bundle();
    /// One slot back and that slot's animation object on; nothing at slot 0.
    void Remove_Cash_Bundle();

    /// Untouched piles on the last slot now.
    int lastSlotPiles();

    void onCreate() override;
    void onDestroy() override;

private:
    /// The top pile of the last slot that can still take a payment, or null.
    Misc_Money* topOfHeap();
    void raiseOnHeap(Misc_Money& pile, int below) const;

    std::vector<Ref<Misc_Money>> heap_;  // piles put on the last slot, oldest first
    int paymentValue_ = 0;               // what one pile of the template is worth
};

}  // namespace wr::game
