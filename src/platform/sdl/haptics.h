#pragma once
// Vibration through SDL's haptic devices (the vibrator on Android); a no-op without one.

struct _SDL_Haptic;

namespace wr::sdl {

class SdlHaptics {
public:
    SdlHaptics() = default;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    ~SdlHaptics();

    /// Opens the first haptic device that can rumble; false (and pulses do nothing) otherwise.
    bool open();
    void close();
    bool isOpen() const { return haptic_ != nullptr; }

    /// One vibration of `strength` 0..1 for `ms` milliseconds.
    void pulse(float strength, int ms);

private:
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace wr::sdl
