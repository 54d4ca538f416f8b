/*
 * Registers Controller_Player under its class name, handing the UI system on for its handlers.
 */
#include "game/player/player_types.h"

#include "game/player/Controller_Player.h"

namespace wr::game {

void registerPlayerTypes(ComponentRegistry& r, UiSystem& ui) {
    addType<Controller_Player>(r, "Controller_Player", ui);
}

}  // namespace wr::game
