/*
 * Wraps one game frame in its screen work: arrive settles the pause and the size, play routes the
 * pointer, runs the session and then updates sound and card, and overlays picks the notice. play
 * relies on the screen size arrive stored.
 */
#include "app/screen_frame.h"

namespace wr::app {

void ScreenFrame::arrive(GameSession& session, const RawInput& raw, int widthPx, int heightPx, bool freeze) {
    Engine& engine = session.engine;
    const AppPause::Change change = pause.apply(raw, engine, freeze);
    if (change == AppPause::Change::Paused) {
        router.cancel(engine.input);
        session.suspend();
    } else if (change == AppPause::Change::Resumed) {
        session.resume();
    }
    engine.input.screenWidth = static_cast<float>(widthPx);
    engine.input.screenHeight = static_cast<float>(heightPx);
}

void ScreenFrame::play(GameSession& session, const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed,
                       double seconds, double realNow, AudioBridge& sound) {
    Engine& engine = session.engine;
    // The pointer has one taker: when the card handles it, the router is cancelled instead of
    // routed, so the same press does not also reach the game.
    if (card.update(engine.services.adverts, realNow) &&
        card.handlePointer(engine.services.adverts, raw, engine.input.screenWidth, engine.input.screenHeight))
        router.cancel(engine.input);
    else
        router.route(raw, placed, engine.input, engine.ui);
    session.frame(seconds);
    router.followFedPointer(engine.input);
    sound.update(engine);
    card.update(engine.services.adverts, realNow);
}

gfx::Overlays ScreenFrame::overlays(double realNow, const GameSession& session, bool pushFailing) {
    if (firstDrawn < 0.0) firstDrawn = realNow;
    std::string_view notice;
    if (const std::string& never = session.engine.prefs.writesNothing(); !never.empty()) {
        // First drawn at 5 s, this shows until just before 15 s; afterwards the branch still wins,
        // so kUnsavedNotice stays hidden.
        if (realNow - firstDrawn < kCannotSaveShownSeconds) notice = never;  // said once; stderr and the log keep it
    } else if (!session.saveNotice().empty() || pushFailing) {
        notice = kUnsavedNotice;
    }
    return {router.joystick(), &card, realNow, notice};
}

}  // namespace wr::app
