#pragma once
#include <vector>

#include "platform/core/ref.h"

namespace wr::game {

/// The cash desk's pile slots: each payment puts a money pile on the current slot.
class CASH_Bundle_POS : public Component {
public:
    /// The cash desk of the scene; the last one created wins.
    static CASH_Bundle_POS* Instance;
    std::vector<ObjectRef> All_CASH_Obj;        ///< pile slots, in order
    std::vector<ObjectRef> All_Image_Anim_Obj;  ///< one animation object per slot, switched on at each collection
    int CASH_ID = 0;                            ///< slot of the next pile, at most the last slot
    float collect_deley = 0.0f;                 ///< game seconds of the last collection of any pile

    /// A new pile of the money template at the current slot, then the next slot.
    void ADD_Cash_Bundle();
    /// One slot back and that slot's animation object on; nothing at slot 0.
    void Remove_Cash_Bundle();

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace wr::game
