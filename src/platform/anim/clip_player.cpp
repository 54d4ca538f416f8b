#include "platform/anim/clip_player.h"

#include "platform/engine/engine.h"

namespace wr {

void ClipPlayer::Play(std::string_view clip) {
    lastClip.assign(clip.data(), clip.size());  // reuses its room: doors play clips all day
    ++playCount;
    lastPlayedAt = engine().time.now();
}

}  // namespace wr
