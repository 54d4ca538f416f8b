#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/away_run.h"
#include "app/game_session.h"
#include "game/away/away_card.h"
#include "game/away/away_clock.h"
#include "game/away/away_takings.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/patients/Controller_Customer.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "support/run_game.h"

namespace wr {
namespace {

// Everything bought, nobody playing: the hospital that earns most alone.
std::string boughtHospital(int money = 500, int lastSave = 0, int uncollected = 0) {
    std::string beds;
    for (int bed = 1; bed <= 32; ++bed) beds += ", \"UNLOCK_BED" + std::to_string(bed) + "\": 1";
    return R"({"format": 1, "float": {}, "int": {"FirstTime_Default_Value_SET": 100, "GAME_INFO_TUTORIAL": 4,
        "PLAYER_Hand_ITEM_LIMIT": 4, "BUY_CASHIER_HELP": 1, "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1,
        "UNLOCK_AREA1": 1, "TOTAL_GAME_MONEY": )" +
           std::to_string(money) + ", \"AWAY_LAST_SAVE_CLOCK\": " + std::to_string(lastSave) +
           ", \"AWAY_UNCOLLECTED_MONEY\": " + std::to_string(uncollected) + beds + "}}";
}

app::Options optionsFor(const std::string& dir) {
    app::Options o;
    o.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
    o.dataDir = dir;
    o.headless = true;
    o.seed = 1;
    return o;
}

struct Economy {
    int money = 0;
    int patients = 0;
};

// The fast run's economy against the 60 Hz game's over the same hour alone: the coarse step
// and the skipped drawing components change when things happen by at most a step, never what
// happens. Over an hour about 470 patients pay; a walk's arrival is seen up to a step late,
// which shifts the last payments of the hour across its end, and the 60 Hz game itself moves by
// about 1% between step lengths, so the two agree within 3% (about a dozen patients), not to the coin.
TEST(AwayRun, AnHourPlayedFastEarnsWhatTheSixtyHertzGameEarns) {
    constexpr double kHour = 3600.0;
    Economy fast, slow;
    {
        app::GameSession s;
        const std::string dir = test::freshDir("away_fast");
        test::writeText(dir + "/prefs.json", boughtHospital());
        std::string error;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        const app::AwayResult r = app::playAway(s.engine, kHour, 1000);
        EXPECT_DOUBLE_EQ(r.seconds, kHour);
        fast = {r.money, r.patients};
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayUncollected), r.money);
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), 1000 + 3600);
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500);  // nothing collected by itself
    }
    {
        app::GameSession s;
        const std::string dir = test::freshDir("away_slow");
        test::writeText(dir + "/prefs.json", boughtHospital());
        std::string error;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        for (int frame = 0; frame < 60 * 3600; ++frame) s.frame(1.0 / 60.0);
        const game::Takings t = game::gatherDeskPiles(s.engine.scene);
        slow = {t.money, game::Manager_Game::Instance->PatientsPaid};
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500);
    }
    std::printf("fast: %d money, %d patients; 60 Hz: %d money, %d patients\n", fast.money, fast.patients, slow.money,
                slow.patients);
    ASSERT_GT(slow.patients, 100);
    EXPECT_NEAR(fast.patients, slow.patients, 0.03 * slow.patients);
    EXPECT_NEAR(fast.money, slow.money, 0.03 * slow.money);
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

const GameObject* card(const app::GameSession& s) { return s.engine.scene.find("Canvas/Away_Card"); }

