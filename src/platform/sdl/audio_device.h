#pragma once
// The sound card, fed from a Mixer on SDL's audio thread (48 kHz float stereo).
#include <string>

#include "platform/audio/mixer.h"

namespace wr::sdl {

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice();

    /// Opens the default output and starts pulling from `mixer` (which must outlive the device);
    /// false with a one-line `error` when there is no usable device: the game then runs silent.
    bool open(audio::Mixer* mixer, std::string* error);
    /// Stops the callback (waits for a running one to return) and closes the device.
    void close();
    bool isOpen() const { return device_ != 0; }
    /// Name of the SDL audio driver in use, for the log.
    std::string driverName() const;

private:
    static void callback(void* userdata, unsigned char* stream, int bytes);

    unsigned int device_ = 0;
    audio::Mixer* mixer_ = nullptr;
};

}  // namespace wr::sdl
