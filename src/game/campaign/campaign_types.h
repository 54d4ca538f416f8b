/*
 * Declares how the campaign's component is registered and its fields described.
 */
#pragma once
#include "platform/level/component_registry.h"

namespace wr::game {

class Campaign_NextHospital;

void registerCampaignTypes(ComponentRegistry& registry);
void describe(TypeBuilder<Campaign_NextHospital>& type);

}  // namespace wr::game
