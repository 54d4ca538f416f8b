#include "game/player/player_types.h"

#include "game/player/Controller_Player.h"

namespace wr::game {

void registerPlayerTypes(ComponentRegistry& r) {
    using P = Controller_Player;
    r.add<P>("Controller_Player")
        .field("movementSpeed", &P::movementSpeed)
        .field("rotationSpeed", &P::rotationSpeed)
        .field("animator", &P::animator)
        .shown<Ref<CharacterMover>>("characterMover", [](const P& p) { return p.characterMover; })
        .field("MovementVector", &P::MovementVector)
        .field("TouchMovementThreshold", &P::TouchMovementThreshold)
        .field("MouseStart", &P::MouseStart)
        .field("MouseStartToCurrentDistance", &P::MouseStartToCurrentDistance);
}

}  // namespace wr::game
