/*
 * Plays rumble on the first haptic device that supports it. Between calls, SDL's haptic subsystem
 * is held exactly while haptic_ is set: open() gives it back when no device qualifies, and close()
 * does so once per opened device.
 */
#include "platform/sdl/haptics.h"

#include <algorithm>

#include <SDL.h>

namespace wr::sdl {

SdlHaptics::~SdlHaptics() { close(); }

bool SdlHaptics::open() {
    close();
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h == nullptr) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
        } else {
            // A device that cannot rumble is closed before the next index is tried.
            SDL_HapticClose(h);
        }
    }
    if (haptic_ == nullptr) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return haptic_ != nullptr;
}

void SdlHaptics::close() {
    if (haptic_ == nullptr) return;
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::pulse(float strength, int ms) {
    if (haptic_ == nullptr || ms <= 0) return;
    SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(ms));
}

}  // namespace wr::sdl
