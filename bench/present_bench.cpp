// Frame cost of the presenter under whatever GL the machine has (Mesa's software renderer on
// CI): a clear-only frame against a hospital-sized scene with labels, and against the real
// hospital level with seven patients as the game's presenter draws it, in landscape
// (1280 x 720, 844 x 390) and portrait (390 x 844); heap allocations per frame beside each,
// and the real frame against the same instances drawn plainly.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/font_atlas.h"
#include "platform/gfx/presenter.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/renderer3d.h"
#include "platform/gfx/ui_batch.h"
#include "platform/gfx/ui_renderer.h"
#include "platform/sdl/window.h"
#include "support/alloc_counter.h"
#include "support/plain_frame.h"
#include "support/real_level.h"
#include "support/screen_target.h"
#include "support/stored_state.h"

namespace {

using namespace wr;
using namespace wr::gfx;

// State for the made-up hospital, shared by BM_HospitalFrame and BM_BuildLabels through
// gPresenter. main fills it once, and w and h hold the window's drawable size, so neither
// benchmark takes a size argument. The window is declared first and therefore destroyed last,
// after the members that draw through it.
struct Bench {
    sdl::Window window;
    FontAtlas font;
    Renderer3D scene;
    UiRenderer ui;
    UiBatch batch;
    DrawList3D list;
    Camera3D camera;
    int w = 0, h = 0;
};
// Benchmark functions receive only their State, so these globals carry the shared objects to them.
// They point at locals of main and must be set before RunSpecifiedBenchmarks.
Bench* gPresenter = nullptr;

// The real level and the game's presenter drawing it.
struct RealLevel {
    app::GameSession session;
    gfx::Presenter presenter;
    bench::PlainFrame plain;  // the same instances drawn plainly
    // Two flags because the level can be usable without its plain counterpart: BM_RealHospitalWalk
    // needs only `ready`, BM_RealHospitalFrame needs both.
    bool ready = false;
    bool plainReady = false;
};
RealLevel* gReal = nullptr;
RealLevel* gLargest = nullptr;  // the largest hospital bought whole
bench::ScreenTarget* gScreen = nullptr;

using Clock = std::chrono::steady_clock;

// Takes a copy because nth_element reorders its input. An even count gives the upper of the two
// middle values: {4, 1, 3, 2} yields index 2 of the sorted order, which is 3. Empty input gives 0,
// which the caller must not divide by.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

bool openRealLevel(RealLevel& r, std::string* error, const char* dataDir = "wr-present-bench", const char* prefs = nullptr,
                   const char* level = WR_SOURCE_DIR "/content/levels/hospital.json") {
    if (!bench::openRealLevel(r.session, dataDir, error, prefs, level)) return false;
    if (!r.presenter.init(WR_SOURCE_DIR "/content/fonts", error)) return false;
    r.ready = true;
    gfx::DrawList3D list;
    drawScene(r.session.engine.scene, r.session.engine.time.frameTime, list);
    r.plainReady = r.plain.build(list, sceneCamera(r.session.engine.scene), error);
    return r.plainReady;
}

// Roughly the hospital: floor, walls, beds with pillows, patients, dispensers, money piles.
void buildHospital(DrawList3D& list) {
    // The library may call a benchmark function several times while it settles on an iteration
    // count; without clearing, each call would add another hospital to the list.
    list.clear();
    list.instances.push_back({Shape::Plane, trs({0, 0, 0}, {}, {4, 1, 4}), {0.82f, 0.86f, 0.84f, 1}});
    for (int i = 0; i < 40; ++i) {
        // Centres run from -19 to 20 in unit steps, so forty segments one unit wide join without
        // gaps, one wall along z = 20 and the other along x = -20.
        const float t = -19.0f + i;
        list.instances.push_back({Shape::Box, trs({t, 1.5f, 20}, {}, {1, 3, 0.3f}), {0.9f, 0.9f, 0.95f, 1}});
        list.instances.push_back({Shape::Box, trs({-20, 1.5f, t}, {}, {0.3f, 3, 1}), {0.9f, 0.9f, 0.95f, 1}});
    }
    for (int b = 0; b < 24; ++b) {
        // Integer remainder and division give three rows of eight. Bed 10 is column 2, row 1, so
        // it stands at x = -15 + 8 = -7 and z = -8 + 7 = -1.
        const Vec3 p{-15.0f + (b % 8) * 4.0f, 0.4f, -8.0f + (b / 8) * 7.0f};
        list.instances.push_back({Shape::Box, trs(p, {}, {1.6f, 0.8f, 3}), {0.35f, 0.55f, 0.85f, 1}});
        list.instances.push_back({Shape::Box, trs(p + Vec3{0, 0.5f, 1.1f}, {}, {1.2f, 0.25f, 0.6f}), {1, 1, 1, 1}});
        list.instances.push_back({Shape::Capsule, trs(p + Vec3{0, 1.0f, 0}, fromEuler({90, 0, 0}), {0.6f, 0.6f, 0.6f}), {0.95f, 0.75f, 0.6f, 1}});
        list.instances.push_back({Shape::Sphere, trs(p + Vec3{0, 1.0f, 1.2f}, {}, {0.5f, 0.5f, 0.5f}), {0.95f, 0.8f, 0.65f, 1}});
        list.instances.push_back({Shape::Cylinder, trs(p + Vec3{1.3f, 1.5f, 1.4f}, {}, {0.08f, 1.5f, 0.08f}), {0.6f, 0.6f, 0.6f, 1}});
        list.instances.push_back({Shape::Box, trs(p + Vec3{0, 3.2f, 1.4f}, {}, {1.2f, 0.6f, 0.1f}), {1, 1, 1, 0.85f}});
        // p.y is 0.4, so subtracting it puts the shadow on the floor at height 0.
        list.shadows.push_back({p - Vec3{0, 0.4f, 0}, 1.8f, 0.3f});
    }
    for (int d = 0; d < 4; ++d) {
        const Vec3 p{10.0f + d * 2.5f, 1.0f, 15.0f};
        list.instances.push_back({Shape::Cylinder, trs(p, {}, {1.2f, 1, 1.2f}), {0.95f, 0.4f, 0.4f, 1}});
        list.instances.push_back({Shape::Cylinder, trs({p.x, 0.02f, p.z - 2.5f}, {}, {2.5f, 0.02f, 2.5f}), {0.3f, 0.9f, 0.4f, 0.6f}});
    }
    for (int m = 0; m < 40; ++m) {
        // Four stacks of ten. Number 13 is stack 1, level 3, at x = 12.6 and y = 0.7; levels are
        // 0.2 apart and boxes 0.18 high, which leaves a thin gap between them.
        list.instances.push_back({Shape::Box, trs({12.0f + (m % 4) * 0.6f, 0.1f + (m / 4) * 0.2f, 5}, {}, {0.5f, 0.18f, 0.3f}), {0.3f, 0.75f, 0.3f, 1}});
    }
    for (int k = 0; k < 13; ++k) {  // potted plants along the front wall
        const Vec3 p{-18.0f + k * 3.0f, 0.4f, 18.5f};
        list.instances.push_back({Shape::Cylinder, trs(p, {}, {0.6f, 0.4f, 0.6f}), {0.65f, 0.4f, 0.25f, 1}});
        list.instances.push_back({Shape::Sphere, trs(p + Vec3{0, 0.9f, 0}, {}, {1.1f, 1.1f, 1.1f}), {0.25f, 0.6f, 0.3f, 1}});
    }
    list.instances.push_back({Shape::Capsule, trs({0, 1, 0}, {}, {0.8f, 0.8f, 0.8f}), {0.2f, 0.6f, 0.9f, 1}});
    list.shadows.push_back({{0, 0, 0}, 0.8f, 0.4f});
}

// Refills the batch from the camera and screen size without issuing any GL call itself, so
// BM_BuildLabels can time it alone while BM_HospitalFrame hands the result to the UI renderer.
void buildLabels(Bench& p) {
    UiBatch& b = p.batch;
    b.clear();
    // The cast matters: both sizes are ints, and 1280 / 720 would otherwise truncate to 1.
    const Mat4 vp = viewProjection(p.camera, static_cast<float>(p.w) / p.h);
    for (int i = 0; i < 16; ++i) {
        // Anchors match the signs over the first two bed rows: the same x columns, and z = -8 +
        // 1.4 = -6.6 for the first row.
        const Vec3 world{-15.0f + (i % 8) * 4.0f, 3.2f, -6.6f + (i / 8) * 7.0f};
        const ScreenPoint s = worldToScreen(vp, world, static_cast<float>(p.w), static_cast<float>(p.h));
        // A point behind the camera has no meaningful place on screen, so its label is left out,
        // and the quad count can fall below that of sixteen full labels.
        if (!s.inFront) continue;
        b.drawImage({s.x - 20, s.y - 20, 40, 40}, i % 2 ? Sprite::Pill : Sprite::Syrup);
        b.drawTextInRect({s.x - 40, s.y + 22, 80, 24}, "Bed 12", 20, {0.1f, 0.1f, 0.1f, 1}, FontStyle::Bold);
    }
    b.drawRect({20, static_cast<float>(p.h) - 90, 320, 70}, {0, 0, 0, 0.45f}, 18);
    b.drawImage({30, static_cast<float>(p.h) - 80, 50, 50}, Sprite::Coin);
    b.drawText("12,450", {95, static_cast<float>(p.h) - 70}, 40, {1, 1, 1, 1}, FontStyle::Bold);
    b.drawImage({600, 300, 80, 80}, Sprite::Ring, {1, 1, 1, 1}, FillMethod::Radial, 0.6f);
    b.drawButton({980, 30, 260, 80}, "Upgrade", false, true);
    b.drawButton({700, 30, 260, 80}, "Hire", false, false);
}

// Screen sizes: landscape desktop, a phone sideways, a phone upright.
void screenSizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({844, 390})->Args({390, 844});
}

