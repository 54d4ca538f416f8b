/*
 * Works out what the bot could buy now and what it would cost. Both public functions walk kOrder
 * and ask offer() about each name they do not skip; offer() turns a name into a Purchase with a
 * place to stand and a price, or into Kind::None when it is already bought or not available. They
 * differ in the choice: nextPurchase() stops at the first offer, cheapestPurchase() compares them
 * all. Neither looks at the player's money, so the result may be something still to be saved for.
 */
#include "app/bot/purchases.h"

#include <algorithm>

#include "platform/ui/label.h"

namespace wr::app::bot {

namespace {

constexpr const char* kHireDialog = "Canvas/HireMe_Dialog";
constexpr const char* kDeskHireZone = "Hospital/CashDesk/Hireme_Trigger";
constexpr const char* kDoorHireZone = "Hospital/Zones/Helper_Hire_Zone";
constexpr const char* kUpgradeZone = "Hospital/Zones/Upgrade_Zone";
constexpr const char* kUpgradeDialog = "Canvas/Upgrade_Dialog";

// Pad names and dialog purchases in buying order.
constexpr const char* kOrder[] = {
    "Pad_Bed_1", "Pad_Bed_2", "Pad_Bed_3", "CASHIER", "Pad_Bed_4", "Pad_Bed_5", "WAX", "HELPER",
    "Wall_East_Gate", "Pad_Bed_6", "Pad_Bed_7", "Pad_Bed_8", "Pad_Bed_9", "Pad_Bed_10", "Pad_Bed_11", "Pad_Bed_12",
    "BTN_Speed", "BTN_Stack", "BTN_Buffer", "BTN_Skill"};

// A null zone means the dialog cannot be opened now, so the purchase comes back as Kind::None.
// Callers can therefore pass the result of shown() unchecked.
Purchase fromDialog(const Engine& engine, const char* name, GameObject* zone, const std::string& dialog,
                    const std::string& button) {
    Purchase p;
    if (!zone) return p;
    p.kind = Purchase::Kind::Dialog;
    p.name = name;
    p.where = zone;
    p.spot = triggerCentre(*zone);
    p.dialog = dialog;
    p.button = button;
    // The label is read whether or not the dialog is open. labelNumber() gives -1 for a missing or
    // non-numeric label, which becomes a price of 0 here.
    p.price = std::max(0, labelNumber(engine, button + "/TXT_Price"));
    return p;
}

// Both hires use the same dialog, so either zone will do; the one at the desk is preferred when
// both are shown.
GameObject* hireZone(const Engine& engine) {
    GameObject* desk = shown(engine, kDeskHireZone);
    return desk ? desk : shown(engine, kDoorHireZone);
}

// A missing label counts as closed, just as "MAX" does, so an upgrade without a next step is not
// offered.
bool upgradeOpen(const Engine& engine, const std::string& button) {
    const GameObject* o = engine.scene.find(button + "/TXT_Next");
    const Label* l = o ? o->getComponent<Label>() : nullptr;
    return l && l->text != "MAX";
}

Purchase offer(const Engine& engine, const SceneView& view, const std::string& name) {
    if (name == "CASHIER") {
        if (view.cashierHired) return {};
        return fromDialog(engine, "CASHIER", hireZone(engine), kHireDialog, std::string(kHireDialog) + "/BTN_Hire_Cashier");
    }
    if (name == "HELPER") {
        if (view.helperHired) return {};
        return fromDialog(engine, "HELPER", hireZone(engine), kHireDialog, std::string(kHireDialog) + "/BTN_Hire_Helper");
    }
    if (name == "WAX") {
        if (view.waxBought) return {};
        return fromDialog(engine, "WAX", shown(engine, "Hospital/WaxPlace/Lock_Wax/Buy_Zone"), "Canvas/BUY_WAX_Dialog",
                          "Canvas/BUY_WAX_Dialog/BTN_Buy_Wax");
    }
    // True for names that begin with "BTN_"; in kOrder these are the upgrades, and the name
    // doubles as the button's name inside the dialog.
    if (name.rfind("BTN_", 0) == 0) {
        const std::string button = std::string(kUpgradeDialog) + "/" + name;
        if (!upgradeOpen(engine, button)) return {};
        return fromDialog(engine, name.c_str(), shown(engine, kUpgradeZone), kUpgradeDialog, button);
    }
    // What is left is a pad name. A pad that is not in the view is not on offer, which covers both
    // bought pads and those not yet shown.
    for (const PadSeen& pad : view.pads) {
        if (pad.name != name) continue;
        Purchase p;
        p.kind = Purchase::Kind::Pad;
        p.name = name;
        p.where = pad.pad;
        p.spot = pad.centre;
        p.price = pad.price;
        return p;
    }
    return {};
}

}  // namespace

// The order decides, not the price: a dear item early in kOrder holds back cheaper ones after it
// unless it is in `skip`.
Purchase nextPurchase(const Engine& engine, const SceneView& view, const std::vector<std::string>& skip) {
    for (const char* name : kOrder) {
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        Purchase p = offer(engine, view, name);
        if (p.kind != Purchase::Kind::None) return p;
    }
    return {};
}

Purchase cheapestPurchase(const Engine& engine, const SceneView& view, const std::vector<std::string>& skip) {
    Purchase best;
    for (const char* name : kOrder) {
        if (std::string_view(name) == "BTN_Skill") continue;
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        Purchase p = offer(engine, view, name);
        if (p.kind == Purchase::Kind::None) continue;
        // The strict comparison keeps the earlier name on a tie: if Pad_Bed_3 and CASHIER both
        // cost 100, the pad stays.
        if (best.kind == Purchase::Kind::None || p.price < best.price) best = std::move(p);
    }
    return best;
}

}  // namespace wr::app::bot
