#include "game/presentation/Misc_PadProgress.h"

#include <algorithm>

#include "game/hotspots/Manager_Hotspot.h"
#include "game/presentation/presentation_types.h"
#include "platform/audio/particle_effect.h"
#include "platform/core/game_object.h"

namespace wr::game {

void Misc_PadProgress::onStart() {
    // The whole price the scene gives, also when a part of it was paid in an earlier run.
    if (const Manager_Hotspot* h = hotspot.get()) startPrice_ = h->scenePrice();
    onFrame();
}

void Misc_PadProgress::onFrame() {
    const Manager_Hotspot* h = hotspot.get();
    if (!h || startPrice_ <= 0) return;
    const bool wasPaid = paid_ >= 1.0f;
    paid_ = std::clamp(1.0f - static_cast<float>(h->hotspotPrice) / static_cast<float>(startPrice_), 0.0f, 1.0f);
    object().setLocalScale({paid_, 1.0f, paid_});
    if (paid_ >= 1.0f && !wasPaid) Celebrate();
}

void Misc_PadProgress::Celebrate() {
    GameObject* burst = Confetti.get();
    if (!burst) return;
    // The pad goes at the end of this frame: the burst leaves it first, to play out on its own.
    burst->setParent(nullptr, true);
    burst->setActive(true);
    if (auto* effect = burst->getComponent<ParticleEffect>()) effect->Play();
}

void describe(TypeBuilder<Misc_PadProgress>& type) {
    type.field("hotspot", &Misc_PadProgress::hotspot)
        .field("Confetti", &Misc_PadProgress::Confetti)
        .shown<float>("paid", [](const Misc_PadProgress& p) { return p.paid(); });
}

}  // namespace wr::game
