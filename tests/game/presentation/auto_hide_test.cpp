/*
 * Loads an object that starts switched off and carries a Misc_AutoHide of 0.5 s. It stays off
 * until setActive(true), then hides itself once its time has passed; the second round shows that
 * the time is counted afresh after each activation.
 */
#include <gtest/gtest.h>

#include "game/presentation/presentation_types.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

TEST(AutoHide, ShowsForItsTimeEachTimeItIsSwitchedOn) {
    test::TestWorld w;
    registerPresentationTypes(w.registry, w.engine.ui);
    ASSERT_EQ(w.load(R"({ "objects": [
        { "name": "Flash", "active": false, "components": { "Misc_AutoHide": { "showSeconds": 0.5 } } } ] })"),
              "");
    GameObject* flash = w.find("Flash");
    w.frames(5);
    EXPECT_FALSE(flash->activeSelf()) << "an unlit flash stays off";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        flash->setActive(true);
        w.frames(27);  // 0.45 s
        EXPECT_TRUE(flash->activeSelf());
        w.frames(4);  // past 0.5 s
        EXPECT_FALSE(flash->activeSelf());
    }
}

}  // namespace
}  // namespace wr::game
