/*
 * Sells the stepwise player upgrades and writes their panel texts. The hand limit is a whole
 * number with its own code, while speed, dispensing time and skill share one path driven by
 * FloatUpgrade tables. Each purchase checks the steps left, then the balance, stores the new value
 * and step count, pays, and only then rewrites the labels from the stored state.
 */
#include <string>

#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"

namespace wr::game {

/// One of the upgrades kept as a float: its keys, its panel texts and its log line.
struct FloatUpgrade {
    const char* value;
    const char* slot;
    const char* high;  // the step is (high - low) / MAX_UPG_SLOT_Limit, added or, when `falls`, taken off
    const char* low;
    bool falls;
    int decimals;  // of both labels
    const char* valuePrefix;
    const char* logPrefix;
    // Member pointers let these constant tables name a label or button before any manager exists;
    // the code resolves them with this->*.
    Ref<Label> Manager_Game::*valueLabel;
    Ref<Label> Manager_Game::*nextLabel;
    ObjectRef Manager_Game::*button;
};

namespace {

using G = Manager_Game;

const FloatUpgrade kSpeed{.value = keys::PlayerMoveSpeed, .slot = keys::PlayerMoveSpeedSlot,
                          .high = keys::PlayerMoveSpeedMax, .low = keys::PlayerMoveSpeedMin,
                          .falls = false, .decimals = 1, .valuePrefix = "SPEED : ", .logPrefix = "Player Speed : ",
                          .valueLabel = &G::P_SPEED_Current_UPG_TXT, .nextLabel = &G::P_SPEED_UPG_NXT_Inc_TXT,
                          .button = &G::BTN_P_Speed_UPGRADE};
// The dispensing time falls from its "_MIN" key (the start) to its smaller "_MAX" key.
const FloatUpgrade kBuffer{.value = keys::PlayerBufferSpeed, .slot = keys::PlayerBufferSpeedSlot,
                           .high = keys::PlayerBufferSpeedMin, .low = keys::PlayerBufferSpeedMax,
                           .falls = true, .decimals = 1, .valuePrefix = "TIME : ", .logPrefix = "Player BUFFER : ",
                           .valueLabel = &G::P_Buffer_Current_UPG_TXT, .nextLabel = &G::P_Buffer_UPG_NXT_Inc_TXT,
                           .button = &G::BTN_P_Buffer_UPGRADE};
const FloatUpgrade kSkill{.value = keys::PlayerSkill, .slot = keys::PlayerSkillSlot,
                          .high = keys::PlayerSkillMax, .low = keys::PlayerSkillMin,
                          .falls = false, .decimals = 0, .valuePrefix = "SKILL : ", .logPrefix = "PLAYER_SKILL : ",
                          .valueLabel = &G::P_Skill_Current_UPG_TXT, .nextLabel = &G::P_Skill_UPG_NXT_Inc_TXT,
                          .button = &G::BTN_P_Skill_Upgrade};

// The slot counts steps already bought: 0, 1 and 2 leave one to buy, 3 means finished.
bool stepsLeft(const PrefsStore& p, const char* slotKey) { return p.getInt(slotKey) < G::MAX_UPG_SLOT_Limit; }

// Taken from the two fixed ends rather than the current value, so the steps are equal. With the
// first-run defaults, skill moves by (100 - 40) / 3 = 20, giving 40, 60, 80 and 100.
float stepSize(const PrefsStore& p, const FloatUpgrade& u) {
    return (p.getFloat(u.high) - p.getFloat(u.low)) / static_cast<float>(G::MAX_UPG_SLOT_Limit);
}

}  // namespace

void Manager_Game::WriteUpgradePanelTexts() {
    WriteStackTexts();
    WriteFloatUpgradeTexts(kSpeed);
    WriteFloatUpgradeTexts(kBuffer);
    WriteFloatUpgradeTexts(kSkill);
}

void Manager_Game::WriteStackTexts() {
    const bool open = stepsLeft(engine().prefs, keys::PlayerHandItemLimitSlot);
    setText(UPG_NXT_Inc_TXT, open ? "+2" : "MAX");
    setInteractable(BTN_UPGRADE, open);
    // Shows the live limit, which the tutorial may hold below the saved one.
    setText(Current_UPG_TXT, "STACK : " + std::to_string(P_Hand_ITEM_LIMIT));
}

void Manager_Game::WriteFloatUpgradeTexts(const FloatUpgrade& u) {
    const PrefsStore& p = engine().prefs;
    setText(this->*u.valueLabel, u.valuePrefix + fixedText(p.getFloat(u.value), u.decimals));
    const bool open = stepsLeft(p, u.slot);
    // With high above low the step size is positive, so the sign has to come from `falls`.
    setText(this->*u.nextLabel, open ? (u.falls ? "-" : "+") + fixedText(stepSize(p, u), u.decimals) : "MAX");
    setInteractable(this->*u.button, open);
}

void Manager_Game::BT_PLAYER_STACK_UPGRADE() {
    PrefsStore& p = engine().prefs;
    if (!stepsLeft(p, keys::PlayerHandItemLimitSlot)) {
        WriteStackTexts();  // a press on a finished upgrade only shows it as finished
        return;
    }
    if (!CanPay(Upgrade_price)) return;
    // The 2 must agree with the "+2" label in WriteStackTexts. From the default 4, three steps
    // give 6, 8 and 10.
    p.setInt(keys::PlayerHandItemLimit, saturatingAdd(p.getInt(keys::PlayerHandItemLimit), 2));
    p.setInt(keys::PlayerHandItemLimitSlot, saturatingAdd(p.getInt(keys::PlayerHandItemLimitSlot), 1));
    // A bought step lifts the tutorial's limit of one item too.
    P_Hand_ITEM_LIMIT = p.getInt(keys::PlayerHandItemLimit);
    DecreaseCurrency(Upgrade_price);
    WriteStackTexts();
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_upgrade_CLICK_Sound();
}

void Manager_Game::BT_PLAYER_MOVE_SPEED_UPGRADE() { BuyFloatUpgradeStep(kSpeed); }
void Manager_Game::BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE() { BuyFloatUpgradeStep(kBuffer); }
void Manager_Game::BT_PLAYER_Skill_UPGRADE() { BuyFloatUpgradeStep(kSkill); }

void Manager_Game::BuyFloatUpgradeStep(const FloatUpgrade& u) {
    PrefsStore& p = engine().prefs;
    if (!stepsLeft(p, u.slot)) {
        WriteFloatUpgradeTexts(u);  // a press on a finished upgrade only shows it as finished
        return;
    }
    if (!CanPay(Upgrade_price)) return;
    const float step = stepSize(p, u);
    // Dispensing time drops by about 0.27 a step, from 1.5 to 1.23, 0.97 and 0.7.
    p.setFloat(u.value, u.falls ? p.getFloat(u.value) - step : p.getFloat(u.value) + step);
    p.setInt(u.slot, saturatingAdd(p.getInt(u.slot), 1));
    DecreaseCurrency(Upgrade_price);
    // Runs after the slot is stored, so the third purchase at once shows "MAX" and disables the
    // button.
    WriteFloatUpgradeTexts(u);
    engine().log.write(u.logPrefix + shortestText(p.getFloat(u.value)));
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_upgrade_CLICK_Sound();
}

}  // namespace wr::game
