/*
 * Mixes sound on demand into one static stereo buffer, which the next call overwrites, or fills it
 * with silence while no mixer is set.
 */
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

namespace wr::web {
namespace {
constexpr int kMaxFrames = 4096;
audio::Mixer* gMixer = nullptr;
std::vector<float> gBuffer(kMaxFrames * 2, 0.0f);
}  // namespace

void setAudioMixer(audio::Mixer* mixer) { gMixer = mixer; }

}  // namespace wr::web

extern "C" {

EMSCRIPTEN_KEEPALIVE float* wr_audio_mix(int frames) {
    using namespace wr::web;
    // Keeps writes inside the buffer: 5000 becomes 4096, -1 becomes 0.
    frames = std::clamp(frames, 0, kMaxFrames);
    if (gMixer) gMixer->mix(gBuffer.data(), frames);
    else std::fill(gBuffer.begin(), gBuffer.begin() + frames * 2, 0.0f);
    return gBuffer.data();
}

EMSCRIPTEN_KEEPALIVE int wr_audio_buffer() { return wr::web::kMaxFrames; }
}
