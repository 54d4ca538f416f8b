#include "game/core/CASH_Bundle_POS.h"

#include <algorithm>
#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/Misc_Money.h"
#include "game/core/core_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

CASH_Bundle_POS* CASH_Bundle_POS::Instance = nullptr;

void CASH_Bundle_POS::onCreate() { Instance = this; }

void CASH_Bundle_POS::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CASH_Bundle_POS::ADD_Cash_Bundle() {
    const int slots = static_cast<int>(All_CASH_Obj.size());
    if (slots > 0 && Manager_Game::Instance) {
        // A desk set up with a counter beyond its slots still puts the pile on a real one.
        const GameObject* slot = All_CASH_Obj[std::clamp(CASH_ID, 0, slots - 1)].get();
        const GameObject& at = slot ? *slot : object();
        const TemplateRef& money = Manager_Game::Instance->PF_Money;
        GameObject* pile = scene().instantiate(money, at.position(), at.rotation());
        if (!pile || !pile->getComponent<Misc_Money>()) {
            engine().log.write("no money pile template to copy: '" + money.name + "'");
            if (pile) scene().destroy(*pile);
        }
    }
    if (CASH_ID < slots - 1) ++CASH_ID;
}

void CASH_Bundle_POS::Remove_Cash_Bundle() {
    if (CASH_ID <= 0) return;
    --CASH_ID;
    if (CASH_ID < static_cast<int>(All_Image_Anim_Obj.size()))
        if (GameObject* anim = All_Image_Anim_Obj[CASH_ID].get()) anim->setActive(true);
}

void describe(TypeBuilder<CASH_Bundle_POS>& type) {
    type.field("All_CASH_Obj", &CASH_Bundle_POS::All_CASH_Obj)
        .field("All_Image_Anim_Obj", &CASH_Bundle_POS::All_Image_Anim_Obj)
        .field("CASH_ID", &CASH_Bundle_POS::CASH_ID)
        .field("collect_deley", &CASH_Bundle_POS::collect_deley);
}

}  // namespace wr::game
