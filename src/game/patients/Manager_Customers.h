#pragma once
#include "platform/core/component.h"

namespace wr::game {

/// Spawns patients and keeps the list of the living ones.
class Manager_Customers : public Component {};

}  // namespace wr::game
