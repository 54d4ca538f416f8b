#include "platform/anim/clip_player.h"

#include "platform/engine/engine.h"

namespace wr {

void ClipPlayer::Play(std::string_view clip) {
    lastClip = std::string(clip);
    ++playCount;
    lastPlayedAt = engine().time.now();
}

}  // namespace wr
