#pragma once
// A data folder for scripted runs of the real level: a stored state to start from, runs of the
// game executable with an input script, and the dumps those scripts leave behind.
#include <gtest/gtest.h>

#include <string>

#include "support/run_game.h"

namespace wr::test {

struct LevelFolder {
    std::string dir;
    explicit LevelFolder(const std::string& name) : dir(freshDir(name)) {}
    std::string path(const std::string& file) const { return dir + "/" + file; }

    /// A returning player's store: the tutorial done, vibration on, and these integers
    /// (JSON members, e.g. `"TOTAL_GAME_MONEY": 500`).
    void storeReturning(const std::string& ints) const {
        writeText(path("prefs.json"), R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
            "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4, )" + ints + R"(}, "float": {"VIBRATION": 1}})");
    }
    /// Runs the level headless for `seconds` with `script`; a failed run fails the test.
    void run(const std::string& script, double seconds) const {
        writeText(path("input.txt"), script);
        const RunResult r =
            runGame({"--headless", "--seconds", std::to_string(seconds), "--data-dir", dir, "--input", path("input.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    nlohmann::json dump(const std::string& file) const { return readJson(path(file)); }
};

/// An integer of the dumped store; a key never written reads 0.
inline int storedInt(const nlohmann::json& dump, const char* key) {
    const nlohmann::json& ints = dump.at("prefs").at("int");
    return ints.contains(key) ? ints.at(key).get<int>() : 0;
}

/// The dumped object at `path` exists and is active in the hierarchy.
inline bool shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = dumpedObject(dump, path);
    return o && o->at("activeInHierarchy").get<bool>();
}

}  // namespace wr::test
