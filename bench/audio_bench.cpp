// Start-up cost of the synthesised sounds: every clip, and the music loop alone.
#include <benchmark/benchmark.h>

#include "platform/audio/game_clips.h"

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

}  // namespace

BENCHMARK_MAIN();
