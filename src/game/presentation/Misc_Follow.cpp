/*
 * Places its object at the target's position plus the offset, at start and on each late step;
 * without a target it stays put.
 */
#include "game/presentation/Misc_Follow.h"

#include "game/presentation/presentation_types.h"

namespace wr::game {

void Misc_Follow::onStart() { onLate(); }

void Misc_Follow::onLate() {
    if (const GameObject* t = target.get()) object().setPosition(t->position() + offset);
}

void describe(TypeBuilder<Misc_Follow>& type) {
    type.field("target", &Misc_Follow::target).field("offset", &Misc_Follow::offset);
}

}  // namespace wr::game
