#include "app/away_run.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/away/away_takings.h"
#include "game/away/presentation_steps.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "platform/core/saturating.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/scene_navigation.h"

namespace wr::app {

namespace {

constexpr double kProgressEvery = 60.0;  // game seconds
// The widest arrival ring of the rules (a patient retargeting from a full bed): inside it the
// fine step runs, so every arrival test sees the walker about where the normal game does.
constexpr float kArrivalRing = 3.0f;
constexpr float kStanding = 0.05f;  // units per second: below this a walker is not about to arrive

/// The longest frame before a walker reaches the arrival ring: `step` when none is near, never
/// under `fine`.
double untilNextArrival(const SceneNavigation* nav, double step, double fine) {
    double bound = step;
    if (!nav) return bound;
    for (const NavAgent* a : nav->agents()) {
        const float speed = length(a->velocity());
        if (speed < kStanding) continue;
        const float limit = kArrivalRing + speed * static_cast<float>(step);
        const float left = a->remainingDistanceWithin(limit);
        if (left <= 0.0f || left >= limit) continue;
        bound = std::min(bound, std::max(static_cast<double>((left - kArrivalRing) / speed), fine));
        if (bound <= fine) break;
    }
    return bound;
}

int clockAt(int fromClock, double seconds) {
    const double at = static_cast<double>(fromClock) + std::floor(seconds);
    return at >= INT_MAX ? INT_MAX : static_cast<int>(at);
}

}  // namespace

AwayResult playAway(Engine& engine, double seconds, int fromClock, const AwaySettings& settings) {
    AwayResult result;
    if (!(seconds > 0.0)) return result;
    const double step = std::clamp(settings.step, GameTime::kPhysicsStep, GameTime::kMaxFrame);
    const double fine = std::clamp(settings.fineStep, GameTime::kPhysicsStep, step);
    const auto* nav = dynamic_cast<const SceneNavigation*>(engine.navigation);
    const double every = std::max(settings.snapshotEvery, step);
    const game::Manager_Game* game = game::Manager_Game::Instance;
    const int paidBefore = game ? game->PatientsPaid : 0;
    const double scale = engine.time.timeScale;
    engine.setTimeScale(1.0);  // a paused game still spends its time away
    engine.beginFastRun(step, game::presentationOnlyTypes());
    const auto snapshot = [&](double at) {
        const game::Takings got = game::gatherDeskPiles(engine.scene);
        result.money = saturatingAdd(result.money, got.money);
        game::keepUncollected(engine.prefs, got.money);
        engine.prefs.setInt(game::keys::AwayLastSave, clockAt(fromClock, at));
        engine.prefs.flushIfDirty();
        ++result.snapshots;
    };
    double done = 0.0, nextSnapshot = every, nextProgress = kProgressEvery;
    while (done < seconds) {
        // A frame ends where the next timed wait does, so waits end on time rather than up to a
        // step late; one physics step of the frame's length, never shorter than the normal one.
        const double now = engine.time.frameTime;
        const double toWake = engine.routines.nextWake(now + step) - now;
        const double walk = engine.routines.anyWaitsForFrame() ? fine : untilNextArrival(nav, step, fine);
        const double frame = std::min({walk, std::max(toWake, GameTime::kPhysicsStep), seconds - done});
        engine.time.physicsStep = frame;
        engine.time.accumulator = 0.0;
        engine.frame(frame);
        if (settings.afterFrame) settings.afterFrame();
        done = seconds - (done + frame) < 1e-9 ? seconds : done + frame;
        if (done >= nextSnapshot || done >= seconds) {
            snapshot(done);
            nextSnapshot += every;
            if (settings.stopAfterSnapshots >= 0 && result.snapshots >= settings.stopAfterSnapshots && done < seconds) {
                result.stopped = true;
                break;
            }
        }
        if (settings.progress && done >= nextProgress) {
            settings.progress(done / seconds);
            nextProgress += kProgressEvery;
        }
    }
    engine.scene.flushDestroys();  // the gathered piles are gone before anything looks at the desk
    engine.endFastRun();
    engine.setTimeScale(scale);
    result.seconds = done;
    game = game::Manager_Game::Instance;
    result.patients = game ? game->PatientsPaid - paidBefore : 0;
    return result;
}

}  // namespace wr::app