// A kill part way through (the run stops after a few snapshots and the session is dropped
// unfinished), then a fresh start: the takings saved so far are credited once, only the time
// still left is played, and the money plus the sum still waiting adds up exactly.
TEST(AwayRun, AKillPartWayLosesAndDoublesNothing) {
    const std::string dir = test::freshDir("away_kill");
    constexpr int kFrom = 1000;
    constexpr std::int64_t kNow = kFrom + 7200;  // as stored clocks
    test::writeText(dir + "/prefs.json", boughtHospital(500, kFrom));
    std::string error;
    int takenBeforeKill = 0;
    {
        app::GameSession s;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        app::AwaySettings settings;
        settings.stopAfterSnapshots = 3;
        const app::AwayResult r = app::playAway(s.engine, 7200, kFrom, settings);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.snapshots, 3);
        takenBeforeKill = r.money;
    }  // no finish: what the writer had is what a kill leaves
    const nlohmann::json killed = test::readJson(dir + "/prefs.json");
    const int clock = killed["int"]["AWAY_LAST_SAVE_CLOCK"];
    const int kept = killed["int"]["AWAY_UNCOLLECTED_MONEY"];
    EXPECT_EQ((clock - kFrom) % 300, 0);
    EXPECT_LE(clock, kFrom + 900);
    EXPECT_LE(kept, takenBeforeKill);
    int takenAfter = 0;
    {
        app::GameSession s;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();  // credits what the killed run kept
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500 + kept);
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayUncollected), 0);
        const double left = game::awaySeconds(clock, game::unixFromStored(static_cast<int>(kNow)));
        EXPECT_EQ(left, static_cast<double>(kNow - clock));
        const app::AwayResult r = app::playAway(s.engine, left, clock);
        takenAfter = r.money;
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), kNow);
        ASSERT_TRUE(s.finish("", &error)) << error;
    }
    {
        app::GameSession s;  // closed before COLLECT: the next start credits it, once
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500 + kept + takenAfter);
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayUncollected), 0);
        ASSERT_TRUE(s.finish("", &error)) << error;
    }
    {
        app::GameSession s;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500 + kept + takenAfter);
    }
}

// --away through the session: the card's figures are what the run did, COLLECT credits the
// sum once (a second tap in the same frame pays nothing more) and the card goes.
TEST(AwayRun, TheCardShowsWhatTheRunDidAndCollectCreditsItOnce) {
    const std::string dir = test::freshDir("away_card");
    test::writeText(dir + "/prefs.json", boughtHospital(500, 1000));
    app::Options o = optionsFor(dir);
    o.away = 1800.7;  // whole seconds are played
    app::GameSession s;
    std::string error;
    ASSERT_TRUE(s.open(o, &error)) << error;
    s.start();
    ASSERT_TRUE(s.lastAway());
    const app::AwayResult r = *s.lastAway();
    EXPECT_EQ(r.seconds, 1800.0);
    ASSERT_GT(r.money, 0);
    ASSERT_NE(card(s), nullptr);
    const auto* figures = card(s)->getComponent<game::Misc_AwayCard>();
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->money, r.money);
    EXPECT_EQ(figures->patients, r.patients);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayUncollected), r.money);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), 1000 + 1800);
    EXPECT_EQ(s.engine.time.unscaledTime, 0.0);  // tools count their seconds after it
    Button* collect = nullptr;
    for (const auto& c : s.engine.scene.find("Canvas/Away_Card/BTN_Collect")->components())
        if (auto* b = dynamic_cast<Button*>(c.get())) collect = b;
    ASSERT_NE(collect, nullptr);
    s.frame(1.0 / 60.0);
    s.engine.ui.tap(*collect);
    s.engine.ui.tap(*collect);
    s.frame(1.0 / 60.0);
    s.frame(1.0 / 60.0);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::TotalGameMoney), 500 + r.money);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayUncollected), 0);
    EXPECT_EQ(card(s), nullptr);
}

// Under 30 s asked for is nothing: no card, no keys written, the run as without --away.
TEST(AwayRun, AShortAwayIsNothing) {
    const std::string dir = test::freshDir("away_short");
    test::writeText(dir + "/prefs.json", boughtHospital(500, 1000));
    app::Options o = optionsFor(dir);
    o.away = 29.0;
    app::GameSession s;
    std::string error;
    ASSERT_TRUE(s.open(o, &error)) << error;
    s.start();
    EXPECT_FALSE(s.lastAway());
    EXPECT_EQ(card(s), nullptr);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), 1000);
    EXPECT_EQ(s.engine.time.frameTime, 0.0);
}

