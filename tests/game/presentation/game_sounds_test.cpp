// The game's own calls into the sound manager: which events sound, and the ones kept silent
// (a treatment by the helper, a bed restored at start).
#include <gtest/gtest.h>

#include "game/presentation/Sound_Manager.h"
#include "platform/audio/audio_source.h"
#include "game/support/ward.h"
#include "support/held.h"

namespace wr::game {
namespace {

using test::Ward;
using S = ECustomerStatus;

/// A sound manager with its seven sources, added to a ward before its first frame.
struct Sounds {
    Sound_Manager* manager = nullptr;
    AudioSource* itemCollect = nullptr;
    AudioSource* unlock = nullptr;
    AudioSource* recover = nullptr;

    explicit Sounds(Ward& w) {
        GameObject& o = w.scene.createObject("Sound_Manager");
        manager = &o.addComponent<Sound_Manager>("Sound_Manager");
        Ref<AudioSource>* fields[] = {&manager->Playarea_BG, &manager->BT_Sound, &manager->BT_upgrade_Sound,
                                      &manager->Item_Collect, &manager->Unlock_New_Item, &manager->MoneyCollect,
                                      &manager->Recover_Sound};
        int n = 0;
        for (Ref<AudioSource>* f : fields) {
            GameObject& child = w.scene.createObject("Source_" + std::to_string(n++), &o);
            *f = Ref<AudioSource>(&child.addComponent<AudioSource>("AudioSource"));
        }
        w.scene.place(o);
        itemCollect = manager->Item_Collect.get();
        unlock = manager->Unlock_New_Item.get();
        recover = manager->Recover_Sound.get();
    }
};

TEST(GameSounds, APlayersTreatmentAndTheDepartureSoundButTheHelpersStaySilent) {
    for (const bool byHelper : {false, true}) {
        SCOPED_TRACE(byHelper ? "helper" : "player");
        Ward w;
        Sounds s(w);
        w.frames(2);
        const wr::test::Held<Controller_Customer> p{w.patient(0), "patient"};
        Controller_HospitalBed* bed = w.bed("Bed_A");
        w.moveInto(*p, *bed);
        ASSERT_TRUE(w.until([&] { return p->currentCustomerStatus == S::RESTORATION; }, 0.2));
        bed->Helper_IS_Empty_Treat_Target = byHelper;
        p->TreatCustomer();
        p->TreatCustomer();  // a second call is ignored: no second sound
        EXPECT_EQ(s.itemCollect->playCount, byHelper ? 0 : 1);
        ASSERT_TRUE(w.until([&] { return p->currentCustomerStatus == S::CASH_PAY; }, 2.5));
        EXPECT_EQ(s.recover->playCount, byHelper ? 0 : 1);
    }
}

TEST(GameSounds, ABedBoughtNowPlaysTheUnlockSoundARestoredOneDoesNot) {
    for (const int val : {0, 5}) {
        SCOPED_TRACE(val);
        Ward w;
        Sounds s(w);
        w.frames(1);
        GameObject& pad = w.scene.createObject("Pad");
        pad.setPosition({4, 0, -7});
        w.scene.place(pad);
        ASSERT_NE(w.upgrades->CreateHospitalBed(pad, val, {0, 0, 0}, 3), nullptr);
        EXPECT_EQ(s.unlock->playCount, val == 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace wr::game
