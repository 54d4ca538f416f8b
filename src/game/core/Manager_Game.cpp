/*
 * Keeps the running game's money and shared scene references, and makes them reachable through
 * Instance. Creation first fills in a new store's defaults and then reads the hand limit, balance,
 * panel texts and hires back from it, so the order of those steps matters. Later gains and
 * payments update the balance, the run's totals, the display and finally the store. Alongside
 * this, a routine raises Customer_wait every 1.2 seconds, and describe ties fields and button
 * handlers to their names.
 */
#include "game/core/Manager_Game.h"

#include <algorithm>
#include <utility>

#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_UI.h"
#include "game/core/SLayers_traits.h"
#include "game/core/core_types.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/patients/Manager_Customers.h"
#include "game/player/Controller_Player.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace wr::game {

Manager_Game* Manager_Game::Instance = nullptr;

void Manager_Game::onCreate() {
    engine().time.targetFrameRate = 60;
    // Has to precede the reads below: on a new store the balance would otherwise miss its starting
    // 50.
    WriteFirstRunDefaults();
    PrefsStore& prefs = engine().prefs;
    // An unfinished tutorial always starts again from its first step.
    if (prefs.getInt(keys::GameInfoTutorial) < keys::kTutorialFinished) prefs.setInt(keys::GameInfoTutorial, 0);
    // Comes after the tutorial reset, because it tests the tutorial step, and before the panel
    // texts, because they print P_Hand_ITEM_LIMIT.
    ApplyHandLimit();
    Instance = this;
    ManagerUpgrades = getComponent<Manager_Upgrades>();
    ManagerTreatments = getComponent<Manager_Treatments>();
    ManagerCustomers = getComponent<Manager_Customers>();
    ManagerUI = getComponent<Manager_UI>();
    Currency = prefs.getInt(keys::TotalGameMoney);
    const Scene& s = scene();
    // Filled by position, so the names must keep the order of the members in SLayers. Trigger
    // handlers compare an object's layer with these numbers to recognise the player.
    Layers = SLayers{s.layerFromName("Player"),      s.layerFromName("Customer"),
                     s.layerFromName("Hotspot"),     s.layerFromName("HospitalBed"),
                     s.layerFromName("Money"),       s.layerFromName("AI_Helper")};
    WriteUpgradePanelTexts();
    RestoreHires();
    StartRoutine(Wait_Check_Customer_Waiting(), "Wait_Check_Customer_Waiting");
}

// Another manager may have taken over Instance by now; clearing it only while it still points here
// keeps that one reachable.
void Manager_Game::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Each block has its own guard key, written last, so a store with only one block done still gets
// the other, and upgrades bought since are not reset. A store made by FreshStoreText carries
// neither guard, so both blocks run on it.
void Manager_Game::WriteFirstRunDefaults() {
    PrefsStore& p = engine().prefs;
    if (p.getInt(keys::FirstTimeDefaults) == 0) {
        p.setInt(keys::TotalGameMoney, 50);
        p.setInt(keys::PlayerHandItemLimit, 4);
        p.setInt(keys::PlayerHandItemLimitSlot, 0);
        p.setInt(keys::FirstTimeDefaults, keys::kBlockDone);
    }
    // Each Min and Max pair holds the first and last value of an upgrade, which is spread over
    // MAX_UPG_SLOT_Limit steps: skill goes from 40 to 100 in three steps of 20.
    if (p.getInt(keys::UpgradeDefaults) == 0) {
        p.setFloat(keys::PlayerMoveSpeed, 7.0f);
        p.setFloat(keys::PlayerMoveSpeedMin, 7.0f);
        p.setFloat(keys::PlayerMoveSpeedMax, 9.0f);
        p.setInt(keys::PlayerMoveSpeedSlot, 0);
        p.setFloat(keys::PlayerBufferSpeed, 1.5f);
        p.setFloat(keys::PlayerBufferSpeedMin, 1.5f);
        p.setFloat(keys::PlayerBufferSpeedMax, 0.7f);
        p.setInt(keys::PlayerBufferSpeedSlot, 0);
        p.setFloat(keys::PlayerSkill, 40.0f);
        p.setFloat(keys::PlayerSkillMin, 40.0f);
        p.setFloat(keys::PlayerSkillMax, 100.0f);
        p.setInt(keys::PlayerSkillSlot, 0);
        p.setInt(keys::UpgradeDefaults, keys::kBlockDone);
    }
}

