#pragma once
// A cash desk for the small ward: pile slots in a row with their animation objects, the money
// template the game manager copies, a burst on the player for each pick-up, and the desk's zone.
#include <string>
#include <vector>

#include "game/core/CASH_Bundle_POS.h"
#include "game/core/Cashier_Trigger_Check.h"
#include "game/core/Misc_Money.h"
#include "game/support/ward.h"
#include "platform/audio/particle_effect.h"

namespace wr::game::test {

/// Trigger sphere of a money pile, units.
inline constexpr float kPileRadius = 0.3f;

/// The ward's money template: a trigger sphere on the Money layer with its visible pile as a child.
inline GameObject& makeMoney(Ward& w, Scene& s, GameObject* parent) {
    GameObject& m = s.createObject("Money", parent);
    m.setLayer(w.layer("Money"));
    auto& c = m.addComponent<Collider>("Collider");
    c.shape = ColliderShape::Sphere;
    c.radius = kPileRadius;
    c.isTrigger = true;
    auto& money = m.addComponent<Misc_Money>("Misc_Money");
    money.Child_Obj = &s.createObject("Pile", &m);
    return m;
}

struct CashDesk {
    GameObject* object = nullptr;
    CASH_Bundle_POS* desk = nullptr;
    std::vector<GameObject*> slots;
    std::vector<GameObject*> anims;  // switched off at the start
    GameObject* zone = nullptr;
    ParticleEffect* burst = nullptr;  // the player's Collect_Effect

    /// Indices of the animation objects switched on now.
    std::vector<int> animsOn() const {
        std::vector<int> on;
        for (std::size_t i = 0; i < anims.size(); ++i)
            if (anims[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }
};

struct CashDeskOptions {
    int slots = 4;
    Vec3 at{-4, 1.06f, -7};          // desk; slot i sits 0.5 * i to its right, turned 30 * i degrees
    Vec3 zoneAt{-5, 1.06f, -5};      // a 2-unit cube beside the cash place
};

/// Adds the desk, its zone and the money template to a ward that is already built.
inline CashDesk addCashDesk(Ward& w, CashDeskOptions o = {}) {
    Scene& s = w.scene;
    CashDesk d;
    w.templates.makers["Money"] = [&w](Scene& sc, GameObject* parent) -> GameObject& { return makeMoney(w, sc, parent); };
    w.game->PF_Money = {"Money"};

    d.object = &s.createObject("CashDesk");
    d.object->setPosition(o.at);
    d.desk = &d.object->addComponent<CASH_Bundle_POS>("CASH_Bundle_POS");
    for (int i = 0; i < o.slots; ++i) {
        const std::string n = std::to_string(i);
        GameObject& slot = s.createObject("Slot_" + n, d.object);
        slot.setLocalPosition({0.5f * static_cast<float>(i), 0, 0});
        slot.setLocalEulerAngles({0, 30.0f * static_cast<float>(i), 0});
        GameObject& anim = s.createObject("Anim_" + n, d.object);
        anim.setActive(false);
        d.slots.push_back(&slot);
        d.anims.push_back(&anim);
        d.desk->All_CASH_Obj.emplace_back(&slot);
        d.desk->All_Image_Anim_Obj.emplace_back(&anim);
    }
    s.place(*d.object);

    d.zone = &s.createObject("CashZone");
    d.zone->setPosition(o.zoneAt);
    auto& zc = d.zone->addComponent<Collider>("Collider");
    zc.shape = ColliderShape::Box;
    zc.size = {2, 2, 2};
    zc.isTrigger = true;
    d.zone->addComponent<Cashier_Trigger_Check>("Cashier_Trigger_Check");
    s.place(*d.zone);

    GameObject& fx = s.createObject("CollectFx", w.playerObj);
    d.burst = &fx.addComponent<ParticleEffect>("ParticleEffect");
    s.place(fx);
    w.player->Collect_Effect = &fx;
    return d;
}

/// Every money pile in the scene that is not on its way out, in creation order.
inline std::vector<Misc_Money*> piles(const Ward& w) {
    std::vector<Misc_Money*> out;
    for (Component* c : w.scene.components())
        if (auto* m = dynamic_cast<Misc_Money*>(c); m && !m->object().isPendingDestroy()) out.push_back(m);
    return out;
}

}  // namespace wr::game::test
