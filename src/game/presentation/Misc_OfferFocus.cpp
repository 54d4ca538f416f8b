#include "game/presentation/Misc_OfferFocus.h"

#include <cmath>

#include "game/core/Manager_Game.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Misc_Affordable.h"
#include "game/presentation/Misc_NextGoal.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace wr::game {

namespace {

constexpr double kDecideEvery = 0.1;  // seconds of game time: a stepped-on pad speaks up at once

bool live(const Component& c) { return c.isEnabled() && c.object().activeInHierarchy() && !c.object().isPendingDestroy(); }

// A zone has no record of who stands in it: its trigger box, seen from above, holds the player.
bool standsIn(const GameObject& zone, const Vec3& feet) {
    const Collider* box = zone.getComponent<Collider>();
    if (!box || box->shape != ColliderShape::Box) return false;
    const Vec3 c = zone.position() + box->center;
    return std::fabs(feet.x - c.x) <= box->size.x * 0.5f && std::fabs(feet.z - c.z) <= box->size.z * 0.5f;
}

}  // namespace

void Misc_OfferFocus::onStart() {
    Decide();
    for (std::size_t i = 0; i < found_.size(); ++i) found_[i]->quiet = !shown_[i] && offers_[i].onSale;
}

void Misc_OfferFocus::onLate() {
    const double now = engine().time.frameTime;
    if (now < nextDecision_) return;
    nextDecision_ = now + kDecideEvery;
    Decide();
    for (std::size_t i = 0; i < found_.size(); ++i) found_[i]->quiet = !shown_[i] && offers_[i].onSale;
}

void Misc_OfferFocus::Decide() {
    found_.clear();
    offers_.clear();
    const Misc_NextGoal* goal = nextGoal.get();
    const GameObject* target = goal && goal->kind() == GoalKind::Buy ? goal->target().get() : nullptr;
    const Manager_Game* game = Manager_Game::Instance;
    const Controller_Player* player = game ? game->Player.get() : nullptr;
    for (Component* c : engine().scene.components()) {
        if (c->typeId() != componentTypeId<Misc_Affordable>()) continue;
        auto* a = static_cast<Misc_Affordable*>(c);
        if (a->button.get()) continue;  // a dialog's button, not something on the floor
        if (!live(*a)) {
            a->quiet = true;  // an area opening later shows no burst of prices before the next choice
            continue;
        }
        FocusOffer o;
        o.price = a->Price();
        o.onSale = !a->Bought() && o.price > 0;
        o.goal = target == &a->object();
        if (const Manager_Hotspot* pad = a->hotspot.get()) o.underfoot = static_cast<bool>(pad->Player);
        else o.underfoot = player && standsIn(a->object(), player->object().position());
        found_.push_back(a);
        offers_.push_back(o);
    }
    ChooseOffersInFocus(offers_, shown_);
}

void describe(TypeBuilder<Misc_OfferFocus>& type) { type.field("nextGoal", &Misc_OfferFocus::nextGoal); }

}  // namespace wr::game
