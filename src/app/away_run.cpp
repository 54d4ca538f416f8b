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

AwayRun::AwayRun(Engine& engine, double seconds, int fromClock, AwaySettings settings)
    : engine_(engine), seconds_(seconds > 0.0 ? seconds : 0.0), fromClock_(fromClock), settings_(std::move(settings)) {
    step_ = std::clamp(settings_.step, GameTime::kPhysicsStep, GameTime::kMaxFrame);
    fine_ = std::clamp(settings_.fineStep, GameTime::kPhysicsStep, step_);
    nav_ = dynamic_cast<const SceneNavigation*>(engine.navigation);
    every_ = std::max(settings_.snapshotEvery, step_);
    nextSnapshot_ = every_;
    nextProgress_ = kProgressEvery;
    const game::Manager_Game* game = game::Manager_Game::Instance;
    paidBefore_ = game ? game->PatientsPaid : 0;
    if (seconds_ <= 0.0) {
        over_ = true;
        return;
    }
    scale_ = engine.time.timeScale;
    engine.setTimeScale(1.0);  // a paused game still spends its time away
    engine.beginFastRun(step_, game::presentationOnlyTypes());
}

AwayRun::~AwayRun() { end(); }

void AwayRun::snapshot() {
    const game::Takings got = game::gatherDeskPiles(engine_.scene);
    result_.money = saturatingAdd(result_.money, got.money);
    game::keepUncollected(engine_.prefs, got.money);
    engine_.prefs.setInt(game::keys::AwayLastSave, clockAt(fromClock_, done_));
    engine_.prefs.flushIfDirty();
    ++result_.snapshots;
}

bool AwayRun::play(int frames) {
    for (int n = 0; !over_ && n < frames; ++n) {
        // A frame ends where the next timed wait does, so waits end on time rather than up to a
        // step late; one physics step of the frame's length, never shorter than the normal one.
        const double now = engine_.time.frameTime;
        const double toWake = engine_.routines.nextWake(now + step_) - now;
        const double walk = engine_.routines.anyWaitsForFrame() ? fine_ : untilNextArrival(nav_, step_, fine_);
        const double frame = std::min({walk, std::max(toWake, GameTime::kPhysicsStep), seconds_ - done_});
        engine_.time.physicsStep = frame;
        engine_.time.accumulator = 0.0;
        engine_.frame(frame);
        if (settings_.afterFrame) settings_.afterFrame();
        done_ = seconds_ - (done_ + frame) < 1e-9 ? seconds_ : done_ + frame;
        if (done_ >= nextSnapshot_ || done_ >= seconds_) {
            snapshot();
            nextSnapshot_ += every_;
            if (settings_.stopAfterSnapshots >= 0 && result_.snapshots >= settings_.stopAfterSnapshots && done_ < seconds_) {
                result_.stopped = true;
                end();
            }
        }
        if (settings_.progress && done_ >= nextProgress_) {
            settings_.progress(done_ / seconds_);
            nextProgress_ += kProgressEvery;
        }
        if (done_ >= seconds_) end();
    }
    return !over_;
}

void AwayRun::end() {
    if (over_) return;
    over_ = true;
    engine_.scene.flushDestroys();  // the gathered piles are gone before anything looks at the desk
    engine_.endFastRun();
    engine_.setTimeScale(scale_);
}

AwayResult AwayRun::result() const {
    AwayResult r = result_;
    r.seconds = done_;
    const game::Manager_Game* game = game::Manager_Game::Instance;
    r.patients = game ? game->PatientsPaid - paidBefore_ : 0;
    return r;
}

AwayResult playAway(Engine& engine, double seconds, int fromClock, const AwaySettings& settings) {
    AwayRun run(engine, seconds, fromClock, settings);
    while (run.play(1 << 20)) {
    }
    return run.result();
}

}  // namespace wr::app
