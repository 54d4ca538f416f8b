#pragma once
// Runs the real game headless from the source folder with an input script, in a temp folder
// of its own, and reads back the state dumps.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

namespace wr::test {

struct HeadlessRun {
    std::filesystem::path dir;
    int exitCode = -1;

    explicit HeadlessRun(const std::string& name) {
        dir = std::filesystem::path(::testing::TempDir()) / ("wr_scenario_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    std::string path(const std::string& file) const { return (dir / file).string(); }
    void write(const std::string& file, const std::string& text) const { std::ofstream(path(file)) << text; }

    /// Plays `script` for at most `seconds`; `extra` adds flags (e.g. a level).
    int run(const std::string& script, double seconds, const std::string& extra = "") {
        write("script.txt", script);
        const std::string cmd = "cd '" WR_SOURCE_DIR "' && '" WR_EXECUTABLE "' --headless --seconds " +
                                std::to_string(seconds) + " --data-dir '" + path("data") + "' --input '" +
                                path("script.txt") + "' --dump-state '" + path("final.json") + "' " + extra +
                                " > '" + path("stdout.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode;
    }
    nlohmann::json dump(const std::string& file) const {
        std::ifstream in(path(file));
        if (!in) return nlohmann::json::object();
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_discarded() ? nlohmann::json::object() : j;
    }
    static const nlohmann::json* object(const nlohmann::json& dump, const std::string& objectPath) {
        if (!dump.is_object() || !dump.contains("objects")) return nullptr;
        for (const auto& o : dump.at("objects"))
            if (o.value("path", "") == objectPath) return &o;
        return nullptr;
    }
};

}  // namespace wr::test
