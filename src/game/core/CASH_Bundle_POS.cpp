/*
 * Lays money piles on a desk's slots, one slot per payment, and heaps them on the last slot once
 * the others are used. CASH_ID is the next slot and also picks the animation when a bundle is
 * removed. When the last slot's heap reaches its cap, payments are added to the top pile instead
 * of making new ones.
 */
#include "game/core/CASH_Bundle_POS.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/Misc_Money.h"
#include "game/core/core_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

CASH_Bundle_POS* CASH_Bundle_POS::Instance = nullptr;

void CASH_Bundle_POS::onCreate() { Instance = this; }

void CASH_Bundle_POS::onDestroy() {
    // A newer desk may have taken over Instance, so only its current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void CASH_Bundle_POS::ADD_Cash_Bundle() {
    const int slots = static_cast<int>(All_CASH_Obj.size());
    if (slots > 0 && Manager_Game::Instance) {
        // A desk set up with a counter beyond its slots still puts the pile on a real one.
        const int at = std::clamp(CASH_ID, 0, slots - 1);
        const bool last = at == slots - 1;
        Misc_Money* top = last && lastSlotPiles() >= kLastSlotPileCap ? topOfHeap() : nullptr;
        // Compared by subtraction so the sum cannot overflow; a top pile too close to INT_MAX gets
        // a new pile beside it instead.
        if (top && top->CurrencyValue <= INT_MAX - paymentValue_) {
            top->CurrencyValue += paymentValue_;
            ++top->Payments;
        } else {
            const GameObject* slot = All_CASH_Obj[at].get();
            // An empty slot reference puts the pile at the desk's own position.
            const GameObject& where = slot ? *slot : object();
            const TemplateRef& money = Manager_Game::Instance->PF_Money;
            GameObject* pile = scene().instantiate(money, where.position(), where.rotation());
            Misc_Money* m = pile ? pile->getComponent<Misc_Money>() : nullptr;
            if (!m) {
                engine().log.write("no money pile template to copy: '" + money.name + "'");
                if (pile) scene().destroy(*pile);
            } else {
                // Remembers what one payment is worth for later merging: at 10 per pile, a top
                // pile of 30 becomes 40.
                paymentValue_ = m->CurrencyValue;
                if (last) {
                    // Counted before the new pile joins heap_, so the first one gets layer 0.
                    raiseOnHeap(*m, lastSlotPiles());
                    heap_.emplace_back(m);
                }
            }
        }
    }
    // Advances even if no pile was made, and stops at the last slot: four slots give 0, 1, 2, 3,
    // 3.
    if (CASH_ID < slots - 1) ++CASH_ID;
}

int CASH_Bundle_POS::lastSlotPiles() {
    // Piles touched, flown off or collected have left the heap.
    heap_.erase(std::remove_if(heap_.begin(), heap_.end(), [](const Ref<Misc_Money>& m) { return !m || !m->OnDesk(); }),
                heap_.end());
    return static_cast<int>(heap_.size());
}

Misc_Money* CASH_Bundle_POS::topOfHeap() {
    // Called for its pruning, so back() is a pile still on the desk.
    lastSlotPiles();
    return heap_.empty() ? nullptr : heap_.back().get();
}

void CASH_Bundle_POS::raiseOnHeap(Misc_Money& pile, int below) const {
    GameObject* visible = pile.Child_Obj.get();
    if (!visible || Heap_Layer_Height <= 0.0f) return;
    // With Heap_Max_Layers 3, counts of 0, 1, 2 and 5 give layers 0, 1, 2 and 2; a maximum of 0
    // keeps every pile flat.
    const int layer = std::clamp(below, 0, std::max(0, Heap_Max_Layers - 1));
    const Vec3 p = visible->localPosition();
    visible->setLocalPosition({p.x, p.y + Heap_Layer_Height * static_cast<float>(layer), p.z});
}

void CASH_Bundle_POS::Remove_Cash_Bundle() {
    if (CASH_ID <= 0) return;
    // Steps back first, so going from 3 to 2 plays animation 2.
    --CASH_ID;
    if (CASH_ID < static_cast<int>(All_Image_Anim_Obj.size()))
        if (GameObject* anim = All_Image_Anim_Obj[CASH_ID].get()) anim->setActive(true);
}

void describe(TypeBuilder<CASH_Bundle_POS>& type) {
    type.field("All_CASH_Obj", &CASH_Bundle_POS::All_CASH_Obj)
        .field("All_Image_Anim_Obj", &CASH_Bundle_POS::All_Image_Anim_Obj)
        .field("CASH_ID", &CASH_Bundle_POS::CASH_ID)
        .field("collect_deley", &CASH_Bundle_POS::collect_deley)
        .field("Heap_Layer_Height", &CASH_Bundle_POS::Heap_Layer_Height, kFieldNotNegative)
        .field("Heap_Max_Layers", &CASH_Bundle_POS::Heap_Max_Layers, kFieldNotNegative);
}

}  // namespace wr::game
