#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/patients/treated_rest.h"
#include "game/support/ward.h"

namespace wr::game {
namespace {

using test::Ward;
using S = ECustomerStatus;

// Frames from the hand-over to the patient getting up, with `skill` stored and the patient
// treated by the player (a pill handed over at the bed) or by the helper.
int restFrames(float skill, bool byHelper, bool writeSkill = true) {
    Ward w;
    w.engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
    if (writeSkill) w.engine.prefs.setFloat("PLAYER_SKILL", skill);
    w.game->P_Hand_ITEM_LIMIT = 4;
    w.frames(1);
    Controller_Customer* p = w.patient(0);
    if (!p) return -1;
    if (!w.until([&] { return p->_IS_SEAT_DONE; }, 20)) return -2;
    if (byHelper) {
        // The helper marks the bed before it hands over; the player never does.
        p->hospitalBed->Helper_IS_Empty_Treat_Target = true;
        p->TreatCustomer();
    } else {
        w.player->PickTreatment(w.item(ETreatmentType::PILL));
        w.playerObj->setPosition(p->object().position() + Vec3{0.8f, 0, 0});
        if (!w.until([&] { return p->currentCustomerStatus == S::WAIT_2; }, 1)) return -3;
    }
    // A skill bought while the patient lies changes nothing for it.
    w.engine.prefs.setFloat("PLAYER_SKILL", 40.0f);
    int frames = 0;
    while (p->currentCustomerStatus == S::WAIT_2 && frames < 600) {
        w.frames(1);
        ++frames;
    }
    return frames;
}

TEST(TreatedRest, SkillShortensTheWaitOfThePlayersPatientsOnly) {
    constexpr int kPlain = 120;  // 2 s at 60 frames a second
    struct Case { float skill; bool byHelper; int frames; };
    const Case cases[] = {
        {40.0f, false, kPlain},           // the first-run skill keeps the plain wait exactly
        {60.0f, false, 80},
        {80.0f, false, 60},
        {100.0f, false, kPlain * 4 / 10},  // the last step: 40 % of it
        {100.0f, true, kPlain},            // the helper's patients keep the plain wait
        {60.0f, true, kPlain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(restFrames(c.skill, c.byHelper), c.frames) << "skill " << c.skill << (c.byHelper ? " helper" : " player");
    EXPECT_EQ(restFrames(0.0f, false, false), kPlain) << "a skill never stored reads 40";
}

TEST(TreatedRest, StoredSkillIsHeldBetweenFortyAndAHundred) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case { float stored; float held; };
    const Case cases[] = {{0.0f, 40.0f}, {-5.0f, 40.0f}, {39.9f, 40.0f}, {40.0f, 40.0f}, {73.0f, 73.0f},
                          {100.0f, 100.0f}, {5000.0f, 100.0f}, {nan, 40.0f}, {inf, 40.0f}, {-inf, 40.0f}};
    for (const Case& c : cases) EXPECT_EQ(HeldSkill(c.stored), c.held) << c.stored;
    EXPECT_EQ(TreatedRestSeconds(40.0f, false), 2.0);
    EXPECT_DOUBLE_EQ(TreatedRestSeconds(100.0f, false), 0.8);
    EXPECT_EQ(TreatedRestSeconds(100.0f, true), 2.0);
}

}  // namespace
}  // namespace wr::game
