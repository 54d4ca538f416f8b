// What the GL on this machine can do with the hospital's triangles when nothing else is asked
// of it: the presenter's budget is measured against this. A minimal ES 3.0 program
// (support/plain_frame.h) draws the very instances of the real hospital frame (same meshes,
// poses, camera and screen size) plainly lit, instanced, depth-tested. Wall time per frame
// including glFinish, since a software GL rasterises on threads of its own; fix
// LP_NUM_THREADS when comparing with present_bench, which also draws this frame beside the
// real one and gives the ratio.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gfx/scene_drawing.h"
#include "platform/sdl/window.h"
#include "support/plain_frame.h"
#include "support/real_level.h"
#include "support/screen_target.h"

namespace {

using namespace wr;

struct Baseline {
    sdl::Window window;
    bench::ScreenTarget screen;
    app::GameSession session;
    bench::PlainFrame frame;
};
Baseline* gBase = nullptr;

void BM_BaselineFrame(benchmark::State& state) {
    Baseline& b = *gBase;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!b.screen.bind(w, h)) {
        state.SkipWithError("no render target of this size");
        return;
    }
    b.frame.draw(w, h);
    glFinish();
    for (auto _ : state) {
        b.frame.draw(w, h);
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    state.counters["drawCalls"] = b.frame.drawCalls();
    state.counters["triangles"] = static_cast<double>(b.frame.triangles());
}
// 679 x 1469: the scene of a 1170 x 2532 phone screen within the presenter's pixel budget.
BENCHMARK(BM_BaselineFrame)->Args({1280, 720})->Args({390, 844})->Args({679, 1469})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Baseline base;
    sdl::WindowConfig config;
    config.vsync = false;
    config.hidden = true;
    std::string error;
    if (!base.window.open(config, &error) ||
        !bench::openRealLevel(base.session, "wr-present-baseline-bench", &error)) {
        std::printf("present_baseline_bench skipped: %s\n", error.c_str());
        return 0;
    }
    gfx::DrawList3D list;
    gfx::drawScene(base.session.engine.scene, base.session.engine.time.frameTime, list);
    if (!base.frame.build(list, gfx::sceneCamera(base.session.engine.scene), &error)) {
        std::printf("present_baseline_bench skipped: %s\n", error.c_str());
        return 0;
    }
    std::printf("GL: %s\n", base.window.glDescription().c_str());
    gBase = &base;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    base.frame.shutdown();
    base.screen.shutdown();
    return 0;
}