// A recorded game with a time away replays to the same state hash: the away is an input. With
// the bot in a run of hospitals, payments come in after it, and the hospital's figures count
// from the same moment live and in the replay.
TEST(AwayRun, AReplayWithTimeAwayEndsOnTheSameHash) {
    struct Case {
        const char* name;
        std::vector<std::string> live, replay;
        const char* noted;
    };
    const Case cases[] = {
        {"alone", {"--away", "900", "--seconds", "3"}, {}, " away 9e+02 1000"},
        {"the bot in a run of hospitals",
         {"--away", "1800", "--seconds", "20", "--autoplay", "--seed", "3", "--hospital", "1"},
         {"--hospital", "1"},
         " away 1.8e+03 1000"},
    };
    for (const Case& c : cases) {
        const std::string dir = test::freshDir("away_replay");
        test::writeText(dir + "/prefs.json", boughtHospital(500, 1000));
        const std::string rec = dir + "/game.rec";
        std::vector<std::string> live = {"--headless", "--data-dir", dir, "--record", rec};
        live.insert(live.end(), c.live.begin(), c.live.end());
        const test::RunResult played = test::runGame(live);
        ASSERT_EQ(played.exitCode, 0) << c.name << ": " << played.err;
        EXPECT_NE(test::readText(rec).find(c.noted), std::string::npos) << c.name;
        std::vector<std::string> replay = {"--headless", "--replay", rec};
        replay.insert(replay.end(), c.replay.begin(), c.replay.end());
        const test::RunResult again = test::runGame(replay);
        ASSERT_EQ(again.exitCode, 0) << c.name << ": " << again.err;
        const auto hash = [](const std::string& out) { return out.substr(out.find("state hash: ")); };
        EXPECT_EQ(hash(again.out), hash(played.out)) << c.name;
    }
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

// A person's game reads the wall clock: at start, and when it comes back from the background.
TEST(AwayRun, APersonsGamePlaysTheClocksTimeAwayAtStartAndOnReturn) {
    const std::int64_t saved = game::kStoredClockEpoch + 50'000;
    const std::string dir = test::freshDir("away_clock");
    test::writeText(dir + "/prefs.json", boughtHospital(500, game::storedClock(saved)));
    app::Options o = optionsFor(dir);
    o.headless = false;  // the window's or the page's game; nothing here draws
    app::GameSession s;
    std::int64_t now = saved + 3600;
    s.wallClock = [&now] { return now; };
    std::string error;
    ASSERT_TRUE(s.open(o, &error)) << error;
    s.start();
    ASSERT_TRUE(s.lastAway());
    EXPECT_EQ(s.lastAway()->seconds, 3600.0);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), game::storedClock(now));
    for (int frame = 0; frame < 60; ++frame) s.frame(1.0 / 60.0);
    s.suspend();
    now += 20;  // a glance at another app: nothing
    s.resume();
    EXPECT_EQ(s.lastAway()->seconds, 3600.0);
    s.suspend();
    now += 600;
    GameObject* player = s.engine.scene.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 start = player->position();
    player->setPosition(start + Vec3{3.0f, 0.0f, 2.0f});
    s.resume();
    EXPECT_EQ(s.lastAway()->seconds, 600.0);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), game::storedClock(now));
    EXPECT_LT(distance(player->position(), start), 0.5f);  // it waited where the game starts
    s.suspend();
    now -= 7200;  // the clock was set back: nothing is played, and the last save is now
    s.resume();
    EXPECT_EQ(s.lastAway()->seconds, 600.0);
    EXPECT_EQ(s.engine.prefs.getInt(game::keys::AwayLastSave), game::storedClock(now));
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

// When the first of each thing the money waits on happens: a patient lying in bed (its walk and
// the bed's wait), the helper treating one (its walks to the pills and to the bed), a patient
// healed (the stay in bed), the first payment (the walk to the desk and the cashier's serving)
// and the first patient out of the door (the walk out and the leave).
struct Firsts {
    double inBed = -1, helperGave = -1, healed = -1, paid = -1, gone = -1;
    int seenPatients = 0;
    void look(const Engine& e) {
        const double now = e.time.frameTime;
        int patients = 0;
        for (const Component* c : e.scene.components()) {
            if (const auto* p = c->as<game::Controller_Customer>()) {
                ++patients;
                const auto st = p->currentCustomerStatus;
                if (inBed < 0 && st == game::ECustomerStatus::RESTORATION) inBed = now;
                if (healed < 0 && st == game::ECustomerStatus::CASH_PAY) healed = now;
            }
            if (const auto* h = c->as<game::Controller_AI_Helper>(); h && helperGave < 0 && h->listTreatments.empty() &&
                                                                      healed >= 0)
                helperGave = now;
        }
        if (paid < 0 && game::Manager_Game::Instance->PatientsPaid > 0) paid = now;
        if (gone < 0 && patients < seenPatients && paid >= 0) gone = now;
        seenPatients = patients;
    }
};

