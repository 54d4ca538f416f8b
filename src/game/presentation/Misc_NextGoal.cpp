/*
 * Chooses one goal from the state of the game and keeps an arrow over its target. Choosing walks
 * the whole scene, so it runs on a timer or when the money situation changes, while placing runs
 * every late step and follows a moving target in between. A decision gathers offers and facts
 * about patients, carried items and money, hands them to ChooseNextGoal, then turns the answer
 * into a target and the words for it. The two lists of offers must stay index for index alike,
 * because the answer names its offer by position.
 */
#include "game/presentation/Misc_NextGoal.h"

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/beds/EUpgradeType.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/campaign/Campaign_NextHospital.h"
#include "game/core/Manager_Game.h"
#include "game/core/Misc_Money.h"
#include "game/core/prefs_keys.h"
#include "game/core/purchase_catalogue.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {

constexpr double kDecideEvery = 0.25;  // seconds of game time between two choices

// Components of exactly one type are told apart by their type alone: cheaper than a cast that
// walks the class tree, for every component of the scene four times a second.
template <class T>
T* exactly(Component* c) {
    return c->typeId() == componentTypeId<T>() ? static_cast<T*>(c) : nullptr;
}

bool live(const Component& c) { return c.isEnabled() && c.object().activeInHierarchy() && !c.object().isPendingDestroy(); }

bool shownObject(const ObjectRef& o) {
    const GameObject* g = o.get();
    return g && g->activeInHierarchy() && !g->isPendingDestroy();
}

// Anything but the bed's syrup sprite reads as a pill, a missing sign included, so the answer
// means something only after signShown has said yes.
ETreatmentType signedNeed(const Controller_HospitalBed& bed) {
    const Image* sign = bed.ImageTreatment.get();
    return sign && sign->sprite == bed.ImageTreatmentSyrup ? ETreatmentType::SYRUP : ETreatmentType::PILL;
}

bool signShown(const Controller_HospitalBed& bed) {
    const Image* sign = bed.ImageTreatment.get();
    return sign && sign->object().activeInHierarchy();
}

}  // namespace

void Misc_NextGoal::onStart() { onLate(); }

void Misc_NextGoal::onLate() {
    const double now = engine().time.frameTime;
    // A purchase that just fell short turns the arrow to the money at once, and back on time.
    const double shortAt = Manager_Game::Instance ? Manager_Game::Instance->ShortOfMoneyAt : -1e9;
    const bool fellShort = shortAt != shortSeen_;
    // Decide clears showingMoney_ once the window has passed, so this forces one decision and not
    // one per frame. A purchase short at 10.0 turns the arrow back on the first frame at or after
    // 13.0, without waiting up to a quarter second for the timer.
    const bool moneyOver = showingMoney_ && now >= shortAt + kShowMoneyFor;
    if (now >= nextDecision_ || fellShort || moneyOver) {
        nextDecision_ = now + kDecideEvery;
        shortSeen_ = shortAt;
        Decide();
    }
    Place();
}

