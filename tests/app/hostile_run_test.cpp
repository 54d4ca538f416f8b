#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_game.h"

namespace wr {
namespace {

TEST(HostileRun, ARunThatCannotSaveSaysSoAndExitsThree) {
    const std::string dir = test::freshDir("hostile-unsaved");
    std::filesystem::create_directory(dir + "/prefs.json.tmp");  // every save fails
    const test::RunResult r = test::runGame({"--headless", "--seconds", "0.5", "--data-dir", dir});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    const std::string failed = "wardround: Progress not saved: cannot write " + dir + "/prefs.json.tmp: Is a directory\n";
    EXPECT_EQ(r.err, failed + "wardround: the run ended with progress unsaved (Progress not saved: cannot write " + dir +
                         "/prefs.json.tmp: Is a directory)\n");
}

TEST(HostileRun, BadBytesInAScriptOrTheDataFolderStillGiveAValidDump) {
    const std::string dir = test::freshDir("hostile-\xff\xfe-dir");
    test::writeText(dir + "/in.txt", "0.1 press No\xff/Such\n0.2 dump " + dir + "/at.json\n");
    const test::RunResult r = test::runGame({"--headless", "--seconds", "0.5", "--data-dir", dir, "--input",
                                             dir + "/in.txt", "--dump-state", dir + "/end.json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"/at.json", "/end.json"}) EXPECT_TRUE(test::readJson(dir + name).is_object()) << name;
}

TEST(HostileRun, BadFlagValuesAreOneLineAndExitTwo) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--headless", "--seconds", "0x10"}, "wardround: --seconds needs a number of seconds >= 0\n"},
        {{"--" + std::string(3000, 'q')}, "wardround: unknown option '--" + std::string(62, 'q') + "...' (see --help)\n"},
    };
    for (const auto& c : cases) {
        const test::RunResult r = test::runGame(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
}  // namespace wr
