#pragma once
#include "platform/core/component.h"

namespace wr::game {

/// Makes treatment items.
class Manager_Treatments : public Component {};

}  // namespace wr::game
