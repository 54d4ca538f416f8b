#include "app/bot/purchases.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "game/core/purchase_catalogue.h"
#include "platform/ui/label.h"

namespace wr::app::bot {

namespace {

using game::Purchasable;
using game::PurchaseKind;

// Pad names and the catalogue's names of dialog purchases, in buying order; a catalogue row left
// out here is bought after these.
constexpr const char* kOrder[] = {
    "Pad_Bed_1", "Pad_Bed_2", "Pad_Bed_3", "CASHIER", "Pad_Bed_4", "Pad_Bed_5", "WAX", "HELPER",
    "Wall_East_Gate", "Pad_Bed_6", "Pad_Bed_7", "Pad_Bed_8", "Pad_Bed_9", "Pad_Bed_10", "Pad_Bed_11", "Pad_Bed_12",
    "BTN_Speed", "BTN_Stack", "BTN_Buffer", "BTN_Skill"};
constexpr std::size_t kFirstStep = 16;  // kOrder's upgrade steps begin here
static_assert(std::string_view(kOrder[kFirstStep]) == "BTN_Speed");

bool inOrder(std::string_view name) {
    return std::any_of(std::begin(kOrder), std::end(kOrder), [&](const char* n) { return name == n; });
}

/// Calls `visit` with kOrder's pads and hires, then with each pad shown that kOrder does not name
/// (another level's), cheapest first, then with kOrder's upgrade steps, then with each hire or
/// step of the catalogue that kOrder does not name, in the catalogue's order.
template <class F>
void inBuyingOrder(const SceneView& view, F&& visit) {
    for (std::size_t i = 0; i < kFirstStep; ++i) visit(kOrder[i]);
    std::vector<const PadSeen*> others;
    for (const PadSeen& pad : view.pads)
        if (!inOrder(pad.name)) others.push_back(&pad);
    std::stable_sort(others.begin(), others.end(), [](const PadSeen* a, const PadSeen* b) {
        return a->price != b->price ? a->price < b->price : a->name < b->name;
    });
    for (const PadSeen* pad : others) visit(pad->name.c_str());
    for (std::size_t i = kFirstStep; i < std::size(kOrder); ++i) visit(kOrder[i]);
    for (const Purchasable& row : game::Catalogue())
        if (row.botName && !inOrder(row.botName)) visit(row.botName);
}

/// The first of the row's zones that is shown now.
GameObject* zoneOf(const Engine& engine, const Purchasable& row) {
    for (const char* zone : row.zones)
        if (zone)
            if (GameObject* o = shown(engine, zone)) return o;
    return nullptr;
}

Purchase fromDialog(const Engine& engine, const Purchasable& row) {
    Purchase p;
    GameObject* zone = zoneOf(engine, row);
    if (!zone) return p;
    p.kind = Purchase::Kind::Dialog;
    p.name = row.botName;
    p.where = zone;
    p.spot = triggerCentre(*zone);
    p.dialog = row.dialog;
    p.button = row.button;
    // The price as the button shows it: the bot reads the screen.
    p.price = std::max(0, labelNumber(engine, p.button + "/TXT_Price"));
    return p;
}

Purchase offer(const Engine& engine, const SceneView& view, const std::string& name) {
    if (const Purchasable* row = game::FindByBotName(name)) {
        if (game::IsBought(*row, engine.prefs)) return {};
        return fromDialog(engine, *row);
    }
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

Purchase nextPurchase(const Engine& engine, const SceneView& view, const std::vector<std::string>& skip) {
    Purchase first;
    inBuyingOrder(view, [&](const char* name) {
        if (first.kind != Purchase::Kind::None || std::find(skip.begin(), skip.end(), name) != skip.end()) return;
        first = offer(engine, view, name);
    });
    return first;
}

Purchase cheapestPurchase(const Engine& engine, const SceneView& view, const std::vector<std::string>& skip) {
    Purchase best;
    // What changes nothing a player sees waits until nothing else is on offer: then the hospital is
    // finished only by buying it too.
    for (const bool unseenToo : {false, true}) {
        if (best.kind != Purchase::Kind::None) break;
        inBuyingOrder(view, [&](const char* name) {
            if (const Purchasable* row = game::FindByBotName(name); row && !row->visible && !unseenToo) return;
            if (std::find(skip.begin(), skip.end(), name) != skip.end()) return;
            Purchase p = offer(engine, view, name);
            if (p.kind == Purchase::Kind::None) return;
            if (best.kind == Purchase::Kind::None || p.price < best.price) best = std::move(p);
        });
    }
    return best;
}

}  // namespace wr::app::bot
