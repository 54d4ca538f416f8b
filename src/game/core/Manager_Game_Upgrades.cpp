// The upgrade steps: each button's handler buys the next step of its row of the purchase catalogue.
#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/purchase_catalogue.h"
#include "game/core/ui_helpers.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {

using G = Manager_Game;

// The slot counts steps already bought: 0, 1 and 2 leave one to buy, 3 means finished.
bool stepsLeft(const PrefsStore& p, const char* slotKey) { return p.getInt(slotKey) < G::MAX_UPG_SLOT_Limit; }

float stepSize(const PrefsStore& p, const UpgradeStep& u) {
    return (p.getFloat(u.high) - p.getFloat(u.low)) / static_cast<float>(G::MAX_UPG_SLOT_Limit);
}

std::string nextStepText(const PrefsStore& p, const UpgradeStep& u) {
    const std::string size = u.isInt ? std::to_string(u.intChange) : fixedText(stepSize(p, u), u.decimals);
    return (u.falls ? "-" : "+") + size;
}

}  // namespace

void Manager_Game::WriteUpgradePanelTexts() {
    for (const Purchasable& row : Catalogue())
        if (row.kind == PurchaseKind::UpgradeStep) WriteUpgradeTexts(row);
}

void Manager_Game::WriteUpgradeTexts(const Purchasable& row) {
    const PrefsStore& p = engine().prefs;
    const UpgradeStep& u = *row.step;
    // The stack shows the limit the player has now, which is 1 during the tutorial.
    const std::string value = u.isInt ? std::to_string(P_Hand_ITEM_LIMIT) : fixedText(p.getFloat(u.value), u.decimals);
    setText(this->*u.valueLabel, u.valuePrefix + value);
    const bool open = stepsLeft(p, row.storeKey);
    setText(this->*u.nextLabel, open ? nextStepText(p, u) : "MAX");
    setInteractable(this->*u.button, open);
}

void Manager_Game::BT_PLAYER_STACK_UPGRADE() { BuyUpgradeStep("BTN_Stack"); }
void Manager_Game::BT_PLAYER_MOVE_SPEED_UPGRADE() { BuyUpgradeStep("BTN_Speed"); }
void Manager_Game::BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE() { BuyUpgradeStep("BTN_Buffer"); }
void Manager_Game::BT_PLAYER_Skill_UPGRADE() { BuyUpgradeStep("BTN_Skill"); }

void Manager_Game::BuyUpgradeStep(const char* botName) {
    const Purchasable* row = FindByBotName(botName);
    if (!row || !row->step) return;
    const UpgradeStep& u = *row->step;
    PrefsStore& p = engine().prefs;
    if (!stepsLeft(p, row->storeKey)) {
        WriteUpgradeTexts(*row);  // a press on a finished upgrade only shows it as finished
        return;
    }
    const int price = PriceOf(*row, this);
    if (!CanPay(price)) return;
    // Stored, then paid for: a run ended between the two never loses a paid step.
    if (u.isInt) {
        p.setInt(u.value, saturatingAdd(p.getInt(u.value), u.intChange));
    } else {
        const float change = stepSize(p, u);
        p.setFloat(u.value, u.falls ? p.getFloat(u.value) - change : p.getFloat(u.value) + change);
    }
    p.setInt(row->storeKey, saturatingAdd(p.getInt(row->storeKey), 1));
    // A bought stack step lifts the tutorial's limit of one item too.
    if (u.isInt) P_Hand_ITEM_LIMIT = p.getInt(u.value);
    DecreaseCurrency(price);
    WriteUpgradeTexts(*row);
    if (u.logPrefix) engine().log.write(u.logPrefix + shortestText(p.getFloat(u.value)));
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_upgrade_CLICK_Sound();
}

}  // namespace wr::game
