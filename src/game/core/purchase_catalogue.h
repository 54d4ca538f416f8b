#pragma once
// Everything the player can buy, one row each: where its purchase is stored, what it costs,
// what buying it and restoring it at start do, its words on screen and the bots' name for it.
// Buying, restoring, the next goal, the affordability look and both bots read this table, so a
// new purchasable is one row here plus its scene objects.
#include <span>
#include <string>
#include <string_view>

#include "game/beds/EUpgradeType.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr {
class PrefsStore;
}

namespace wr::game {

class Manager_Game;
class Manager_Hotspot;

enum class PurchaseKind {
    Pad,          ///< a floor pad that opens a bed or a room; one row serves every pad of its type
    Hire,         ///< bought once in a dialog
    UpgradeStep,  ///< one of the steps of an upgrade bought in a dialog
};

enum class PriceSource {
    Fixed,         ///< `Purchasable::price`
    UpgradePrice,  ///< `Manager_Game::Upgrade_price`
    PadPrice,      ///< the pad's `hotspotPrice`, what is still to pay
};

/// An upgrade bought in steps: its stored value, how a step changes it, and its panel's labels.
struct UpgradeStep {
    const char* value;       ///< the stored value
    bool isInt;              ///< stored as an int, changed by `intChange`, shown as the hand limit
    int intChange;
    const char* high;        ///< float: a step is (high - low) / MAX_UPG_SLOT_Limit ...
    const char* low;
    bool falls;              ///< ... taken off instead of added
    int decimals;            ///< of both labels
    const char* valuePrefix; ///< the value label's words before the value
    const char* logPrefix;   ///< the log line's words before the new value; null: no line
    Ref<Label> Manager_Game::*valueLabel;
    Ref<Label> Manager_Game::*nextLabel;
    ObjectRef Manager_Game::*button;
};

struct Purchasable {
    PurchaseKind kind;
    /// Hires and steps: the bots' name for it. Pads: null (a bot names a pad by its object).
    const char* botName;
    EUpgradeType padType;    ///< Pad: what the pad opens
    /// Hire: its flag (0 or 1). UpgradeStep: its slot counter (0 to 3). Pad: the unlock key's
    /// stem, the pad number follows; null for a pad that stores nothing.
    const char* storeKey;
    /// Pad: the stem of the key keeping what is left of a price paid in part (number follows).
    const char* partPaidKey;
    PriceSource priceSource;
    int price;               ///< Fixed
    /// The words the level shows for it: a pad's "Sells" label, a hire button's text, an upgrade's
    /// value label before its value.
    const char* label;
    const char* goal;        ///< the next-goal hint's words
    const UpgradeStep* step; ///< UpgradeStep: its keys and labels
    /// Hire: what owning it shows (at a purchase and at every start), `now` at the purchase itself.
    void (*showHire)(Manager_Game& game, bool bought, bool now);
    /// Pad: opens what it sells; `now` for a purchase (sound, player moved), else a restore.
    void (*openPad)(Manager_Hotspot& pad, bool now);
    /// Whether buying it changes anything a player sees (the bots' cheapest-first choice skips those that do not).
    bool visible;
    /// Hires and steps: where a bot buys it: the zone that opens its dialog (the first one shown),
    /// the dialog and the button that buys.
    const char* zones[2];
    const char* dialog;
    const char* button;
};

/// Every row, in the order the next goal offers them: hires, upgrade steps, pads.
std::span<const Purchasable> Catalogue();
/// The row of a hire or a step by the bots' name; null when there is none.
const Purchasable* FindByBotName(std::string_view name);
/// The row of a hire or a step by its store key; null when there is none.
const Purchasable* FindByStoreKey(std::string_view key);
/// The row serving pads of `type`.
const Purchasable& PadRow(EUpgradeType type);

/// The key that records the purchase: the flag, the slot counter, or the stem and the pad number.
std::string StoreKey(const Purchasable& row, int padId = 0);
/// The key keeping what is left of a pad's price paid in part.
std::string PartPaidKey(const Purchasable& row, int padId);
/// Bought for good: a hire's flag set, a step's last step taken, a pad's unlock stored.
bool IsBought(const Purchasable& row, const PrefsStore& prefs, int padId = 0);
/// Whether any of the upgrade rows has a step left.
bool UpgradeStepsLeft(const PrefsStore& prefs);
/// What it costs now: fixed, the game's upgrade price, or `padPrice`. An upgrade price without a game is `fallback`.
int PriceOf(const Purchasable& row, const Manager_Game* game, int padPrice = 0, int fallback = 0);

/// A pad's purchase: opens what it sells, stores it, and plays the collect sound.
void BuyPad(Manager_Hotspot& pad);
/// At start: opens what an earlier run bought on this pad, without sound; nothing otherwise.
void RestorePad(Manager_Hotspot& pad);

}  // namespace wr::game
