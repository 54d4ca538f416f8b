/*
 * Turns one frame's platform input into calls on the session, the pointer router, the advert card
 * and the sound. arrive stores the screen size that play later reads for the card's pointer test,
 * so it has to run first.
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
    // The card gets first claim on the pointer. The router routes it only when the card declines,
    // so one press does not reach both the advert and the game.
    if (card.update(engine.services.adverts, realNow) &&
        card.handlePointer(engine.services.adverts, raw, engine.input.screenWidth, engine.input.screenHeight))
        router.cancel(engine.input);
    else
        router.route(raw, placed, engine.input, engine.ui);
    session.frame(seconds);
    router.followFedPointer(engine.input);
    sound.update(engine);
    // Second update of the frame: the session has run since the first and may have changed the
    // adverts.
    card.update(engine.services.adverts, realNow);
}

gfx::Overlays ScreenFrame::overlays(double realNow, bool unsaved) const {
    // Carries the address of card, so the result must not outlive this ScreenFrame.
    return {router.joystick(), &card, realNow, unsaved ? kUnsavedNotice : std::string_view{}};
}

}  // namespace wr::app