// At the normal step, a fast run with the drawing-only components left out sees each of those
// within a frame of the 60 Hz game: leaving them out changes nothing the rules wait on.
TEST(AwayRun, LeavingOutTheDrawingChangesNoneOfTheWaits) {
    constexpr double kSpan = 240.0;
    Firsts fast, slow;
    {
        app::GameSession s;
        const std::string dir = test::freshDir("away_firsts_fast");
        test::writeText(dir + "/prefs.json", boughtHospital());
        std::string error;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        app::AwaySettings settings;
        settings.afterFrame = [&] { fast.look(s.engine); };
        settings.step = settings.fineStep = GameTime::kPhysicsStep;
        app::playAway(s.engine, kSpan, 1000, settings);
    }
    {
        app::GameSession s;
        const std::string dir = test::freshDir("away_firsts_slow");
        test::writeText(dir + "/prefs.json", boughtHospital());
        std::string error;
        ASSERT_TRUE(s.open(optionsFor(dir), &error)) << error;
        s.start();
        for (int frame = 0; frame < 60 * kSpan; ++frame) {
            s.frame(1.0 / 60.0);
            slow.look(s.engine);
        }
    }
    const struct {
        const char* what;
        double fast, slow;
    } rows[] = {{"a patient in bed", fast.inBed, slow.inBed},   {"a patient healed", fast.healed, slow.healed},
                {"the helper's hand-over", fast.helperGave, slow.helperGave}, {"the first payment", fast.paid, slow.paid},
                {"a patient gone", fast.gone, slow.gone}};
    for (const auto& r : rows) {
        ASSERT_GE(r.slow, 0.0) << r.what;
        EXPECT_NEAR(r.fast, r.slow, GameTime::kPhysicsStep + 1.0 / 60.0) << r.what;
    }
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

// The browser plays a time away in slices between animation frames: the same game as in one go.
TEST(AwayRun, PlayedInSlicesItIsTheSameGame) {
    std::string hashes[2];
    for (int sliced = 0; sliced < 2; ++sliced) {
        const std::string dir = test::freshDir("away_slices");
        test::writeText(dir + "/prefs.json", boughtHospital(500, 1000));
        app::Options o = optionsFor(dir);
        o.away = 900;
        app::GameSession s;
        s.awayInSlices = sliced == 1;
        std::string error;
        ASSERT_TRUE(s.open(o, &error)) << error;
        s.start();
        int slices = 0;
        while (s.awayPlaying()) {
            s.continueAway(0.0005);
            ++slices;
        }
        if (sliced) {
            EXPECT_GT(slices, 1);
        }
        ASSERT_TRUE(s.lastAway());
        for (int frame = 0; frame < 30; ++frame) s.frame(1.0 / 60.0);
        hashes[sliced] = s.stateHashLine();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

// The last-save clock in the folder's store now (0 while it cannot be read whole).
int savedClock(const std::string& dir) {
    PrefsStore store;
    std::string why;
    return store.parse(test::readText(dir + "/prefs.json"), &why) ? store.getInt("AWAY_LAST_SAVE_CLOCK") : 0;
}

// The real game killed at random moments of a long time away, then started again on what the
// kill left: the file always loads, the clock it reached only goes forward on the snapshots'
// grid, and the money plus the sum still waiting never goes down (what was kept is credited).
TEST(AwayRun, KilledAtRandomMomentsOfATimeAwayTheStoreOnlyGoesForward) {
    const std::string dir = test::freshDir("away_kills");
    test::writeText(dir + "/prefs.json", boughtHospital(500, 1000));
    std::mt19937 rng(35);
    std::uniform_int_distribution<int> delayMs(0, 1000);
    int lastClock = 1000;
    long long lastTotal = 500;
    for (int round = 0; round < 6; ++round) {
        const int pid = test::startGame({"--headless", "--away", "28800", "--seconds", "0", "--data-dir", dir});
        ASSERT_GT(pid, 0);
        // Killed some moment after its first snapshot, however slow the build (sanitizers) plays.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < giveUp && savedClock(dir) == lastClock)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        PrefsStore store;
        std::string why;
        ASSERT_TRUE(store.parse(test::readText(dir + "/prefs.json"), &why)) << "round " << round << ": " << why;
        const int clock = store.getInt("AWAY_LAST_SAVE_CLOCK");
        const long long total = static_cast<long long>(store.getInt("TOTAL_GAME_MONEY")) + store.getInt("AWAY_UNCOLLECTED_MONEY");
        EXPECT_GE(clock, lastClock) << "round " << round;
        EXPECT_EQ((clock - lastClock) % 300, 0) << "round " << round;
        EXPECT_GE(total, lastTotal) << "round " << round;
        lastClock = clock;
        lastTotal = total;
    }
    EXPECT_GT(lastClock, 1000) << "the runs got to save before their kills";
}

}  // namespace
}  // namespace wr
