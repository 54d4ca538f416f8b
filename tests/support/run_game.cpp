/*
 * Runs programs of the build as child processes and reads back the files they leave. runProgram
 * forks, collects the child's standard output through a pipe and its error output through a file,
 * then waits for the exit code; startGame returns at once and leaves the waiting to its caller.
 * The file helpers give each run a folder of its own and turn dumps into JSON.
 */
#include "support/run_game.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wr::test {

namespace {

// The pointers lead into the strings of `args`, which must stay alive and unchanged until execv,
// and the list must end in a null pointer.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (auto& a : args) v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

std::string drain(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

}  // namespace

int startGame(const std::vector<std::string>& args) {
    std::vector<std::string> all{WR_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Relative paths resolve against the source folder. On failure the child leaves through
        // _exit, so it never runs on into the parent's test code.
        if (::chdir(WR_SOURCE_DIR) != 0) ::_exit(127);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        auto argv = argvOf(all);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

RunResult runGame(const std::vector<std::string>& args) { return runProgram(WR_EXECUTABLE, args); }

RunResult runProgram(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // With errors in a file there is one pipe to drain, so the child can't block on a full second
    // pipe while the parent reads the first.
    const std::string errFile = freshDir("stderr") + "/err.txt";
    int outPipe[2];
    if (::pipe(outPipe) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(WR_SOURCE_DIR) != 0) ::_exit(127);
        ::dup2(outPipe[1], 1);
        const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errFd, 2);
        ::close(outPipe[0]);
        auto argv = argvOf(all);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    RunResult r;
    // Reading comes before waitpid because a child that fills the pipe would block and never exit.
    // The parent's write end is already closed, or the read would never reach the end.
    r.out = drain(outPipe[0]);
    ::close(outPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readText(errFile);
    return r;
}

std::string freshDir(const std::string& name) {
    namespace fs = std::filesystem;
    static int counter = 0;
    // The process id separates test programs running side by side, and the counter separates calls
    // within one.
    const fs::path p = fs::temp_directory_path() /
                       ("wr-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

nlohmann::json readJson(const std::string& path) {
    // Malformed or empty text gives a discarded value instead of an exception.
    return nlohmann::json::parse(readText(path), nullptr, false);
}

// The result points into `dump` and is null when no object has that path.
const nlohmann::json* dumpedObject(const nlohmann::json& dump, const std::string& path) {
    if (!dump.contains("objects")) return nullptr;
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace wr::test
