// Measures the game's sound by EBU R128 (libebur128) for scripts/loudness, which builds it
// against a source tree's mixer and clips so the music can be rendered alone.
//   loudness_meter stream FILE [SECONDS]  the first SECONDS of raw 48 kHz float stereo (what
//                                         SDL's disk driver writes)
//   loudness_meter music [SECONDS]        the music loop alone, mixed at the game's volumes
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/game_clips.h"
#include "platform/audio/mixer.h"

namespace {

constexpr int kRate = wr::audio::kSampleRate;
constexpr float kMusicVolume = 0.25f;    // the music source's volume in the game
constexpr float kListenerVolume = 0.6f;  // the listener's volume with sound on

// Full scale, 1.0, gives 0 dB and half of it about -6 dB; zero gives minus infinity, so silence
// has a figure too.
double toDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -HUGE_VAL; }

// In-place forward radix-2 transform. The size must be a power of two, as the bit reversal and the
// doubling passes both rely on it. The result is not divided by the size, which cancels out in the
// ratio shareAbove takes.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Bit-reversed order: j counts with its carry running from the top bit down, so for n = 8 it
    // goes 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j moves a pair once; a second swap would
    // undo it.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of len / 2 into one of len, starting from single values, which
    // is why the reordering has to come first.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Share of the left channel's energy above `hz`: Hann-windowed 8192-point spectra, averaged.
double shareAbove(const std::vector<float>& stereo, double hz) {
    constexpr std::size_t kN = 8192;
    const std::size_t frames = stereo.size() / 2;
    // Real input mirrors the upper half of its spectrum, so bins 0 to kN / 2 are enough. Sound
    // shorter than one block leaves them at zero and the share comes out as 0.
    std::vector<double> power(kN / 2 + 1, 0.0);
    std::vector<std::complex<double>> block(kN);
    // Blocks overlap by half, so sound faded out at the edge of one window sits near the middle of
    // the next; a tail shorter than a block is left out.
    for (std::size_t at = 0; at + kN <= frames; at += kN / 2) {
        for (std::size_t i = 0; i < kN; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / kN);
            block[i] = w * stereo[2 * (at + i)];
        }
        fft(block);
        for (std::size_t k = 0; k <= kN / 2; ++k) power[k] += std::norm(block[k]);
    }
    double total = 0.0, above = 0.0;
    for (std::size_t k = 0; k <= kN / 2; ++k) {
        total += power[k];
        // At 48 kHz the bins lie about 5.86 Hz apart, so a limit of 300 Hz counts from bin 52
        // (304.7 Hz) up.
        if (static_cast<double>(k) * kRate / kN > hz) above += power[k];
    }
    return total > 0.0 ? above / total : 0.0;
}

struct Figures {
    double integrated = 0.0, truePeak = 0.0, range = 0.0, rms = 0.0, peak = 0.0;
};

bool measure(const std::vector<float>& stereo, Figures& out) {
    ebur128_state* st = ebur128_init(2, kRate, EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
    if (st == nullptr) return false;
    const std::size_t frames = stereo.size() / 2;
    ebur128_add_frames_float(st, stereo.data(), frames);
    double tp0 = 0.0, tp1 = 0.0;
    ebur128_loudness_global(st, &out.integrated);
    ebur128_loudness_range(st, &out.range);
    ebur128_true_peak(st, 0, &tp0);
    ebur128_true_peak(st, 1, &tp1);
    ebur128_destroy(&st);
    out.truePeak = toDb(std::max(tp0, tp1));
    double energy = 0.0;
    float peak = 0.0f;
    for (float s : stereo) {
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    // Taken over the samples of both channels together; the floor of 1 keeps an empty buffer from
    // dividing by zero.
    out.rms = toDb(std::sqrt(energy / std::max<std::size_t>(1, stereo.size())));
    out.peak = toDb(peak);
    return true;
}

void print(const char* what, const Figures& f) {
    std::printf("%s: integrated %.1f LUFS, true peak %.1f dBTP, range %.1f LU, RMS %.1f dBFS, peak %.1f dBFS\n",
                what, f.integrated, f.truePeak, f.range, f.rms, f.peak);
}

int stream(const char* path, double seconds) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "loudness_meter: cannot read %s\n", path);
        return 1;
    }
    std::vector<float> all;
    float buf[4096];
    // The last read usually fails for want of a full buffer yet still delivers bytes, which gcount
    // catches; the read after it delivers none and ends the loop. Bytes short of a whole float are
    // dropped.
    while (in.read(reinterpret_cast<char*>(buf), sizeof buf) || in.gcount() > 0)
        all.insert(all.end(), buf, buf + in.gcount() / sizeof(float));
    // Counts floats, two per frame: 60 s at 48 kHz is 2,880,000 frames, so 5,760,000 floats.
    const auto want = static_cast<std::size_t>(seconds * kRate) * 2;
    if (all.size() < want) {
        std::fprintf(stderr, "loudness_meter: %s holds %.1f s of sound, not %.0f\n", path, all.size() / 2.0 / kRate,
                     seconds);
        return 1;
    }
    const std::vector<float> part(all.begin(), all.begin() + want);
    Figures f;
    if (!measure(part, f)) return 1;
    print("stream", f);
    return 0;
}

int music(double seconds) {
    const wr::audio::GameClips clips = wr::audio::makeGameClips();
    wr::audio::Mixer mixer;
    mixer.setListenerVolume(kListenerVolume);
    mixer.play(&clips.music, kMusicVolume, true);
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
    constexpr int kBlock = 1024;  // as the desktop's device asks for
    // Here `at` counts frames, hence the doubling into the interleaved buffer. The last block is
    // cut to fit: 2,880,000 frames make 2812 full blocks and one of 512.
    for (std::size_t at = 0; at < out.size() / 2; at += kBlock)
        mixer.mix(out.data() + 2 * at, static_cast<int>(std::min<std::size_t>(kBlock, out.size() / 2 - at)));
    Figures f;
    if (!measure(out, f)) return 1;
    print("music", f);
    std::printf("music: %.0f %% of its energy above 300 Hz\n", 100.0 * shareAbove(out, 300.0));
    return 0;
}

}  // namespace

// Exits with 0 once measured, 1 when the sound could not be read or measured, and 2 with the usage
// line for anything else, including stream without a file.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "stream" && argc >= 3) return stream(argv[2], argc > 3 ? std::atof(argv[3]) : 60.0);
    if (mode == "music") return music(argc > 2 ? std::atof(argv[2]) : 60.0);
    std::fprintf(stderr, "usage: loudness_meter stream FILE [SECONDS] | loudness_meter music [SECONDS]\n");
    return 2;
}