void Misc_NextGoal::Decide() {
    // Cleared before the early returns, so during the tutorial the arrow has no target and the
    // hint no words.
    goal_ = {};
    target_ = {};
    text_.clear();
    showingMoney_ = false;
    Manager_Game* game = Manager_Game::Instance;
    const PrefsStore& prefs = engine().prefs;
    // The tutorial points the way itself until it is over.
    if (!game || prefs.getInt(keys::GameInfoTutorial) < keys::kTutorialFinished) return;
    // Nothing is left to buy here: the way on is the one goal.
    if (const auto* way = engine().scene.findComponent<Campaign_NextHospital>(); way && shownObject(way->Pad)) {
        goal_.kind = GoalKind::Buy;
        target_ = way->Pad;
        text_ = "GO TO THE NEXT HOSPITAL";
        return;
    }

    offers_.clear();
    candidates_.clear();
    // Skips hidden places in both lists at once, which keeps goal_.offer valid for either.
    const auto offer = [&](const ObjectRef& where, int price, bool bought, const char* words) {
        if (!shownObject(where)) return;
        offers_.push_back({price, bought});
        candidates_.push_back({where, words});
    };
    // The hires, then one offer for all the upgrade steps (one zone sells them): the catalogue's order.
    bool upgradeOffered = false;
    for (const Purchasable& row : Catalogue()) {
        if (row.kind == PurchaseKind::Hire) {
            offer(zoneOf(row), PriceOf(row, game), IsBought(row, prefs), row.goal);
        } else if (row.kind == PurchaseKind::UpgradeStep && !upgradeOffered) {
            // Set even when the zone turns out hidden: the first upgrade row alone speaks for the
            // later ones, and its words are the ones shown.
            upgradeOffered = true;
            offer(upgradeZone, PriceOf(row, game), !UpgradeStepsLeft(prefs), row.goal);
        }
    }

    GoalFacts facts;
    facts.money = game->Currency;
    const Controller_Player* player = game->Player.get();
    int carriedPills = 0, carriedSyrups = 0;
    if (player)
        for (const Ref<Controller_Treatment>& t : player->listTreatments) {
            if (!t) continue;
            // Syrup is tested first, so an item that suits both counts as a syrup only.
            if (t->Suits(ETreatmentType::SYRUP)) ++carriedSyrups;
            else if (t->Suits(ETreatmentType::PILL)) ++carriedPills;
        }
    ObjectRef bedToTreat, dispenser, bedWaiting;
    ETreatmentType needed = ETreatmentType::PILL;
    bool anyNeed = false;
    for (Component* c : engine().scene.components()) {
        if (!live(*c)) continue;
        if (auto* spot = exactly<Manager_Hotspot>(c)) {
            if (spot->currentHotspotType == EHotspotType::UPGRADE) {
                const Purchasable& row = PadRow(spot->upgradeType);
                if (row.storeKey && spot->hotspotPrice > 0)
                    offer(&spot->object(), PriceOf(row, game, spot->hotspotPrice), false, row.goal);
            }
        } else if (auto* bed = exactly<Controller_HospitalBed>(c)) {
            if (!bed->isBedFull || !signShown(*bed)) continue;
            const ETreatmentType need = signedNeed(*bed);
            const int carried = need == ETreatmentType::SYRUP ? carriedSyrups : carriedPills;
            // The bed to treat is the first whose own need is carried, while needed and bedWaiting
            // come from the first full bed with its sign showing. If the first wants a pill, the
            // second a syrup and the player holds a syrup, bedToTreat is the second bed and needed
            // stays PILL.
            if (carried > 0 && !bedToTreat) bedToTreat = &bed->object();
            if (!anyNeed) {
                needed = need;
                bedWaiting = &bed->object();
            }
            anyNeed = true;
        } else if (auto* patient = exactly<Controller_Customer>(c)) {
            facts.payerUnserved |= patient->currentCustomerStatus == ECustomerStatus::WAIT_CASHIER && !game->IS_Cashier;
        } else if (auto* pile = exactly<Misc_Money>(c)) {
            // A pile with no bills object counts as money on the desk; one whose bills are hidden
            // does not.
            if (const GameObject* bills = pile->Child_Obj.get(); !bills || bills->activeInHierarchy()) ++facts.pilesOnDesk;
        }
    }
    // A second walk, because a dispenser may come before the bed that settles which kind is
    // needed.
    if (anyNeed)
        for (Component* c : engine().scene.components()) {
            auto* spot = exactly<Manager_Hotspot>(c);
            if (spot && live(*c) && spot->currentHotspotType == EHotspotType::TREATMENT && spot->treatmentType == needed) {
                dispenser = &spot->object();
                break;
            }
        }
    facts.offers = offers_;
    facts.carryingWhatIsNeeded = static_cast<bool>(bedToTreat);
    // Without a live dispenser of the needed kind there is nowhere to send the player, so the need
    // is not reported.
    facts.patientNeedsItem = anyNeed && static_cast<bool>(dispenser);
    facts.shortOfMoney = engine().time.frameTime < game->ShortOfMoneyAt + kShowMoneyFor;
    showingMoney_ = facts.shortOfMoney;

    goal_ = ChooseNextGoal(facts);
    switch (goal_.kind) {
        case GoalKind::None: break;
        case GoalKind::Buy:
            target_ = candidates_[static_cast<std::size_t>(goal_.offer)].where;
            text_ = candidates_[static_cast<std::size_t>(goal_.offer)].words;
            break;
        case GoalKind::CollectMoney: target_ = desk; text_ = "TAKE THE MONEY FROM THE DESK"; break;
        case GoalKind::StaffDesk: target_ = desk; text_ = "STAND AT THE DESK TO BE PAID"; break;
        case GoalKind::TreatPatient: target_ = bedToTreat; text_ = "GIVE THE PATIENT THE MEDICINE"; break;
        case GoalKind::FetchItem:
            // Short of money, the arrow marks the patient who will pay; the words say what it needs.
            target_ = facts.shortOfMoney ? bedWaiting : dispenser;
            text_ = needed == ETreatmentType::SYRUP ? "FETCH A SYRUP FOR THE PATIENT" : "FETCH A PILL FOR THE PATIENT";
            break;
    }
}

// Keys matching none of the three fall through to the upgrade zone.
const ObjectRef& Misc_NextGoal::zoneOf(const Purchasable& row) const {
    const std::string_view key = row.storeKey;
    if (key == keys::BuyCashierHelp) return cashierZone;
    if (key == keys::BuyHelperAssi) return helperZone;
    if (key == keys::BuyWaxTreatment) return waxZone;
    return upgradeZone;
}

void Misc_NextGoal::Place() {
    Image* arrow = pointer.get();
    if (!arrow) return;
    GameObject& o = arrow->object();
    const GameObject* t = target_.get();
    bool show = t != nullptr;
    if (t) {
        const Manager_Game* game = Manager_Game::Instance;
        const Controller_Player* player = game ? game->Player.get() : nullptr;
        if (player) {
            const Vec3 d = player->object().position() - t->position();
            // Distance is measured on the floor and squared to spare a root: with hideWithin at
            // 1.6 the limit is 2.56, so a player 1 off on both axes hides the arrow (2) and one
            // 1.5 and 1 off shows it (3.25).
            show = d.x * d.x + d.z * d.z > hideWithin * hideWithin;
        }
    }
    if (o.activeSelf() != show) o.setActive(show);
    if (!show) return;
    // The arrow stands on the target's labels (a bed's sign); its widget's offset lifts it clear.
    Vec3 p = t->position();
    const auto* bed = t->getComponent<Controller_HospitalBed>();
    const Image* sign = bed ? bed->ImageTreatment.get() : nullptr;
    // A bed's sign gives the height outright and lift is left out; other targets get lift on top
    // of their own height.
    p.y = sign ? sign->object().position().y : p.y + lift;
    o.setPosition(p);
}

void describe(TypeBuilder<Misc_NextGoal>& type) {
    using M = Misc_NextGoal;
    type.field("pointer", &M::pointer)
        .field("desk", &M::desk)
        .field("upgradeZone", &M::upgradeZone)
        .field("cashierZone", &M::cashierZone)
        .field("helperZone", &M::helperZone)
        .field("waxZone", &M::waxZone)
        .field("lift", &M::lift)
        .field("hideWithin", &M::hideWithin)
        .shown<std::string>("goal", [](const M& m) { return m.text(); });
}

}  // namespace wr::game
