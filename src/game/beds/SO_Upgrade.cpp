/*
 * Describes the upgrade kind that a definition holds.
 */
#include "game/beds/SO_Upgrade.h"

#include "game/beds/beds_types.h"

namespace wr::game {

void describe(TypeBuilder<SO_Upgrade>& type) { type.field("UpgradeType", &SO_Upgrade::UpgradeType); }

}  // namespace wr::game
