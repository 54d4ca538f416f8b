/*
 * Builds the text of a new store by copying the settings listed in kCarried out of the finished
 * one and marking the tutorial finished.
 */
#include "game/campaign/fresh_store.h"

#include "game/core/prefs_keys.h"
#include "platform/prefs/prefs_store.h"

namespace wr::game {

namespace {

// The settings guard travels too: without it the new store's first start would turn sound back on.
constexpr const char* kCarried[] = {
    keys::SettingsDefaults, keys::SoundVolume,    keys::MusicVolume,       keys::Vibration,
    keys::SoundOnOff,       keys::MusicOnOff,     keys::A11yLargeText,     keys::A11yColourSafe,
    keys::A11yLeftHanded,   keys::A11yReducedMotion, keys::BatterySaver,
};

}  // namespace

std::span<const char* const> CarriedSettingKeys() { return kCarried; }

std::string FreshStoreText(const PrefsStore& finished) {
    PrefsInts ints;
    PrefsFloats floats;
    const PrefsInts oldInts = finished.ints();
    const PrefsFloats oldFloats = finished.floats();
    for (const char* key : kCarried) {
        // The list doesn't say which type a key has, so both maps are tried; a setting the old
        // store lacks stays absent here too.
        if (const auto it = oldInts.find(key); it != oldInts.end()) ints[key] = it->second;
        if (const auto it = oldFloats.find(key); it != oldFloats.end()) floats[key] = it->second;
    }
    // Manager_Game::onCreate resets any lower step to 0.
    ints[keys::GameInfoTutorial] = keys::kTutorialFinished;
    return serialisePrefs(ints, floats);
}

}  // namespace wr::game
