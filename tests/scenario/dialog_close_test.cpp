// Each dialog's close button, pressed from a script in the real hospital: it hides the dialog
// as leaving the zone does, and walking back in shows it again.
#include <gtest/gtest.h>

#include <string>

#include "support/level_run.h"

namespace wr {
namespace {

using Json = nlohmann::json;
using test::shown;

TEST(DialogClose, TheCloseButtonHidesTheDialogUntilThePlayerWalksBackIn) {
    struct Case {
        const char* zone;
        const char* dialog;
    };
    const Case cases[] = {
        {"Hospital/Zones/Upgrade_Zone", "Canvas/Upgrade_Dialog"},
        {"Hospital/CashDesk/Hireme_Trigger", "Canvas/HireMe_Dialog"},
        {"Hospital/WaxPlace/Lock_Wax/Buy_Zone", "Canvas/BUY_WAX_Dialog"},
        {"Hospital/WaxPlace/Shampoo_Zone", "Canvas/BUY_Shampoo_Dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const test::LevelFolder f("close");
        f.storeReturning(R"("TOTAL_GAME_MONEY": 0)");
        const std::string dialog = c.dialog;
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
