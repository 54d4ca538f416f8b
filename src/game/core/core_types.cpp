#include "game/core/core_types.h"

#include <utility>

#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/CASH_Bundle_POS.h"
#include "game/core/Cashier_Trigger_Check.h"
#include "game/core/Manager_Game.h"
#include "game/core/Manager_UI.h"
#include "game/core/Misc_Money.h"
#include "game/core/Upgrade_Trigger_Check.h"
#include "game/patients/Manager_Customers.h"
#include "game/player/Controller_Player.h"

namespace wr {

template <>
struct FieldTraits<game::SLayers> {
    static std::string load(const Json&, game::SLayers&, LoadContext&) {
        return "looked up from the layer table at start";
    }
    static OrderedJson dump(const game::SLayers& l) {
        return {{"Player", l.Player},   {"Customer", l.Customer}, {"Hotspot", l.Hotspot},
                {"HospitalBed", l.HospitalBed}, {"Money", l.Money}, {"AI_Helper", l.AI_Helper}};
    }
};

}  // namespace wr

namespace wr::game {

void registerCoreTypes(ComponentRegistry& r, UiSystem& ui) {
    using G = Manager_Game;
    r.add<G>("Manager_Game")
        .field("ManagerUpgrades", &G::ManagerUpgrades)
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

    r.add<Manager_UI>("Manager_UI")
        .field("TextCurrency", &Manager_UI::TextCurrency, kFieldRequired)
        .field("TextCurrency_2", &Manager_UI::TextCurrency_2);
    ui.addHandler("Manager_UI", "BT_Increase_MONEY_TEST",
                  [](Component& c, std::string_view) { static_cast<Manager_UI&>(c).BT_Increase_MONEY_TEST(); });

    r.add<CASH_Bundle_POS>("CASH_Bundle_POS")
        .field("All_CASH_Obj", &CASH_Bundle_POS::All_CASH_Obj)
        .field("All_Image_Anim_Obj", &CASH_Bundle_POS::All_Image_Anim_Obj)
        .field("CASH_ID", &CASH_Bundle_POS::CASH_ID)
        .field("collect_deley", &CASH_Bundle_POS::collect_deley);

    r.add<Misc_Money>("Misc_Money")
        .field("CurrencyValue", &Misc_Money::CurrencyValue, kFieldNotNegative)
        .field("_target", &Misc_Money::_target)
        .field("_IS_Collect", &Misc_Money::_IS_Collect)
        .field("Child_Obj", &Misc_Money::Child_Obj);

    r.add<Cashier_Trigger_Check>("Cashier_Trigger_Check");

    const std::pair<const char*, void (G::*)()> purchases[] = {
        {"BT_PLAYER_STACK_UPGRADE", &G::BT_PLAYER_STACK_UPGRADE},
        {"BT_PLAYER_MOVE_SPEED_UPGRADE", &G::BT_PLAYER_MOVE_SPEED_UPGRADE},
        {"BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE", &G::BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE},
        {"BT_PLAYER_Skill_UPGRADE", &G::BT_PLAYER_Skill_UPGRADE},
        {"BT_Hire_CASHIER_BUY", &G::BT_Hire_CASHIER_BUY},
        {"BT_WAX_Treatment_BUY", &G::BT_WAX_Treatment_BUY},
        {"BT_Hire_Helper_BUY", &G::BT_Hire_Helper_BUY},
        {"BT_Show_Interstitial_AD", &G::BT_Show_Interstitial_AD}};
    for (const auto& [method, handler] : purchases)
        ui.addHandler("Manager_Game", method,
                      [handler = handler](Component& c, std::string_view) { (static_cast<G&>(c).*handler)(); });

    using Z = Upgrade_Trigger_Check;
    r.add<Z>("Upgrade_Trigger_Check")
        .field("IS_Upgrade", &Z::IS_Upgrade)
        .field("IS_CASHIER", &Z::IS_CASHIER)
        .field("IS_WAX_Buy_Dialog", &Z::IS_WAX_Buy_Dialog)
        .field("IS_Shampoo_Buy_Dialog", &Z::IS_Shampoo_Buy_Dialog);

    ui.addHandler("Manager_UI", "BT_Close_Dialog",
                  [](Component& c, std::string_view path) { static_cast<Manager_UI&>(c).BT_Close_Dialog(path); });
}

}  // namespace wr::game