// During the tutorial the player holds one item, whatever limit is stored, and sees the arrow
// instead of the remove button. The stored limit, 4 on a new store, is left untouched.
void Manager_Game::ApplyHandLimit() {
    const PrefsStore& p = engine().prefs;
    const bool inTutorial = p.getInt(keys::GameInfoTutorial) < keys::kTutorialFinished;
    P_Hand_ITEM_LIMIT = inTutorial ? 1 : p.getInt(keys::PlayerHandItemLimit);
    setShown(BTN_Remove_ITEM, !inTutorial);
    setShown(PlayerInfo_ArrowDir_Obj, inTutorial);
}

void Manager_Game::StoreCurrency() { engine().prefs.setInt(keys::TotalGameMoney, Currency); }

namespace {

// A gain never takes the currency past what the store keeps: the next start would read a save
// other than the one played.
int gainedWithin(int before, int after) {
    // Looked up on the first call and then kept. kStoredRanges must hold an Int entry for
    // TotalGameMoney, since the result is dereferenced at once.
    static const int most = static_cast<int>(findRange(keys::kStoredRanges, keys::TotalGameMoney, PrefsType::Int)->max);
    // With a most of 100, going from 90 to 120 gives 100. A balance already at 110 stays at 110 on
    // a gain, because the cap never takes money away. A fall passes through unchanged.
    return after > before ? std::max(before, std::min(after, most)) : after;
}

}  // namespace

void Manager_Game::IncreaseCurrency(int P_Amount) {
    const int before = Currency;
    Currency = gainedWithin(before, saturatingAdd(Currency, P_Amount));
    // Counts what was really added after the cap, not P_Amount, so the run's totals still match
    // the balance.
    MoneyCollected = saturatingAdd(MoneyCollected, Currency - before);
    if (ManagerUI) ManagerUI->UpdateUI();
    StoreCurrency();
}

// Does not check the balance, so a price above it would leave the currency negative; the purchase
// methods call CanPay first.
void Manager_Game::DecreaseCurrency(int P_Amount) {
    const int before = Currency;
    // Negating INT_MIN would overflow, so it becomes INT_MAX. A negative amount turns into a gain
    // here, which is why the cap applies to this path too.
    Currency = gainedWithin(before, saturatingAdd(Currency, P_Amount == INT_MIN ? INT_MAX : -P_Amount));
    MoneySpent = saturatingAdd(MoneySpent, before - Currency);
    if (ManagerUI) ManagerUI->UpdateUI();
    StoreCurrency();
}

// Not a pure test: a refusal shows the dialog, shakes the pressed button and notes the time. A
// balance equal to the price is enough, so 1000 pays for a step costing 1000.
bool Manager_Game::CanPay(int price) {
    if (Currency >= price) return true;
    setShown(Not_Enough_Dialog, true);
    // The button pressed says no on screen too, and the way to the money is pointed out.
    if (Button* pressed = engine().ui.pressing()) pressed->Shake();
    ShortOfMoneyAt = engine().time.frameTime;
    return false;
}

void Manager_Game::BT_Show_Interstitial_AD() { engine().services.adverts.showInterstitial(); }

// Sets the flag whether or not it was cleared since the last tick, so a flag cleared just after
// one tick stays down for about 1.2 seconds.
Routine Manager_Game::Wait_Check_Customer_Waiting() {
    co_await WaitSeconds(1.2);
    Customer_wait = true;
    // A fresh run each tick keeps the 1.2 s rhythm free-running from start-up. Started from a
    // lambda: clang reads a coroutine that makes its own next run as endless recursion.
    const auto again = [this] { StartRoutine(Wait_Check_Customer_Waiting(), "Wait_Check_Customer_Waiting"); };
    again();
}

