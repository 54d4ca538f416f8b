/*
 * Leads from a finished hospital to the next and keeps this hospital's running totals. Build makes
 * the pad and the card, both hidden, and onStart notes the counters to measure from. Each frame
 * first brings the totals up to date, then moves through the stages: waiting until everything is
 * bought, pad shown, player standing on it, card shown, move asked. PadShown, CardShown and
 * MoveAsked hold the stage, and the last hospital passes through without pad or move.
 */
#include "game/campaign/Campaign_NextHospital.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/campaign/campaign_types.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/core/ui_helpers.h"
#include "game/patients/Manager_Customers.h"
#include "game/player/Controller_Player.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/ui/image.h"

namespace wr::game {

namespace {

constexpr const char* kPadMaterial = "NextHospital_Pad";
constexpr const char* kSignMaterial = "NextHospital_Sign";
constexpr float kInsideDoor = 2.2f;  // units from the entrance toward the waiting place
constexpr float kAside = 3.6f;       // and to the side, off the patients' way in

// Returns the label so a caller can change the shared defaults, as the card's title does with its
// minCap of 20.
Label& addLabel(GameObject& o, const char* text, float fontSize, Vec3 offset, Vec3 size) {
    auto& l = o.addComponent<Label>("Label");
    l.text = text;
    l.fontSize = fontSize;
    l.minCap = 14.0f;
    l.anchor = Anchor::Center;
    l.offset = offset;
    l.size = size;
    return l;
}

}  // namespace

// Tries the level's own spot, then a place worked out from door and waiting place, then the
// player's position on the floor, and last the origin.
Vec3 NextHospitalSpot(const Scene& scene) {
    if (const GameObject* spot = scene.find("Hospital/NextHospital_Spot")) return spot->position();
    const auto* customers = scene.findComponent<Manager_Customers>();
    const GameObject* door = customers ? customers->CustomersParent.get() : nullptr;
    const GameObject* wait = customers ? customers->CustomerWaitPlace.get() : nullptr;
    if (!door || !wait) {
        const auto* game = scene.findComponent<Manager_Game>();
        const Controller_Player* player = game ? game->Player.get() : nullptr;
        return player ? Vec3{player->object().position().x, 0.0f, player->object().position().z} : Vec3{};
    }
    Vec3 along = wait->position() - door->position();
    along.y = 0.0f;
    const float d = length(along);
    // With door and waiting place on one spot there is no direction to follow, and dividing by d
    // would give useless numbers.
    if (d < 1e-3f) return door->position();
    along = along / d;
    const Vec3 side{-along.z, 0.0f, along.x};
    // With the door at (0, 0, 0) and the waiting place at (0, 0, 10), along is (0, 0, 1) and side
    // is (-1, 0, 0), which gives (-3.6, 0, 2.2). The min keeps the pad from going past a waiting
    // place nearer than 2.2.
    Vec3 at = door->position() + along * std::min(kInsideDoor, d) + side * kAside;
    at.y = 0.0f;
    return at;
}

// LastHospital must be set before this runs, because the card gets its extra line only here.
void Campaign_NextHospital::Build(const std::vector<LevelPad>& pads, Vec3 spot) {
    pads_ = pads;
    Scene& s = scene();
    // try_emplace keeps a material the scene already has under this name, so a level can bring its
    // own colours.
    s.materials.try_emplace(kPadMaterial, Material{kPadMaterial, {0.20f, 0.62f, 0.95f, 1.0f}});
    s.materials.try_emplace(kSignMaterial, Material{kSignMaterial, {0.97f, 0.80f, 0.18f, 1.0f}});

    GameObject& pad = s.createObject("NextHospital_Pad", &object());
    // The spot's height is ignored, so it does no harm that some answers of NextHospitalSpot are
    // not at floor level.
    pad.setPosition({spot.x, 0.03f, spot.z});
    auto& floor = pad.addComponent<MeshRenderer>("MeshRenderer");
    floor.shape = PrimitiveShape::Cylinder;
    floor.material = kPadMaterial;
    floor.size = {2.6f, 0.04f, 2.6f};
    GameObject& post = s.createObject("Sign", &pad);
    post.setLocalPosition({0.0f, 0.0f, 1.6f});
    auto& board = post.addComponent<MeshRenderer>("MeshRenderer");
    board.material = kSignMaterial;
    board.size = {1.8f, 0.9f, 0.12f};
    board.center = {0.0f, 2.0f, 0.0f};
    board.castShadow = true;
    GameObject& words = s.createObject("Label", &pad);
    words.setLocalPosition({0.0f, 1.2f, 0.0f});
    Label& title = addLabel(words, "NEXT HOSPITAL", 30.0f, {}, {300.0f, 50.0f, 0.0f});
    title.worldSpace = true;
    pad.setActive(false);
    Pad = ObjectRef(&pad);

    GameObject& card = s.createObject("HospitalComplete_Card", &object());
    auto& panel = card.addComponent<Image>("Image");
    panel.anchor = Anchor::Center;
    panel.size = {560.0f, 430.0f, 0.0f};
    panel.color = {0.10f, 0.30f, 0.45f, 0.95f};
    GameObject& head = s.createObject("Title", &card);
    addLabel(head, "HOSPITAL COMPLETE", 40.0f, {0.0f, 160.0f, 0.0f}, {520.0f, 60.0f, 0.0f}).minCap = 20.0f;
    GameObject& figures = s.createObject("Figures", &card);
    Label& lines = addLabel(figures, "", 28.0f, {0.0f, 20.0f, 0.0f}, {520.0f, 170.0f, 0.0f});
    CardFigures = Ref<Label>(&lines);
    if (LastHospital) {
        GameObject& last = s.createObject("Last", &card);
        addLabel(last, "THE LAST HOSPITAL: PLAY ON", 24.0f, {0.0f, -150.0f, 0.0f}, {540.0f, 44.0f, 0.0f});
    }
    card.setActive(false);
    Card = ObjectRef(&card);
}

void Campaign_NextHospital::onStart() {
    if (const auto* game = scene().findComponent<Manager_Game>()) {
        Player = game->Player;
        // What the counters hold at the start is the baseline, so only later income is added to
        // the stored totals.
        moneySeen_ = game->MoneyCollected;
        paymentsSeen_ = game->PilesCollected;
    }
    secondsFrom_ = engine().time.frameTime;
    // Tells a hospital finished in an earlier run from one finished now, so the last hospital's
    // card does not come up again at every start.
    boughtAtStart_ = EverythingBought(pads_, engine().prefs);
}

// Adds differences, not totals, because the store sums over several runs: with 500 stored, 120
// last seen and 150 now, the store gets 530 and the baseline becomes 150.
void Campaign_NextHospital::KeepFigures(bool force) {
    const auto* game = scene().findComponent<Manager_Game>();
    if (!game) return;
    PrefsStore& prefs = engine().prefs;
    // Stored only as money comes in, a frame that saves anyway: the figures add no writes of their own.
    if (game->MoneyCollected == moneySeen_ && game->PilesCollected == paymentsSeen_ && !force) return;
    prefs.setInt(keys::HospitalMoney, saturatingAdd(prefs.getInt(keys::HospitalMoney), game->MoneyCollected - moneySeen_));
    prefs.setInt(keys::HospitalPatients, saturatingAdd(prefs.getInt(keys::HospitalPatients), game->PilesCollected - paymentsSeen_));
    moneySeen_ = game->MoneyCollected;
    paymentsSeen_ = game->PilesCollected;
    const double now = engine().time.frameTime;
    // Only whole seconds are stored and the rest is carried over: from 10.0 to 12.7 adds 2 and
    // moves secondsFrom_ to 12.0, so the 0.7 counts next time.
    const int whole = static_cast<int>(std::floor(now - secondsFrom_));
    if (whole > 0) {
        prefs.setInt(keys::HospitalSeconds, saturatingAdd(prefs.getInt(keys::HospitalSeconds), whole));
        secondsFrom_ += whole;
    }
}

std::string Campaign_NextHospital::FiguresText() const {
    const PrefsStore& prefs = engine().prefs;
    const int seconds = prefs.getInt(keys::HospitalSeconds);
    char text[160];
    // Minutes are rounded to the nearest: 89 seconds show as 1, 90 as 2, and anything under 30 as
    // 0.
    std::snprintf(text, sizeof text, "PATIENTS TREATED: %d\nTIME TAKEN: %d MIN\nMONEY EARNED: %d",
                  prefs.getInt(keys::HospitalPatients), (seconds + 30) / 60, prefs.getInt(keys::HospitalMoney));
    return text;
}

void Campaign_NextHospital::ShowCard() {
    CardShown = true;
    // Must come before FiguresText, which reads the store: the time since the last payment would
    // otherwise be absent from the card.
    KeepFigures(true);
    cardUntil_ = engine().time.frameTime + kCardSeconds;
    if (Label* l = CardFigures.get()) l->text = FiguresText();
    setShown(Card, true);
}

void Campaign_NextHospital::onFrame() {
    // Runs ahead of every early return, so payments made while the card is up are still counted.
    KeepFigures();
    const double now = engine().time.frameTime;
    if (CardShown) {
        if (now < cardUntil_) return;
        setShown(Card, false);
        CardShown = false;
        // The last hospital just hides its card and plays on. The others store the seconds the
        // card took as well, before the app moves on.
        if (!LastHospital) {
            MoveAsked = true;
            KeepFigures(true);
        }
        return;
    }
    if (MoveAsked) return;
    if (!PadShown) {
        if (!EverythingBought(pads_, engine().prefs)) return;
        // Latches, so the purchases are not checked again in this run. It is set in the last
        // hospital too, where no pad appears, and there means only that the ending has been dealt
        // with.
        PadShown = true;
        // The last hospital has nowhere to go: it says so once, the day it is finished.
        if (LastHospital) {
            if (!boughtAtStart_) ShowCard();
            return;
        }
        setShown(Pad, true);
    }
    if (LastHospital) return;
    const GameObject* pad = Pad.get();
    const Controller_Player* player = Player.get();
    if (!pad || !player) return;
    Vec3 off = player->object().position() - pad->position();
    // Height is dropped so that only the distance across the floor counts.
    off.y = 0.0f;
    if (length(off) > kPadRadius) {
        // The stay has to be unbroken: stepping off after 1.9 s starts the count again from 0.
        StandingFor = 0.0f;
        return;
    }
    StandingFor += engine().time.deltaTime();
    if (StandingFor >= kStandSeconds) {
        setShown(Pad, false);
        ShowCard();
    }
}

void describe(TypeBuilder<Campaign_NextHospital>& type) {
    using C = Campaign_NextHospital;
    // The private baselines are left out, since onStart sets them anew.
    type.field("Hospital", &C::Hospital)
        .field("LastHospital", &C::LastHospital)
        .field("PadShown", &C::PadShown)
        .field("StandingFor", &C::StandingFor)
        .field("CardShown", &C::CardShown)
        .field("MoveAsked", &C::MoveAsked)
        .field("Player", &C::Player)
        .field("Pad", &C::Pad)
        .field("Card", &C::Card)
        .field("CardFigures", &C::CardFigures);
}

}  // namespace wr::game
