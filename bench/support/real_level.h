#pragma once
// The real hospital level, loaded and started like the game does, with seven patients on
// their way in and to the beds, eight seconds into play: the scene the presenter benches draw.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_session.h"
#include "game/core/Manager_Game.h"
#include "game/patients/Manager_Customers.h"

namespace wr::bench {

/// `prefs`: the store it starts from (none: a first game's); `level`: another hospital than the first.
inline bool openRealLevel(app::GameSession& session, const std::string& dataDirName, std::string* error,
                          const char* prefs = nullptr, const char* level = WR_SOURCE_DIR "/content/levels/hospital.json") {
    app::Options options;
    options.level = level;
    options.dataDir = (std::filesystem::temp_directory_path() / dataDirName).string();
    std::filesystem::remove_all(options.dataDir);
    if (prefs) {
        std::filesystem::create_directories(options.dataDir);
        std::ofstream(options.dataDir + "/prefs.json") << prefs;
    }
    if (!session.open(options, error)) return false;
    session.start();
    session.frame(1.0 / 60.0);
    game::Manager_Game* gm = game::Manager_Game::Instance;
    if (!gm || !gm->ManagerCustomers) {
        if (error) *error = "the level has no patient manager";
        return false;
    }
    while (gm->ManagerCustomers->ListCustomer.size() < 7)
        if (!gm->ManagerCustomers->SpawnCustomer()) {
            if (error) *error = "the patient template cannot be copied";
            return false;
        }
    for (int i = 0; i < 8 * 60; ++i) session.frame(1.0 / 60.0);
    return true;
}

}  // namespace wr::bench
