/*
 * Gives the input script parser malformed lines and the loader unsuitable files, and checks that
 * each is refused with one exact message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/input/input_script.h"

namespace wr {
namespace {

// Text echoed in a message is made printable: an invalid byte becomes the Unicode replacement
// character, a control byte becomes '?', and a long command is cut to 32 characters plus dots.
TEST(HostileScript, EachMalformedLineGetsItsOneLine) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"0x10 quit\n", "in.txt:1: expected a time in seconds first"},
        {"inf quit\n", "in.txt:1: expected a time in seconds first"},
        {"1 down 0x20 4\n", "in.txt:1: expected: down <x> <y>"},
        {"1 " + std::string(5000, 'z') + "\n", "in.txt:1: unknown command '" + std::string(32, 'z') + "...'"},
        {"1 b\xff\x01r\n", "in.txt:1: unknown command 'b\xEF\xBF\xBD?r'"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> out;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, "in.txt", out, &error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(HostileScript, OnlyRegularFilesOfASaneSizeAreRead) {
    namespace sfs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    const sfs::path dir = sfs::temp_directory_path() / ("wr-hostile-script-" + std::to_string(::getpid()));
    sfs::remove_all(dir);
    sfs::create_directories(dir);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a loader
    // that did that would hang.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = (dir / "huge").string();
    {
        std::ofstream f(huge);
        f << "0 quit\n";
    }
    // One byte over the limit of 16 MB. The stream was closed by the block above, so its valid
    // first line is already on disk and only the size can be refused.
    sfs::resize_file(huge, (16u << 20) + 1);  // sparse: costs no disk
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(loadInputScript(fifo, out, &error));
    EXPECT_EQ(error, fifo + ": the input script is not a regular file");
    EXPECT_FALSE(loadInputScript(huge, out, &error));
    EXPECT_EQ(error, huge + ": the input script is larger than 16 MB");
    EXPECT_FALSE(loadInputScript(dir.string(), out, &error));
    EXPECT_EQ(error, dir.string() + ": the input script is not a regular file");
    sfs::remove_all(dir);
}

}  // namespace
}  // namespace wr
