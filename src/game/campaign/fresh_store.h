#pragma once
// The first store of a hospital the player moves on to: empty but for the player's settings,
// carried from the hospital just finished, and the tutorial counted as done. The game's first-run
// blocks fill in the rest at its first start (money 50, upgrades at their first step).
#include <span>
#include <string>

namespace wr {
class PrefsStore;
}

namespace wr::game {

/// The keys of the player's settings: sound, music, vibration, accessibility, battery saver.
std::span<const char* const> CarriedSettingKeys();
/// The new store's file contents, in the prefs file format.
std::string FreshStoreText(const PrefsStore& finished);

}  // namespace wr::game
