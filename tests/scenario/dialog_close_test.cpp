// Each dialog's close button, pressed from a script in the real hospital: it hides the dialog
// as leaving the zone does, and walking back in shows it again.
#include <gtest/gtest.h>

#include <string>

#include "support/level_run.h"
#include "support/zone_dialogs.h"

namespace wr {
namespace {

using Json = nlohmann::json;
using test::shown;

// Plays one run for each zone dialog and compares three dumps: open on entering, hidden after the
// press, and open again once the player has left and come back.
TEST(DialogClose, TheCloseButtonHidesTheDialogUntilThePlayerWalksBackIn) {
    for (const test::ZoneDialog& c : test::kZoneDialogs) {
        SCOPED_TRACE(c.zone);
        const test::LevelFolder f("close");
        f.storeReturning(R"("TOTAL_GAME_MONEY": 0)");
        const std::string dialog = c.dialog;
        // The dump at 3.5 comes before the player moves off at 3.6, so the dialog must already be
        // hidden by the button. The walk away has until 6.5 to leave the zone, as the dialog comes
        // back on entering it, not on standing in it.
        f.run(std::string("0.5 goto ") + c.zone + " 0.3\n" +
                  "3.0 dump " + f.path("open.json") + "\n" +
                  "3.1 press " + dialog + "/BTN_Close\n" +
                  "3.5 dump " + f.path("closed.json") + "\n" +
                  "3.6 goto Hospital/CustomerDropPosition 0.3\n" +
                  "6.5 goto " + c.zone + " 0.3\n" +
                  "9.5 dump " + f.path("again.json") + "\n",
              10);
        EXPECT_TRUE(shown(f.dump("open.json"), c.dialog));
        const Json closed = f.dump("closed.json");
        EXPECT_FALSE(shown(closed, c.dialog)) << "closed while still stood in the zone";
        EXPECT_FALSE(shown(closed, "Canvas/Not_Enough_Dialog"));
        EXPECT_TRUE(shown(f.dump("again.json"), c.dialog)) << "back in the zone, back on screen";
    }
}

// With no money, pressing BTN_Stack brings up the banner. The dump at 3.1 proves that it was up;
// without it, the later check would also pass if the banner had never appeared.
TEST(DialogClose, ClosingAlsoTakesTheNotEnoughBannerAway) {
    const test::LevelFolder f("close-banner");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 0)");
    f.run("0.5 goto Hospital/Zones/Upgrade_Zone 0.3\n"
          "3.0 press Canvas/Upgrade_Dialog/BTN_Stack\n"
          "3.1 dump " + f.path("poor.json") + "\n"
          "3.2 press Canvas/Upgrade_Dialog/BTN_Close\n"
          "3.4 dump " + f.path("closed.json") + "\n",
          4);
    EXPECT_TRUE(shown(f.dump("poor.json"), "Canvas/Not_Enough_Dialog"));
    const Json closed = f.dump("closed.json");
    EXPECT_FALSE(shown(closed, "Canvas/Not_Enough_Dialog"));
    EXPECT_FALSE(shown(closed, "Canvas/Upgrade_Dialog"));
}

}  // namespace
}  // namespace wr
