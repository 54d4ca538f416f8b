#pragma once
// What a game on a screen, desktop window or browser page, does around the game's frame: the
// pause while the app is away, the screen's size, the pointer's way to the advert card, the
// buttons or the joystick, and after the frame the sound and the card. The loops call it in
// order: arrive (after the pump), then the run's tools, then play, then draw.
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "platform/audio/audio_bridge.h"
#include "platform/engine/app_pause.h"
#include "platform/gfx/advert_card.h"
#include "platform/gfx/presenter.h"
#include "platform/input/pointer_router.h"
#include "platform/input/raw_input.h"

namespace wr::app {

/// The small line the presenter shows while saving fails; the reason went to stderr and the log.
inline constexpr std::string_view kUnsavedNotice = "Progress not saved - retrying";

struct ScreenFrame {
    PointerRouter router;
    gfx::AdvertCard card;
    AppPause pause;

    /// What the platform reported for this frame: away or back (flushing the prefs on the way
    /// out; `freeze` false keeps game time running, for tool runs), and the drawable's size.
    void arrive(GameSession& session, const RawInput& raw, int widthPx, int heightPx, bool freeze);
    /// The frame itself: the pointer to the card or to the game, `seconds` of game, then the
    /// joystick for a fed pointer, the sound and the card. `realNow` is the card's clock.
    void play(GameSession& session, const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed,
              double seconds, double realNow, AudioBridge& sound);
    /// What the presenter draws over the game this frame; `pushFailing`: the browser's own
    /// store refuses what the game wrote.
    gfx::Overlays overlays(double realNow, const GameSession& session, bool pushFailing = false);

    /// A run that cannot save says so for this long from its first frame on screen.
    static constexpr double kCannotSaveShownSeconds = 10.0;
    double firstDrawn = -1.0;
};

}  // namespace wr::app
