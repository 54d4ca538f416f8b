#pragma once
#include <vector>

#include "platform/core/ref.h"

namespace wr::game {

/// Chooses a patient's body look when it comes to life; the last look is kept for VIPs.
class Random_Customer : public Component {
public:
    std::vector<ObjectRef> All_Cust_Obj;
    int RR = 0;  ///< index of the shown look

    /// Shows the VIP look (the last) only.
    void START_VIP_MAN();

    void onEnable() override;

private:
    void showOnly(int index);
};

}  // namespace wr::game
