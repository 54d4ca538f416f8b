#pragma once
// The mixer's output through Web Audio: the page (web/pre.js) opens the audio context after
// the first tap, as browsers require, and pulls 48 kHz stereo blocks through wr_audio_mix.
#include "platform/audio/mixer.h"

namespace wr::web {

/// Starts feeding `mixer` (which must outlive the page's audio) to the page; null stops it.
void setAudioMixer(audio::Mixer* mixer);

}  // namespace wr::web

extern "C" {
/// Mixes `frames` stereo frames into the page's interleaved float buffer and returns it.
float* wr_audio_mix(int frames);
/// Size of that buffer in frames (the page asks for no more).
int wr_audio_buffer();
}