void describe(TypeBuilder<Manager_Game>& type, UiSystem& ui) {
    using G = Manager_Game;
    // Fields marked kFieldNotNegative are counts or prices, for which a value below zero makes no
    // sense. MAX_UPG_SLOT_Limit is a static constant with no member pointer, so a lambda supplies
    // its value.
    type.field("ManagerUpgrades", &G::ManagerUpgrades)
        .field("ManagerTreatments", &G::ManagerTreatments)
        .field("ManagerCustomers", &G::ManagerCustomers)
        .field("ManagerUI", &G::ManagerUI)
        .field("PF_Money", &G::PF_Money)
        .field("Player", &G::Player)
        .field("ExitDoor", &G::ExitDoor)
        .field("GroundPosition", &G::GroundPosition)
        .field("Currency", &G::Currency)
        .field("MoneyCollected", &G::MoneyCollected)
        .field("MoneySpent", &G::MoneySpent)
        .field("PilesCollected", &G::PilesCollected)
        .field("Layers", &G::Layers)
        .field("Customer_wait", &G::Customer_wait)
        .field("IS_Cashier", &G::IS_Cashier)
        .field("P_Hand_ITEM_LIMIT", &G::P_Hand_ITEM_LIMIT)
        .field("Max_Patient_Limit", &G::Max_Patient_Limit, kFieldNotNegative)
        .field("AI_Helper_Hand_ITEM_LIMIT", &G::AI_Helper_Hand_ITEM_LIMIT)
        .field("Upgrade_Dialog", &G::Upgrade_Dialog)
        .field("HireMe_Dialog", &G::HireMe_Dialog)
        .field("Not_Enough_Dialog", &G::Not_Enough_Dialog)
        .field("BTN_UPGRADE", &G::BTN_UPGRADE)
        .field("BTN_P_Speed_UPGRADE", &G::BTN_P_Speed_UPGRADE)
        .field("BTN_P_Buffer_UPGRADE", &G::BTN_P_Buffer_UPGRADE)
        .field("BTN_P_Skill_Upgrade", &G::BTN_P_Skill_Upgrade)
        .field("Tutorial_Object", &G::Tutorial_Object)
        .field("cashier_Char_Obj", &G::cashier_Char_Obj)
        .field("Hireme_Trigger_Obj", &G::Hireme_Trigger_Obj)
        .field("BUY_WAX_Dialog", &G::BUY_WAX_Dialog)
        .field("Lock_Wax_Obj", &G::Lock_Wax_Obj)
        .field("Unlock_Wax_Trigger_Obj", &G::Unlock_Wax_Trigger_Obj)
        .field("BUY_Shampoo_Dialog", &G::BUY_Shampoo_Dialog)
        .field("Shampoo_Need_wax_TXT_Obj", &G::Shampoo_Need_wax_TXT_Obj)
        .field("Shamppo_info_TXT_Obj", &G::Shamppo_info_TXT_Obj)
        .field("UPG_NXT_Inc_TXT", &G::UPG_NXT_Inc_TXT)
        .field("Current_UPG_TXT", &G::Current_UPG_TXT)
        .field("P_SPEED_UPG_NXT_Inc_TXT", &G::P_SPEED_UPG_NXT_Inc_TXT)
        .field("P_SPEED_Current_UPG_TXT", &G::P_SPEED_Current_UPG_TXT)
        .field("P_Buffer_UPG_NXT_Inc_TXT", &G::P_Buffer_UPG_NXT_Inc_TXT)
        .field("P_Buffer_Current_UPG_TXT", &G::P_Buffer_Current_UPG_TXT)
        .field("P_Skill_UPG_NXT_Inc_TXT", &G::P_Skill_UPG_NXT_Inc_TXT)
        .field("P_Skill_Current_UPG_TXT", &G::P_Skill_Current_UPG_TXT)
        .field("BTN_Remove_ITEM", &G::BTN_Remove_ITEM)
        .field("PlayerInfo_ArrowDir_Obj", &G::PlayerInfo_ArrowDir_Obj)
        .shown<int>("MAX_UPG_SLOT_Limit", [](const G&) { return G::MAX_UPG_SLOT_Limit; })
        .field("Upgrade_price", &G::Upgrade_price, kFieldNotNegative)
        .field("_Treatment_POS_1", &G::_Treatment_POS_1)
        .field("_Treatment_POS_2", &G::_Treatment_POS_2)
        .field("Helper_AI_Obj", &G::Helper_AI_Obj)
        .field("Helper_Buy_BTN", &G::Helper_Buy_BTN)
        .field("Helper_Tick_Obj", &G::Helper_Tick_Obj);

    // All these handlers share one signature, so a new button of this kind needs just another row
    // here.
    const std::pair<const char*, void (G::*)()> purchases[] = {
        {"BT_PLAYER_STACK_UPGRADE", &G::BT_PLAYER_STACK_UPGRADE},
        {"BT_PLAYER_MOVE_SPEED_UPGRADE", &G::BT_PLAYER_MOVE_SPEED_UPGRADE},
        {"BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE", &G::BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE},
        {"BT_PLAYER_Skill_UPGRADE", &G::BT_PLAYER_Skill_UPGRADE},
        {"BT_Hire_CASHIER_BUY", &G::BT_Hire_CASHIER_BUY},
        {"BT_WAX_Treatment_BUY", &G::BT_WAX_Treatment_BUY},
        {"BT_Hire_Helper_BUY", &G::BT_Hire_Helper_BUY},
        {"BT_Show_Interstitial_AD", &G::BT_Show_Interstitial_AD}};
    // The method pointer is captured by value because the table is local and gone by the time a
    // button is pressed. The string passed with the press is ignored.
    for (const auto& [method, handler] : purchases)
        ui.addHandler("Manager_Game", method,
                      [handler = handler](Component& c, std::string_view) { (static_cast<G&>(c).*handler)(); });
}

}  // namespace wr::game
