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
// The arrival rings of the rules, widest first (units of path left): a patient retargeting from
// a full bed, then paying at the desk. A frame ends as a walker crosses the next ring; inside the
// last (where a bed seats its patient, the door and the helper's spot take theirs) frames stay
// fine, as longer ones there slow the last steps of a walk and the hospital earns less.
constexpr float kArrivalRings[] = {3.0f, 2.0f};
constexpr float kStanding = 0.05f;  // units per second: below this a walker is not about to arrive

/// The longest frame before a walker crosses its next arrival ring: `step` when none is near,
/// never under `fine`; `fine` throughout inside the last ring.
double untilNextArrival(const SceneNavigation* nav, double step, double fine) {
    double bound = step;
    if (!nav) return bound;
    for (const NavAgent* a : nav->agents()) {
        const float speed = length(a->velocity());
        if (speed < kStanding) continue;
        const float limit = kArrivalRings[0] + speed * static_cast<float>(step);
        const float left = a->remainingDistanceWithin(limit);
        if (left <= 0.0f || left >= limit) continue;
        float ring = 0.0f;
        for (const float r : kArrivalRings)
            if (r <= left) {
                ring = r;
                break;
            }
        if (ring <= 0.0f) return fine;
        bound = std::min(bound, std::max(static_cast<double>((left - ring) / speed), fine));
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
