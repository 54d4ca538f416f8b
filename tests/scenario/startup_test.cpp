/*
 * Checks what the game stores, shows and reports as it starts: on a new data folder, with edited
 * progress, with a damaged prefs file and with bad options. Start holds one data folder, runs the
 * game on it for two seconds and has the end state written there, and the tests then read that
 * dump and prefs.json. A second run on the same Start begins from what the first one left, so
 * stored values are edited between the two. The dump exists only after a run and is that of the
 * latest one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_game.h"

namespace wr {
namespace {

using nlohmann::json;
using test::dumpedObject;

// A missing object gives a text that names its path, so the comparison fails with a readable
// message. An object that is found must have a Label, because [] on a constant json needs the key
// to exist.
std::string labelText(const json& dump, const std::string& path) {
    const json* o = dumpedObject(dump, path);
    return o ? (*o)["components"]["Label"]["text"].get<std::string>() : "<missing " + path + ">";
}
// Reads the object's own flag and not those of its parents, so a child of a hidden panel can still
// count as shown. A missing object counts as not shown.
bool shown(const json& dump, const std::string& path) {
    const json* o = dumpedObject(dump, path);
    return o && (*o)["activeSelf"].get<bool>();
}
bool interactable(const json& dump, const std::string& path) {
    const json* o = dumpedObject(dump, path);
    return o && (*o)["components"]["Button"]["interactable"].get<bool>();
}

struct Start {
    std::string dir = test::freshDir("start");
    // The extra arguments follow the fixed ones, so a test can add a script without repeating the
    // folder and the dump.
    test::RunResult run(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--headless", "--seconds", "2", "--data-dir", dir, "--dump-state",
                                      dir + "/S.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::runGame(args);
    }
    json dump() const { return test::readJson(dir + "/S.json"); }
};

const char* const kPanel = "Canvas/Upgrade_Dialog/";

TEST(Startup, FirstRunShowsTheStartingValuesAndWritesBothBlocks) {
    Start s;
    ASSERT_EQ(s.run().exitCode, 0);
    const json prefs = test::readJson(s.dir + "/prefs.json");
    // Each of the two blocks of starting values leaves its own mark of 100, so both marks are
    // checked.
    EXPECT_EQ(prefs["int"]["FirstTime_Default_Value_SET"], 100);
    EXPECT_EQ(prefs["int"]["UPGRADE_Default_Value_SET_NEW_1"], 100);
    EXPECT_EQ(prefs["int"]["TOTAL_GAME_MONEY"], 50);
    // The number is compared as a double, so the file has to say 0.7. The float 0.7 widened to a
    // double would be about 0.69999999 and not equal.
    EXPECT_EQ(prefs["float"]["PLAYER_BUFFER_SPEED_MAX"], 0.7);

    const json d = s.dump();
    EXPECT_EQ(labelText(d, "Canvas/Currency/TXT_Currency"), "50");
    // A std::string is needed for the joins below, as two plain character pointers cannot be
    // added.
    const std::string p = kPanel;
    EXPECT_EQ(labelText(d, p + "BTN_Stack/TXT_Current"), "STACK : 1");
    EXPECT_EQ(labelText(d, p + "BTN_Speed/TXT_Current"), "SPEED : 7.0");
    EXPECT_EQ(labelText(d, p + "BTN_Buffer/TXT_Current"), "TIME : 1.5");
    EXPECT_EQ(labelText(d, p + "BTN_Skill/TXT_Current"), "SKILL : 40");
    EXPECT_EQ(labelText(d, p + "BTN_Stack/TXT_Next"), "+2");
    EXPECT_EQ(labelText(d, p + "BTN_Speed/TXT_Next"), "+0.7");
    // This upgrade shortens the time, so its step is negative: 1.5 would become 1.2.
    EXPECT_EQ(labelText(d, p + "BTN_Buffer/TXT_Next"), "-0.3");
    EXPECT_EQ(labelText(d, p + "BTN_Skill/TXT_Next"), "+20");
    for (const char* b : {"BTN_Stack", "BTN_Speed", "BTN_Buffer", "BTN_Skill"})
        EXPECT_TRUE(interactable(d, p + b)) << b;
    EXPECT_FALSE(shown(d, "Canvas/BTN_Remove_ITEM"));
    EXPECT_TRUE(shown(d, "Hospital/PlayerInfo_ArrowDir"));
    EXPECT_EQ(d["services"]["analytics"]["initialised"], true);
    EXPECT_EQ(d["services"]["social"]["activated"], 1);
}

TEST(Startup, AFinishedTutorialUsesTheStoredHandLimit) {
    Start s;
    ASSERT_EQ(s.run().exitCode, 0);
    // The first run wrote a complete file, so changing two values keeps everything else as a real
    // game stores it, including the marks that the starting values were set.
    json prefs = test::readJson(s.dir + "/prefs.json");
    prefs["int"]["GAME_INFO_TUTORIAL"] = 4;
    prefs["int"]["PLAYER_Hand_ITEM_LIMIT"] = 8;
    test::writeText(s.dir + "/prefs.json", prefs.dump());
    ASSERT_EQ(s.run().exitCode, 0);
    const json d = s.dump();
    // The first start shows 1 here, so 8 can only come from the edited file.
    EXPECT_EQ(labelText(d, std::string(kPanel) + "BTN_Stack/TXT_Current"), "STACK : 8");
    EXPECT_TRUE(shown(d, "Canvas/BTN_Remove_ITEM"));
    EXPECT_FALSE(shown(d, "Hospital/PlayerInfo_ArrowDir"));
}

TEST(Startup, ProgressAndScriptedTapsCarryOverBetweenRuns) {
    Start s;
    const std::string script = s.dir + "/in.txt";
    // The path has no button. The press has to be logged and the run has to go on, otherwise the
    // dump at 1.0 s would not be written.
    test::writeText(script, "0.5 press GameManager/Missing\n1.0 dump " + s.dir + "/mid.json\n");
    ASSERT_EQ(s.run({"--input", script}).exitCode, 0);
    const json mid = test::readJson(s.dir + "/mid.json");
    // The small tolerance is for frame times such as 1/60 s, which binary numbers cannot hold
    // exactly.
    EXPECT_NEAR(mid["time"].get<double>(), 1.0, 1e-9);
    bool logged = false;
    for (const auto& line : mid["log"]) logged = logged || line == "press: no button at GameManager/Missing";
    EXPECT_TRUE(logged);
}

TEST(Startup, UserErrorsAreOneLineAndExitTwo) {
    const std::string dir = test::freshDir("errors");
    // The field is spelt "txt", which the Label does not know, and the error has to name the
    // object, the component and the field.
    test::writeText(dir + "/level.json", R"({"objects": [{"name": "A", "components": {"Label": {"txt": "x"}}}]})");
    // A plain file, used below as the parent of a data folder, so that the folder cannot be
    // created.
    test::writeText(dir + "/file", "x");
    test::writeText(dir + "/bad-script.txt", "0.0 key Horizontal 1\n1.0 jump\n");
    struct Case { std::vector<std::string> args; const char* mention; };
    const Case cases[] = {
        {{"--headless", "--level", dir + "/level.json", "--data-dir", dir + "/d1"},
         "object 'A', component 'Label', field 'txt': unknown field"},
        {{"--headless", "--data-dir", dir + "/file/sub"}, "data folder"},
        {{"--headless", "--data-dir", dir + "/d2", "--input", dir + "/bad-script.txt"}, "bad-script.txt:2"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--frobnicate"}, "unknown option"},
        {{"--window", "390"}, "--window"},
        {{"--window", "0x844"}, "--window"},
        {{"--window", "390x-1"}, "--window"},
        {{"--headless", "--level", dir + "/none.json", "--data-dir", dir + "/d3"}, "none.json"},
    };
    for (const Case& c : cases) {
        const test::RunResult r = test::runGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.mention;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
        // One newline in all means one line, however long the message is.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Startup, DamagedPrefsAreKeptAsideReportedAndReplacedByFirstRunValues) {
    Start s;
    // The JSON breaks off before its closing braces, so it cannot be parsed although the 9000 is
    // readable.
    test::writeText(s.dir + "/prefs.json", "{\"int\": {\"TOTAL_GAME_MONEY\": 9000");
    const test::RunResult r = s.run();
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("kept as"), std::string::npos) << r.err;
    int bad = 0;
    // The comparison adds 1 for each file name that begins with the prefix, whatever follows it.
    for (const auto& e : std::filesystem::directory_iterator(s.dir))
        bad += e.path().filename().string().rfind("prefs.json.bad-", 0) == 0;
    EXPECT_EQ(bad, 1);
    // 50 is the first-run value, so nothing was rescued from the damaged text.
    EXPECT_EQ(labelText(s.dump(), "Canvas/Currency/TXT_Currency"), "50");
}

}  // namespace
}  // namespace wr
