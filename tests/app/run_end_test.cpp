#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/game_session.h"
#include "app/run_end.h"
#include "platform/prefs/atomic_file.h"
#include "support/run_game.h"

namespace wr {
namespace {

// How every run ends, windowed or headless: which failure decides the exit status when several
// meet, and which lines say so. The summary and the state hash are printed whatever happened.
TEST(RunEnd, TheExitStatusAndItsLinesForEachWayARunEnds) {
    const std::string unsaved = "the run ended with progress unsaved";
    const std::string missed = "wardround: the run ended before --at 5, no screenshot taken\n";
    const std::string noDump = "wardround: cannot write the state dump";
    const struct Case {
        const char* name;
        bool unsavable = false;   // every save of the prefs fails
        bool badDump = false;     // --dump-state names a folder that is not there
        bool failed = false;      // a tool failed during the run (and said so)
        bool scriptDumpFailed = false;
        std::optional<double> missedAt;
        int status;
        std::vector<std::string> said, notSaid;
    } cases[] = {
        {"saved", false, false, false, false, {}, 0, {}, {unsaved, noDump}},
        {"progress unsaved", true, false, false, false, {}, 3, {unsaved}, {}},
        {"final dump not written", false, true, false, false, {}, 2, {noDump}, {unsaved}},
        {"final dump not written, progress unsaved", true, true, false, false, {}, 2, {noDump}, {unsaved}},
        {"screenshot time never came", false, false, false, false, 5.0, 2, {missed}, {}},
        {"a tool failed, then the screenshot time never came", false, false, true, false, 5.0, 2, {}, {missed}},
        {"a tool failed, progress unsaved", true, false, true, false, {}, 2, {}, {unsaved}},
        {"a script dump failed, progress unsaved", true, false, false, true, {}, 2, {unsaved}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::Options options;
        options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
        options.dataDir = test::freshDir("run_end");
        options.headless = true;
        if (c.unsavable) std::filesystem::create_directory(fs::temporaryPath(options.dataDir + "/prefs.json"));
        app::GameSession session;
        std::string error;
        ::testing::internal::CaptureStderr();  // an unsavable folder says so as the run plays
        const bool opened = session.open(options, &error);
        if (opened) {
            session.start();
            session.frame(1.0 / 60.0);
            session.engine.prefs.setInt("RUN_END_TEST", 1);  // something left to save at the end
        }
        ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << error;

        app::RunEnd end;
        end.title = "Ward Round (test)";
        end.dumpPath = c.badDump ? options.dataDir + "/no-such-folder/end.json" : options.dataDir + "/end.json";
        end.failed = c.failed;
        end.scriptDumpFailed = c.scriptDumpFailed;
        end.screenshotMissedAt = c.missedAt;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = app::endRun(session, end);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(status, c.status) << err;
        for (const std::string& line : c.said) EXPECT_NE(err.find(line), std::string::npos) << err;
        for (const std::string& line : c.notSaid) EXPECT_EQ(err.find(line), std::string::npos) << err;
        EXPECT_EQ(out, session.summary("Ward Round (test)") + "\n" + session.stateHashLine() + "\n");
        EXPECT_EQ(std::filesystem::exists(options.dataDir + "/end.json"), !c.badDump);
        EXPECT_EQ(session.progressUnsaved(), c.unsavable) << "the last save was made";
    }
}

}  // namespace
}  // namespace wr