// The floor for the other frame times. glFinish waits until the clear is really done; without it
// the loop would mostly time the queuing of commands.
void BM_ClearOnly(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        clearFrame(w, h, {0.55f, 0.75f, 0.95f, 1});
        glFinish();
    }
    state.counters["drawCalls"] = 0;
    state.counters["triangles"] = 0;
}
BENCHMARK(BM_ClearOnly)->Apply(screenSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

// The instance list is built once, outside the timing, but the labels are rebuilt in every timed
// frame. The UI is drawn after the 3D scene so that it lies on top.
void BM_HospitalFrame(benchmark::State& state) {
    Bench& p = *gPresenter;
    buildHospital(p.list);
    long long allocs = 0;
    for (auto _ : state) {
        // Counted inside the loop body, so allocations made by the benchmark library around the
        // loop stay out of the figure.
        const std::uint64_t before = bench::allocationCount();
        clearFrame(p.w, p.h, {0.55f, 0.75f, 0.95f, 1});
        p.scene.draw(p.list, p.camera, Lighting{}, p.w, p.h);
        buildLabels(p);
        p.ui.draw(p.batch, p.w, p.h);
        glFinish();  // the software rasteriser's work is CPU time too
        allocs += static_cast<long long>(bench::allocationCount() - before);
    }
    state.counters["instances"] = static_cast<double>(p.list.instances.size());
    state.counters["drawCalls"] = p.scene.stats().drawCalls + p.ui.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(p.scene.stats().triangles + p.ui.stats().triangles);
    // kAvgIterations divides the total by the iteration count: 600 allocations over 200 frames are
    // reported as 3.
    state.counters["allocsPerFrame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HospitalFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void realFrame(benchmark::State& state, RealLevel* level) {
    if (!level || !level->ready) {
        state.SkipWithError("the hospital level did not load");
        return;
    }
    RealLevel& r = *level;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!gScreen->bind(w, h) || !r.plainReady) {
        state.SkipWithError("no render target of this size");
        return;
    }
    // 0: the budget the game ships with; 1: the whole drawable multisampled 4x, as before the budget.
    r.presenter.setPixelBudget(state.range(2) != 0 ? PixelBudget{0, INT64_MAX} : PixelBudget{});
    r.presenter.draw(r.session.engine, {}, w, h);  // builds the target for this size
    const SceneSize scene = r.presenter.sceneSize();  // the minimal program draws at the scene's size
    long long allocs = 0;
    std::vector<double> real, plain;  // wall ms of each frame, the two taking turns
    real.reserve(4096);
    plain.reserve(4096);
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        const auto start = Clock::now();
        r.presenter.draw(r.session.engine, {}, w, h);
        r.presenter.finishGpu();
        const auto drawn = Clock::now();
        allocs += static_cast<long long>(bench::allocationCount() - before);
        state.PauseTiming();
        const auto plainStart = Clock::now();
        glEnable(GL_SCISSOR_TEST);  // its clear too covers only the scene's pixels
        glScissor(0, 0, scene.widthPx, scene.heightPx);
        r.plain.draw(scene.widthPx, scene.heightPx);
        glFinish();
        glDisable(GL_SCISSOR_TEST);
        if (real.size() < real.capacity()) {
            real.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
            plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - plainStart).count());
        }
        state.ResumeTiming();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const double plainMs = median(plain);
    state.counters["baselineMs"] = plainMs;
    state.counters["vsBaseline"] = plainMs > 0.0 ? median(real) / plainMs : 0.0;
    state.counters["drawCalls"] = r.presenter.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(r.presenter.stats().triangles);
    state.counters["sceneW"] = scene.widthPx;
    state.counters["sceneH"] = scene.heightPx;
    state.counters["samples"] = scene.samples;
    state.counters["widgets"] = static_cast<double>(r.presenter.placed().size());
    state.counters["allocsPerFrame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

void BM_RealHospitalFrame(benchmark::State& state) { realFrame(state, gReal); }
// Third argument: the shipped pixel budget (0) or the whole drawable multisampled 4x (1).
// 1170 x 2532 is a phone at 3x density, its scene within the budget. Wall time: the software
// GL's threads do most of the work. After each frame, out of the timing, the same instances
// are drawn plainly at the scene's size (present_baseline_bench's frame): vsBaseline is the
// ratio of the two medians, taken in turns so a busy machine slows both alike.
BENCHMARK(BM_RealHospitalFrame)
    ->Args({1280, 720, 0})->Args({844, 390, 0})->Args({390, 844, 0})->Args({1170, 2532, 0})
    ->Args({1280, 720, 1})->Args({390, 844, 1})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// The largest hospital with everything bought: its beds, both wings and the seafront round it.
void BM_LargestHospitalFrame(benchmark::State& state) { realFrame(state, gLargest); }
BENCHMARK(BM_LargestHospitalFrame)
    ->Args({1280, 720, 0})->Args({844, 390, 0})->Args({390, 844, 0})->Args({1170, 2532, 0})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// CPU only: walking the real level into a draw list and placing its widgets.
void BM_RealHospitalWalk(benchmark::State& state) {
    if (!gReal || !gReal->ready) {
        state.SkipWithError("the hospital level did not load");
        return;
    }
    const Engine& engine = gReal->session.engine;
    // Both containers, the camera and the matrix are set up outside the loop, so only the scene
    // walk and the widget layout are timed.
    DrawList3D list;
    std::vector<PlacedWidget> placed;
    const Camera3D cam = sceneCamera(engine.scene);
    const Mat4 vp = viewProjection(cam, 1280.0f / 720.0f);
    for (auto _ : state) {
        drawScene(engine.scene, 1.0, list);
        layoutWidgets(engine.scene, vp, 1280, 720, placed);
        // Makes the result count as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["instances"] = static_cast<double>(list.instances.size());
}
BENCHMARK(BM_RealHospitalWalk)->Unit(benchmark::kMicrosecond);

// The CPU side alone: sorting and packing the draw list is in draw(); this is the UI layout.
void BM_BuildLabels(benchmark::State& state) {
    Bench& p = *gPresenter;
    for (auto _ : state) {
        buildLabels(p);
        benchmark::DoNotOptimize(p.batch.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(p.batch.quadCount());
}
BENCHMARK(BM_BuildLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Bench presenter;
    sdl::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.vsync = false;
    std::string error;
    if (!presenter.window.open(config, &error)) {
        std::printf("present_bench skipped: %s\n", error.c_str());
        return 0;
    }
    if (!presenter.font.load(WR_SOURCE_DIR "/content/fonts", &error) ||
        !presenter.scene.init(&error) || !presenter.ui.init(presenter.font, &error)) {
        std::printf("present_bench skipped: %s\n", error.c_str());
        return 0;
    }
    std::printf("GL: %s\n", presenter.window.glDescription().c_str());
    presenter.batch.setFont(&presenter.font);
    presenter.w = presenter.window.drawableWidth();
    presenter.h = presenter.window.drawableHeight();
    presenter.camera.position = {0, 22, -26};
    presenter.camera.rotation = lookRotation(Vec3{0, 0, 2} - presenter.camera.position);
    gPresenter = &presenter;
    bench::ScreenTarget screen;
    gScreen = &screen;
    RealLevel real;
    if (!openRealLevel(real, &error)) std::printf("real hospital level skipped: %s\n", error.c_str());
    gReal = &real;
    RealLevel largest;
    if (!openRealLevel(largest, &error, "wr-present-bench-largest", bench::kLargestHospitalPrefs, bench::kLargestHospitalLevel))
        std::printf("largest hospital level skipped: %s\n", error.c_str());
    gLargest = &largest;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    real.presenter.shutdown();
    real.plain.shutdown();
    largest.presenter.shutdown();
    largest.plain.shutdown();
    screen.shutdown();
    presenter.ui.shutdown();
    presenter.scene.shutdown();
    return 0;
}
