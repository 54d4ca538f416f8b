#pragma once
#include "platform/core/component.h"

namespace wr::game {

/// Bed factory and the lists of empty and full beds.
class Manager_Upgrades : public Component {};

}  // namespace wr::game
