#include "game/presentation/Misc_PadProgress.h"

#include <algorithm>

#include "game/hotspots/Manager_Hotspot.h"
#include "platform/core/game_object.h"

namespace wr::game {

void Misc_PadProgress::onStart() {
    // The price the scene gives is the whole of it: a partly paid price is never stored.
    if (const Manager_Hotspot* h = hotspot.get()) startPrice_ = h->hotspotPrice;
    onFrame();
}

void Misc_PadProgress::onFrame() {
    const Manager_Hotspot* h = hotspot.get();
    if (!h || startPrice_ <= 0) return;
    paid_ = std::clamp(1.0f - static_cast<float>(h->hotspotPrice) / static_cast<float>(startPrice_), 0.0f, 1.0f);
    object().setLocalScale({paid_, 1.0f, paid_});
}

}  // namespace wr::game
