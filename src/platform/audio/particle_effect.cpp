/*
 * Records each play as a higher count and a new start time.
 */
#include "platform/audio/particle_effect.h"

#include "platform/engine/engine.h"

namespace wr {

void ParticleEffect::Play() {
    ++playCount;
    startedAt = engine().time.now();
}

}  // namespace wr
