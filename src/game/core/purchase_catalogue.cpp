/*
 * Holds one static table of everything on sale and the functions that look rows up, build their
 * store keys, test whether they are bought and price them. Each row carries its own behaviour as a
 * function pointer, so the same show or open function serves a fresh purchase and a restore at
 * start, told apart by `now`. For pads, BuyPad opens and then stores, and RestorePad later reads
 * that same key to open again. The lookups return pointers or references into the table, which
 * stay valid for the whole run.
 */
#include "game/core/purchase_catalogue.h"

#include <iterator>

#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/core/hire_prices.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/presentation/Sound_Manager.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_mesh_surface.h"

namespace wr::game {

namespace {

using G = Manager_Game;

// Written under a pad's unlock key. IsBought compares pads with exactly this value, while a hire's
// flag counts at anything but 0.
constexpr int kBought = 1;
constexpr int kPurchaseNow = 0;  // CreateHospitalBed: a purchase made now (player moved, pulse)
constexpr int kRestore = 5;      // CreateHospitalBed: a restore at start (neither)

// The int step: each purchase adds 2, so `high` and `low` are null and a reader must check `isInt`
// before using them.
const UpgradeStep kStack{.value = keys::PlayerHandItemLimit, .isInt = true, .intChange = 2, .high = nullptr,
                         .low = nullptr, .falls = false, .decimals = 0, .valuePrefix = "STACK : ", .logPrefix = nullptr,
                         .valueLabel = &G::Current_UPG_TXT, .nextLabel = &G::UPG_NXT_Inc_TXT, .button = &G::BTN_UPGRADE};
// A float step names store keys, not numbers: its size comes from the two stored bounds, so
// changing either bound changes every later step.
const UpgradeStep kSpeed{.value = keys::PlayerMoveSpeed, .isInt = false, .intChange = 0,
                         .high = keys::PlayerMoveSpeedMax, .low = keys::PlayerMoveSpeedMin, .falls = false,
                         .decimals = 1, .valuePrefix = "SPEED : ", .logPrefix = "Player Speed : ",
                         .valueLabel = &G::P_SPEED_Current_UPG_TXT, .nextLabel = &G::P_SPEED_UPG_NXT_Inc_TXT,
                         .button = &G::BTN_P_Speed_UPGRADE};
// The dispensing time falls from its "_MIN" key (the start) to its smaller "_MAX" key.
const UpgradeStep kBuffer{.value = keys::PlayerBufferSpeed, .isInt = false, .intChange = 0,
                          .high = keys::PlayerBufferSpeedMin, .low = keys::PlayerBufferSpeedMax, .falls = true,
                          .decimals = 1, .valuePrefix = "TIME : ", .logPrefix = "Player BUFFER : ",
                          .valueLabel = &G::P_Buffer_Current_UPG_TXT, .nextLabel = &G::P_Buffer_UPG_NXT_Inc_TXT,
                          .button = &G::BTN_P_Buffer_UPGRADE};
// Stored as a float but shown without decimals. Its row below is marked not visible.
const UpgradeStep kSkill{.value = keys::PlayerSkill, .isInt = false, .intChange = 0, .high = keys::PlayerSkillMax,
                         .low = keys::PlayerSkillMin, .falls = false, .decimals = 0, .valuePrefix = "SKILL : ",
                         .logPrefix = "PLAYER_SKILL : ", .valueLabel = &G::P_Skill_Current_UPG_TXT,
                         .nextLabel = &G::P_Skill_UPG_NXT_Inc_TXT, .button = &G::BTN_P_Skill_Upgrade};

// Works one way only: when not bought it returns without hiding anything again. The dialog is
// closed only at the purchase itself, since a restore at start has none to close.
void showCashier(G& g, bool bought, bool now) {
    if (!bought) return;
    g.IS_Cashier = true;
    if (now) setShown(g.HireMe_Dialog, false);
    setShown(g.cashier_Char_Obj, true);
    setShown(g.Hireme_Trigger_Obj, false);
}

void showWax(G& g, bool bought, bool now) {
    if (!bought) return;
    if (now) setShown(g.BUY_WAX_Dialog, false);
    setShown(g.Unlock_Wax_Trigger_Obj, true);
    setShown(g.Lock_Wax_Obj, false);
}

// The helper's button and figure are set either way at start: a hire undone by a reset shows the offer again.
void showHelper(G& g, bool bought, bool /*now*/) {
    setInteractable(g.Helper_Buy_BTN, !bought);
    setShown(g.Helper_AI_Obj, bought);
    setShown(g.Helper_Tick_Obj, bought);
}

// The walkable surface is rebuilt in one place: the floor and obstacle markers that an opened bed
// or room switches on ask for it, and the next navigation phase rebuilds once. Named here so the
// purchase path says where its new floor comes from.
void rebuildWalkableSurface(Manager_Hotspot& pad) { RequestWalkableRebuild(pad.engine()); }

// Without a game instance or its bed manager no bed is made, but the rebuild is still requested.
// The pad's own rotation and number go along with the call.
void openBed(Manager_Hotspot& pad, bool now) {
    if (Manager_Game* game = Manager_Game::Instance)
        if (Manager_Upgrades* beds = game->ManagerUpgrades.get())
            beds->CreateHospitalBed(pad.object(), now ? kPurchaseNow : kRestore, pad.object().eulerAngles(),
                                    pad.CURENT_ID);
    rebuildWalkableSurface(pad);
}

// The pad is removed on a restore as well, so a room bought in an earlier run does not offer
// itself again.
void openRoom(Manager_Hotspot& pad, bool /*now*/) {
    if (Manager_Planes* planes = pad.ManagerPlanes.get()) planes->EnableAllPlanes();
    pad.scene().destroy(pad.object());
    rebuildWalkableSurface(pad);
}

// It sells nothing yet: it keeps the money, stores nothing and stays in place.
void openNothing(Manager_Hotspot& /*pad*/, bool /*now*/) {}

const char* const kHireZones[2] = {"Hospital/CashDesk/Hireme_Trigger", "Hospital/Zones/Helper_Hire_Zone"};
constexpr const char* kHireDialog = "Canvas/HireMe_Dialog";
constexpr const char* kUpgradeZone = "Hospital/Zones/Upgrade_Zone";
constexpr const char* kUpgradeDialog = "Canvas/Upgrade_Dialog";
constexpr const char* kUpgradeGoal = "BUY AN UPGRADE";

// The values follow the field order of Purchasable. `BED` only fills the pad type, which is read
// for pad rows alone. A null `zone1` means there is a single zone.
Purchasable hire(const char* name, const char* flag, int price, const char* label, const char* goal,
                 void (*show)(G&, bool, bool), const char* zone0, const char* zone1, const char* dialog,
                 const char* button) {
    return {PurchaseKind::Hire, name, EUpgradeType::BED, flag, nullptr, PriceSource::Fixed, price, label, goal,
            nullptr, show, nullptr, true, {zone0, zone1}, dialog, button};
}

// The row keeps the address of `s`, so `s` must outlive the table, as the constants above do. The
// fixed price stays 0 because PriceOf takes the game's upgrade price for these rows.
Purchasable step(const char* name, const UpgradeStep& s, const char* slot, bool visible, const char* button) {
    return {PurchaseKind::UpgradeStep, name, EUpgradeType::BED, slot, nullptr, PriceSource::UpgradePrice, 0,
            s.valuePrefix, kUpgradeGoal, &s, nullptr, nullptr, visible, {kUpgradeZone, nullptr}, kUpgradeDialog,
            button};
}

Purchasable pad(EUpgradeType type, const char* unlockKey, const char* partPaidKey, const char* label,
                const char* goal, void (*open)(Manager_Hotspot&, bool)) {
    return {PurchaseKind::Pad, nullptr, type, unlockKey, partPaidKey, PriceSource::PadPrice, 0, label, goal,
            nullptr, nullptr, open, true, {nullptr, nullptr}, nullptr, nullptr};
}

// Row order matters twice: the next goal offers rows from the top, and PadRow falls back to the
// last one, which therefore has to stay a pad.
const Purchasable kRows[] = {
    hire("CASHIER", keys::BuyCashierHelp, kCashierPrice, "CASHIER", "HIRE A CASHIER", showCashier, kHireZones[0],
         kHireZones[1], kHireDialog, "Canvas/HireMe_Dialog/BTN_Hire_Cashier"),
    hire("WAX", keys::BuyWaxTreatment, kWaxPrice, "BUY", "BUY THE SYRUP TREATMENT", showWax,
         "Hospital/WaxPlace/Lock_Wax/Buy_Zone", nullptr, "Canvas/BUY_WAX_Dialog", "Canvas/BUY_WAX_Dialog/BTN_Buy_Wax"),
    hire("HELPER", keys::BuyHelperAssi, kHelperPrice, "HELPER", "HIRE A HELPER", showHelper, kHireZones[0],
         kHireZones[1], kHireDialog, "Canvas/HireMe_Dialog/BTN_Hire_Helper"),
    step("BTN_Stack", kStack, keys::PlayerHandItemLimitSlot, true, "Canvas/Upgrade_Dialog/BTN_Stack"),
    step("BTN_Speed", kSpeed, keys::PlayerMoveSpeedSlot, true, "Canvas/Upgrade_Dialog/BTN_Speed"),
    step("BTN_Buffer", kBuffer, keys::PlayerBufferSpeedSlot, true, "Canvas/Upgrade_Dialog/BTN_Buffer"),
    step("BTN_Skill", kSkill, keys::PlayerSkillSlot, false, "Canvas/Upgrade_Dialog/BTN_Skill"),
    pad(EUpgradeType::BED, keys::UnlockBed, "PAD_PRICE_LEFT_BED", "NEW BED", "BUY A NEW BED", openBed),
    pad(EUpgradeType::AREA, keys::UnlockArea, "PAD_PRICE_LEFT_AREA", "NEW WING", "OPEN THE NEW WING", openRoom),
    pad(EUpgradeType::EXPANSION, nullptr, "PAD_PRICE_LEFT_EXPANSION", "", "", openNothing),
};

}  // namespace

std::span<const Purchasable> Catalogue() { return kRows; }

// Pads have a null name, so it is tested first: a string_view must not be compared with a null
// pointer.
const Purchasable* FindByBotName(std::string_view name) {
    for (const Purchasable& r : kRows)
        if (r.botName && name == r.botName) return &r;
    return nullptr;
}

// Pads are left out because they hold only a stem, such as UNLOCK_BED without its number, and the
// expansion pad's key is null.
const Purchasable* FindByStoreKey(std::string_view key) {
    for (const Purchasable& r : kRows)
        if (r.kind != PurchaseKind::Pad && key == r.storeKey) return &r;
    return nullptr;
}

const Purchasable& PadRow(EUpgradeType type) {
    for (const Purchasable& r : kRows)
        if (r.kind == PurchaseKind::Pad && r.padType == type) return r;
    // A type without a row gets the expansion row, whose null store key makes BuyPad and
    // RestorePad do nothing.
    return kRows[std::size(kRows) - 1];
}

// A bed pad with number 3 gives UNLOCK_BED3, the same text as keys::UnlockBedKey(3). Hires and
// steps ignore `padId`, and a row without a key gives an empty string.
std::string StoreKey(const Purchasable& row, int padId) {
    if (!row.storeKey) return {};
    return row.kind == PurchaseKind::Pad ? row.storeKey + std::to_string(padId) : std::string(row.storeKey);
}

// For pad rows only, since the others hold a null stem. Area pad 1 gives PAD_PRICE_LEFT_AREA1,
// which must match keys::PadPriceLeftKey.
std::string PartPaidKey(const Purchasable& row, int padId) { return row.partPaidKey + std::to_string(padId); }

bool IsBought(const Purchasable& row, const PrefsStore& prefs, int padId) {
    switch (row.kind) {
        case PurchaseKind::Pad: return row.storeKey && prefs.getInt(StoreKey(row, padId)) == kBought;
        case PurchaseKind::Hire: return prefs.getInt(row.storeKey) != 0;
        // The store accepts counters up to 100, so one above the limit also counts as finished.
        case PurchaseKind::UpgradeStep: return prefs.getInt(row.storeKey) >= G::MAX_UPG_SLOT_Limit;
    }
    return false;
}

// Counts the skill upgrade too, although its row is marked not visible.
bool UpgradeStepsLeft(const PrefsStore& prefs) {
    for (const Purchasable& r : kRows)
        if (r.kind == PurchaseKind::UpgradeStep && !IsBought(r, prefs)) return true;
    return false;
}

// `padPrice` matters only for pads and `fallback` only for steps: the cashier costs 1000 whatever
// is passed, and a step without a game costs `fallback`.
int PriceOf(const Purchasable& row, const Manager_Game* game, int padPrice, int fallback) {
    switch (row.priceSource) {
        case PriceSource::Fixed: return row.price;
        case PriceSource::UpgradePrice: return game ? game->Upgrade_price : fallback;
        case PriceSource::PadPrice: return padPrice;
    }
    return fallback;
}

// Checks no price and takes no money itself, so the caller settles payment first. A pad without a
// store key returns before anything opens.
void BuyPad(Manager_Hotspot& pad) {
    const Purchasable& row = PadRow(pad.upgradeType);
    if (!row.storeKey) return;
    row.openPad(pad, true);
    // A bed pad stores after its bed is built, a room pad after it is gone.
    pad.engine().prefs.setInt(StoreKey(row, pad.CURENT_ID), kBought);
    if (Sound_Manager* sound = Sound_Manager::instance) sound->BT_Item_Collect_Sound();
}

// Passing false makes openBed send kRestore, so the player is not moved and no pulse is given.
// Nothing is stored again.
void RestorePad(Manager_Hotspot& pad) {
    const Purchasable& row = PadRow(pad.upgradeType);
    if (IsBought(row, pad.engine().prefs, pad.CURENT_ID)) row.openPad(pad, false);
}

}  // namespace wr::game
