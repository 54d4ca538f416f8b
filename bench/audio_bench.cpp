// Start-up cost of the synthesised sounds (every clip, and the music loop alone), and what the
// audio thread spends mixing one device buffer, raw and mastered through the limiter.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/game_clips.h"
#include "platform/audio/mixer.h"
#include "support/alloc_counter.h"

namespace {

void BM_MakeGameClips(benchmark::State& state) {
    for (auto _ : state) {
        wr::audio::GameClips clips = wr::audio::makeGameClips();
        // Handing the sample pointer to the library keeps the synthesis from being optimised away;
        // the clips die at the end of each pass, so freeing them is timed too.
        benchmark::DoNotOptimize(clips.music.samples.data());
    }
}
BENCHMARK(BM_MakeGameClips)->Unit(benchmark::kMillisecond);

void BM_MusicSeconds(benchmark::State& state) {
    // Built once, outside the timed loop: the loop times seconds() alone, and the useful results
    // are the two counters.
    const wr::audio::GameClips clips = wr::audio::makeGameClips();
    for (auto _ : state) benchmark::DoNotOptimize(clips.music.seconds());
    state.counters["music_seconds"] = clips.music.seconds();
    state.counters["music_MB"] = clips.music.samples.size() * sizeof(float) / 1e6;
}
BENCHMARK(BM_MusicSeconds);

// One 1024-frame buffer, as the desktop's device asks for, with the music and four effects
// playing at the game's volumes; arg 1: mastered, 0: raw.
void BM_MixBuffer(benchmark::State& state) {
    using wr::audio::Mixer;
    static const wr::audio::GameClips clips = wr::audio::makeGameClips();
    Mixer mixer(state.range(0) ? Mixer::Output::Mastered : Mixer::Output::Raw);
    mixer.setListenerVolume(0.6f);
    mixer.play(&clips.music, 0.25f, true);
    for (const wr::audio::AudioClip* c : {&clips.coin, &clips.pickup, &clips.recover, &clips.unlock})
        mixer.play(c, 1.0f, true);  // looped so they keep sounding for the whole run
    constexpr int kFrames = 1024;
    std::vector<float> out(2 * kFrames);
    const std::uint64_t before = wr::bench::allocationCount();
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] =
        static_cast<double>(wr::bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kFrames);  // frames a second
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
