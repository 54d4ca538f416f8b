/*
 * Plays short input scripts through the headless game and checks where the player ends up. Each
 * test gives ScriptRun a folder, which holds the stored prefs, the script and the state dumps that
 * the script asks for. Once the run has returned, a dump is read back and playerIn reduces it to a
 * position and a running flag, so checks see the game only at the moments the script dumped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/run_game.h"

namespace wr {
namespace {

using Json = nlohmann::json;

// One headless run of the game with an input script, in a folder of its own. The tutorial is
// stored as done: a first game holds the player still while the camera shows the first bed.
struct ScriptRun {
    std::string dir;
    // The prefs are written at construction, so a test that needs others must overwrite prefs.json
    // before it calls run.
    explicit ScriptRun(const std::string& name) : dir(test::freshDir(name)) {
        test::writeText(path("prefs.json"), R"({ "format": 1, "int": { "GAME_INFO_TUTORIAL": 4 }, "float": {} })");
    }
    std::string path(const std::string& file) const { return dir + "/" + file; }
    /// Plays `script` for at most `seconds` of game time; returns the exit status.
    int run(const std::string& script, double seconds, const std::vector<std::string>& extra = {}) {
        test::writeText(path("script.txt"), script);
        std::vector<std::string> args{"--headless", "--seconds", std::to_string(seconds), "--data-dir", dir,
                                      "--input", path("script.txt")};
        // Extra arguments go last, after the common ones; the wall test passes its own level this
        // way.
        args.insert(args.end(), extra.begin(), extra.end());
        return test::runGame(args).exitCode;
    }
    Json dump(const std::string& file) const {
        const Json j = test::readJson(path(file));
        // A dump that did not parse to an object becomes an empty one, which playerIn reports as a
        // missing player.
        return j.is_object() ? j : Json::object();
    }
};

struct Seen {
    float x = 0, y = 0, z = 0;
    bool running = false;
};

// A missing player is a non-fatal failure: the caller carries on with a Seen at the origin that is
// not running.
Seen playerIn(const Json& dump) {
    const Json* p = dump.contains("objects") ? test::dumpedObject(dump, "Player") : nullptr;
    if (!p) {
        ADD_FAILURE() << "no Player in the dump";
        return {};
    }
    const Json& pos = p->at("position");
    const Json& components = p->at("components");
    // An object without an Animator, like the player in the wall level, counts as not running.
    const bool running = components.contains("Animator") &&
                         components.at("Animator").at("bools").value("IsRunning", false);
    return {pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>(), running};
}

TEST(PlayerScenario, HoldingHorizontalForTwoSecondsWalksFourteenUnitsWithoutRunning) {
    ScriptRun run("keys");
    // The key is held for 2 s at 7 units a second, giving 14 units; the dump comes half a second
    // after the release, when the player must have stopped running.
    ASSERT_EQ(run.run("0.0 key Horizontal 1\n2.0 key Horizontal 0\n2.5 dump " + run.path("at.json") + "\n", 3), 0);
    const Seen p = playerIn(run.dump("at.json"));
    EXPECT_NEAR(p.x, 14.0f, 0.2f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.06f, 1e-4f);
    EXPECT_FALSE(p.running);
}

TEST(PlayerScenario, DragAndDeadZonePresses) {
    struct Case {
        const char* name;
        float moveX, moveY;
        bool walks;
    };
    // Both presses start at (640, 360): the first moves 300 to the right, the second only half a
    // unit on each axis.
    const Case cases[] = {
        {"drag_right", 940, 360, true},
        {"inside_dead_zone", 640.5f, 360.5f, false},
    };
    for (const Case& c : cases) {
        ScriptRun run(c.name);
        // The dump at 1.5 comes before the release at 1.6, so the running flag is read while the
        // press is still held.
        const std::string script = "0.5 down 640 360\n0.6 move " + std::to_string(c.moveX) + " " +
                                   std::to_string(c.moveY) + "\n1.5 dump " + run.path("at.json") + "\n1.6 up\n";
        ASSERT_EQ(run.run(script, 2), 0) << c.name;
        const Seen p = playerIn(run.dump("at.json"));
        EXPECT_EQ(p.running, c.walks) << c.name;
        EXPECT_NEAR(p.z, 0.0f, 1e-3f) << c.name;
        if (c.walks) EXPECT_GT(p.x, 5.0f) << c.name;  // about 0.9 s at 7 units/s
        else EXPECT_FLOAT_EQ(p.x, 0.0f) << c.name;
    }
}

TEST(PlayerScenario, GotoReachesItsTargetBeforeTheScriptGoesOn) {
    ScriptRun run("goto");
    ASSERT_EQ(run.run("0.5 goto Treatment_POS_1 0.5\n0.6 dump " + run.path("at.json") + "\n", 10), 0);
    const Json at = run.dump("at.json");
    const Seen p = playerIn(at);
    // Arrival means within the script's radius of 0.5, measured on the ground plane and ignoring
    // height.
    EXPECT_LE(std::hypot(p.x - 5.4f, p.z - -3.0f), 0.5f);
    EXPECT_FALSE(p.running) << "the goto let go before the dump";
    // About 5.7 units remain to the edge of the radius, some 0.8 s of walking from 0.5, so a dump
    // that had not waited would show about 0.6.
    EXPECT_GT(at["time"].get<double>(), 0.9) << "the dump waited for the goto (6.2 units at 7 a second)";
    for (const auto& line : at["log"]) EXPECT_EQ(line.get<std::string>().rfind("goto:", 0), std::string::npos) << line;
}

TEST(PlayerScenario, GotoGivesUpBehindAWallWithOneLine) {
    ScriptRun run("goto_wall");
    // The wall runs from z = -20 to 20 across the straight line to the target.
    test::writeText(run.path("level.json"), R"({
      "layers": ["Default", "Player"],
      "objects": [
        { "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 1.06, 0],
          "components": {
            "Collider": { "shape": "Capsule", "radius": 0.4, "height": 2 },
            "CharacterMover": {},
            "Controller_Player": { "movementSpeed": 7, "rotationSpeed": 720 } } },
        { "name": "Wall", "position": [3, 0, 0],
          "components": { "Collider": { "shape": "Box", "size": [0.4, 2, 40], "center": [0, 1, 0] } } },
        { "name": "Target", "position": [6, 0, 0] }
      ] })");
    // A first run writes speed 7 only through the game manager, which this level lacks.
    test::writeText(run.path("prefs.json"), R"({ "format": 1, "int": {}, "float": { "PLAYER_MOVE_SPEED": 7.0 } })");
    // Both commands carry time 1.0, so the dump has to wait for the goto to end: 1 + 20 s gives
    // the 21 checked below, inside the 30 s limit.
    ASSERT_EQ(run.run("1.0 goto Target 0.5\n1.0 dump " + run.path("at.json") + "\n", 30,
                      {"--level", run.path("level.json")}),
              0);
    const Json at = run.dump("at.json");
    int gaveUp = 0;
    for (const auto& line : at["log"]) gaveUp += line.get<std::string>().rfind("goto: gave up on Target after 20 s", 0) == 0;
    EXPECT_EQ(gaveUp, 1);
    EXPECT_NEAR(at["time"].get<double>(), 21.0, 0.1);
    // Wall centre 3, less half its thickness (0.2) and the capsule radius (0.4), gives 2.4.
    EXPECT_NEAR(playerIn(at).x, 3 - 0.2f - 0.4f, 1e-3f);  // pressed against the wall
}

}  // namespace
}  // namespace wr
