#include "platform/sdl/audio_device.h"

#include <SDL.h>

namespace wr::sdl {

SdlAudioDevice::~SdlAudioDevice() { close(); }

void SdlAudioDevice::callback(void* userdata, unsigned char* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    // The mixer locks itself, so game-thread calls and this thread never see half a change.
    self->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioDevice::open(audio::Mixer* mixer, std::string* error) {
    close();
    if (mixer == nullptr) {
        if (error) *error = "no mixer to play from; running silent";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError() + "; running silent";
        return false;
    }
    mixer_ = mixer;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: low enough latency for taps, safe against underruns
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have;
    SDL_zero(have);
    // No allowed changes: SDL converts if the card wants another rate or format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError() + "; running silent";
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "none";
}

}  // namespace wr::sdl
