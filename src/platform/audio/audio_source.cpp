/*
 * Records a play request as state the audio bridge reads.
 */
#include "platform/audio/audio_source.h"

#include "platform/engine/engine.h"

namespace wr {

void AudioSource::Play() {
    playing = true;
    ++playCount;
    startedAt = engine().time.now();
}

}  // namespace wr
