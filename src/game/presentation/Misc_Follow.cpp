#include "game/presentation/Misc_Follow.h"

namespace wr::game {

void Misc_Follow::onStart() { onLate(); }

void Misc_Follow::onLate() {
    if (const GameObject* t = target.get()) object().setPosition(t->position() + offset);
}

}  // namespace wr::game
