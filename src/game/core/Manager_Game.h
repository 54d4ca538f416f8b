#pragma once
#include "game/core/SLayers.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/ui/label.h"

namespace wr::game {

class Controller_Player;
class Manager_Customers;
class Manager_Treatments;
class Manager_UI;
class Manager_Upgrades;
struct Purchasable;

/// The hub of the game: currency, layer numbers, hand limits, the cash-desk flags and the
/// scene references of dialogs, labels and buttons.
class Manager_Game : public Component {
public:
    Ref<Manager_Upgrades> ManagerUpgrades;
    Ref<Manager_Treatments> ManagerTreatments;
    Ref<Manager_Customers> ManagerCustomers;
    Ref<Manager_UI> ManagerUI;
    TemplateRef PF_Money;
    Ref<Controller_Player> Player;
    ObjectRef ExitDoor;
    static Manager_Game* Instance;
    ObjectRef GroundPosition;
    int Currency = 0;
    // What this run took in and paid out (not saved), so a long run can check the currency adds up.
    int MoneyCollected = 0;
    int MoneySpent = 0;
    int PilesCollected = 0;  // payments collected: a pile that took in later payments counts each
    int PatientsPaid = 0;    // patients who paid at the desk this run (a VIP's two payments count once)
    // Game time the money last fell short of a purchase (not saved): the next-goal arrow shows
    // the way to the money for a while after.
    double ShortOfMoneyAt = -1e9;
    SLayers Layers;
    bool Customer_wait = true;
    bool IS_Cashier = false;
    int P_Hand_ITEM_LIMIT = 4;
    int Max_Patient_Limit = 7;
    int AI_Helper_Hand_ITEM_LIMIT = 2;
    ObjectRef Upgrade_Dialog;
    ObjectRef HireMe_Dialog;
    ObjectRef Not_Enough_Dialog;
    ObjectRef BTN_UPGRADE;
    ObjectRef BTN_P_Speed_UPGRADE;
    ObjectRef BTN_P_Buffer_UPGRADE;
    ObjectRef BTN_P_Skill_Upgrade;
    ObjectRef Tutorial_Object;
    ObjectRef cashier_Char_Obj;
    ObjectRef Hireme_Trigger_Obj;
    ObjectRef BUY_WAX_Dialog;
    ObjectRef Lock_Wax_Obj;
    ObjectRef Unlock_Wax_Trigger_Obj;
    ObjectRef BUY_Shampoo_Dialog;
    ObjectRef Shampoo_Need_wax_TXT_Obj;
    ObjectRef Shamppo_info_TXT_Obj;
    Ref<Label> UPG_NXT_Inc_TXT;
    Ref<Label> Current_UPG_TXT;
    Ref<Label> P_SPEED_UPG_NXT_Inc_TXT;
    Ref<Label> P_SPEED_Current_UPG_TXT;
    Ref<Label> P_Buffer_UPG_NXT_Inc_TXT;
    Ref<Label> P_Buffer_Current_UPG_TXT;
    Ref<Label> P_Skill_UPG_NXT_Inc_TXT;
    Ref<Label> P_Skill_Current_UPG_TXT;
    ObjectRef BTN_Remove_ITEM;
    ObjectRef PlayerInfo_ArrowDir_Obj;
    static constexpr int MAX_UPG_SLOT_Limit = 3;
    int Upgrade_price = 1000;
    ObjectRef _Treatment_POS_1;
    ObjectRef _Treatment_POS_2;
    ObjectRef Helper_AI_Obj;
    ObjectRef Helper_Buy_BTN;
    ObjectRef Helper_Tick_Obj;

    /// Currency += amount; then the display; then the store.
    void IncreaseCurrency(int P_Amount);
    /// Currency -= amount; then the display; then the store. Callers check the balance.
    void DecreaseCurrency(int P_Amount);

    // Button handlers. An upgrade step costs Upgrade_price; each upgrade has MAX_UPG_SLOT_Limit steps.
    void BT_PLAYER_STACK_UPGRADE();
    void BT_PLAYER_MOVE_SPEED_UPGRADE();
    void BT_PLAYER_ITEM_BUFFER_SPEED_UPGRADE();
    void BT_PLAYER_Skill_UPGRADE();
    void BT_Hire_CASHIER_BUY();
    void BT_WAX_Treatment_BUY();
    void BT_Hire_Helper_BUY();
    /// Asks the advertising service for an interstitial advert.
    void BT_Show_Interstitial_AD();

    void onCreate() override;
    void onDestroy() override;

private:
    void WriteFirstRunDefaults();
    void ApplyHandLimit();
    void WriteUpgradePanelTexts();
    /// The value label, the next step's label and the button of an upgrade row.
    void WriteUpgradeTexts(const Purchasable& row);
    /// Buys the next step of an upgrade row; a finished one only shows itself finished.
    void BuyUpgradeStep(const char* botName);
    /// False, with the not-enough dialog shown, when the currency does not cover `price`.
    bool CanPay(int price);
    /// Buys a hire row: pays, sets its flag and shows it; nothing when already bought or not affordable.
    void BuyHire(const char* botName);
    /// At start: what each hire row shows, bought or not.
    void RestoreHires();
    void StoreCurrency();
    Routine Wait_Check_Customer_Waiting();
};

}  // namespace wr::game
