#pragma once
#include "platform/core/component.h"

namespace wr::game {

/// The character the player steers.
class Controller_Player : public Component {};

}  // namespace wr::game
