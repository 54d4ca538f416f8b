#pragma once
// An upgrade definition: a plain data component on an asset object of the level.
#include "game/beds/EUpgradeType.h"
#include "platform/core/component.h"

namespace wr::game {

class SO_Upgrade : public Component {
public:
    EUpgradeType UpgradeType = EUpgradeType::BED;
};

}  // namespace wr::game
