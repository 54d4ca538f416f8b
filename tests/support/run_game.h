#pragma once
// Runs the real game executable in the source folder and reads what it leaves behind.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wr::test {

struct RunResult {
    int exitCode = -1;  ///< -1 when killed by a signal
    std::string out;
    std::string err;
};

/// Runs build/wardround with `args` (working folder: the source folder) and waits for it.
RunResult runGame(const std::vector<std::string>& args);
/// Runs any program of the build the same way.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args);
/// Starts the game without waiting; returns its process id.
int startGame(const std::vector<std::string>& args);
/// A fresh empty folder under the system temp folder.
std::string freshDir(const std::string& name);
void writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);
nlohmann::json readJson(const std::string& path);
/// The dumped object at `path`, or null json.
const nlohmann::json* dumpedObject(const nlohmann::json& dump, const std::string& path);

}  // namespace wr::test
