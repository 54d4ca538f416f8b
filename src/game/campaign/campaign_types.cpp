/*
 * Enters the campaign's component in the registry under its class name.
 */
#include "game/campaign/campaign_types.h"

#include "game/campaign/Campaign_NextHospital.h"

namespace wr::game {

void registerCampaignTypes(ComponentRegistry& r) { addType<Campaign_NextHospital>(r, "Campaign_NextHospital"); }

}  // namespace wr::game
