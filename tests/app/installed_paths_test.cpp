// The level and the fonts are found from the executable's own place, laid out as a build tree
// or as an installed package (<prefix>/bin/wardround, <prefix>/share/wardround/...).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/window_runner.h"
#include "support/run_game.h"

namespace wr::app {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders as well, so a test can lay out a tree by naming its files. The content
// does not matter to the path lookup, which is why even the executables are just "{}".
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    test::writeText(file.string(), "{}");
}

TEST(InstalledPaths, LevelIsFoundBesideTheExecutableInEachLayout) {
    const fs::path root = test::freshDir("layouts");
    touch(root / "usr/bin/wardround");
    touch(root / "usr/share/wardround/levels/hospital.json");
    fs::create_directories(root / "usr/share/wardround/fonts");
    touch(root / "src/build/wardround");
    touch(root / "src/content/levels/hospital.json");
    touch(root / "copy/wardround");
    touch(root / "copy/content/levels/hospital.json");
    touch(root / "bare/bin/wardround");

    const struct {
        std::string exe, level;
    } cases[] = {
        {"usr/bin/wardround", "usr/share/wardround/levels/hospital.json"},
        {"src/build/wardround", "src/content/levels/hospital.json"},
        {"copy/wardround", "copy/content/levels/hospital.json"},
        {"bare/bin/wardround", ""},
    };
    for (const auto& c : cases) {
        const std::string want = c.level.empty() ? "" : (root / c.level).string();
        EXPECT_EQ(levelBesideExecutable((root / c.exe).string()), want) << c.exe;
    }
    // Started from PATH without a folder in argv[0]: nothing to go on from the name alone.
    EXPECT_EQ(levelBesideExecutable("wardround"), "");

    const std::string fonts = fontDirFor(levelBesideExecutable((root / "usr/bin/wardround").string()));
    EXPECT_TRUE(fs::equivalent(fonts, root / "usr/share/wardround/fonts")) << fonts;
    // The installed glyph atlas beside the fonts wins over the build's; without one, the build's.
    touch(root / "usr/share/wardround/fonts/WardRoundRounded.atlas");
    EXPECT_EQ(atlasFor(fonts), fonts + "/WardRoundRounded.atlas");
    EXPECT_TRUE(fs::equivalent(atlasFor((root / "src/content/fonts").string()), WR_BUILD_ATLAS));
}

// The real game copied into an installed tree, started by its bare name from another folder.
TEST(InstalledPaths, AnInstalledCopyStartsFromAnyFolder) {
    const fs::path root = test::freshDir("installed");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/wardround");
    fs::create_directories(root / "elsewhere");
    fs::copy_file(WR_EXECUTABLE, root / "usr/bin/wardround");
    fs::permissions(root / "usr/bin/wardround", fs::perms::owner_exec, fs::perm_options::add);
    for (const char* dir : {"levels", "fonts"})
        fs::copy(fs::path(WR_SOURCE_DIR) / "content" / dir, root / "usr/share/wardround" / dir);

    // These strings are built before the fork, so the child does little more than make system
    // calls on them.
    const std::string exe = (root / "usr/bin/wardround").string();
    const std::string data = (root / "data").string();
    const std::string cwd = (root / "elsewhere").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // _exit ends the child without running the test program's exit handlers or flushing its
        // copied output buffers. The statuses 126 and 127 separate a failed chdir from a failed
        // exec.
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        // execv gets the full path, but argv[0] is only the bare name and the current folder is
        // elsewhere. The game can therefore find its level only by asking where its executable
        // really is.
        const char* argv[] = {"wardround", "--headless", "--seconds", "0.2", "--data-dir", data.c_str(), nullptr};
        ::execv(exe.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // A 126 or 127 here means the game never started; any other non-zero value came from the game.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Shows that the run got as far as saving, in the folder it was given.
    EXPECT_TRUE(fs::exists(root / "data/prefs.json"));
}

}  // namespace
}  // namespace wr::app
