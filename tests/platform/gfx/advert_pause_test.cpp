// The presenter's side of the app's life: the advert card and pausing in the background.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/gfx/advert_card.h"
#include "platform/engine/app_pause.h"

namespace wr {
namespace {

RawInput pointer(bool down, bool held, bool released, gfx::Vec2 at) {
    RawInput r;
    r.pointerDown = down;
    r.pointerHeld = held;
    r.pointerReleased = released;
    r.pointerX = at.x;
    r.pointerY = at.y;
    return r;
}

TEST(AdvertCard, ClosesAfterFiveRealSecondsOrATapOnItsButton) {
    LocalAdvertising ads;
    gfx::AdvertCard card;
    EXPECT_FALSE(card.update(ads, 100.0));
    ads.showInterstitial();
    EXPECT_TRUE(card.update(ads, 100.0));
    EXPECT_DOUBLE_EQ(ads.cardShownAt, 100.0);
    EXPECT_TRUE(card.update(ads, 104.9));
    EXPECT_FALSE(card.update(ads, 105.0));

    ads.showInterstitial();
    card.update(ads, 200.0);
    const gfx::Vec2 close = gfx::AdvertCard::closeButton(1280, 720).centre();
    // A tap elsewhere is swallowed: the card stays and the game never sees it.
    EXPECT_TRUE(card.handlePointer(ads, pointer(true, false, true, {300, 300}), 1280, 720));
    EXPECT_TRUE(ads.cardVisible);
    // Pressing elsewhere and sliding onto the button does not close it either.
    card.handlePointer(ads, pointer(true, true, false, {300, 300}), 1280, 720);
    card.handlePointer(ads, pointer(false, false, true, close), 1280, 720);
    EXPECT_TRUE(ads.cardVisible);
    card.handlePointer(ads, pointer(true, true, false, close), 1280, 720);
    card.handlePointer(ads, pointer(false, false, true, close), 1280, 720);
    EXPECT_FALSE(ads.cardVisible);
    EXPECT_FALSE(card.handlePointer(ads, pointer(true, true, false, close), 1280, 720))
        << "a closed card takes nothing";
}

TEST(AppPause, BackgroundPausesAndReturnRestoresThePreviousTimeScale) {
    Engine engine;
    AppPause pause;
    engine.setTimeScale(0.5);
    RawInput away;
    away.focusLost = true;
    RawInput back;
    back.focusGained = true;
    RawInput quiet;
    EXPECT_EQ(pause.apply(away, engine), AppPause::Change::Paused);
    EXPECT_DOUBLE_EQ(engine.time.timeScale, 0.0);
    RawInput background;
    background.enteredBackground = true;
    EXPECT_EQ(pause.apply(background, engine), AppPause::Change::None) << "already paused";
    EXPECT_EQ(pause.apply(quiet, engine), AppPause::Change::None);
    EXPECT_EQ(pause.apply(back, engine), AppPause::Change::Resumed);
    EXPECT_DOUBLE_EQ(engine.time.timeScale, 0.5);
    // Tool runs flush but keep time running.
    EXPECT_EQ(pause.apply(away, engine, false), AppPause::Change::Paused);
    EXPECT_DOUBLE_EQ(engine.time.timeScale, 0.5);
    EXPECT_EQ(pause.apply(back, engine, false), AppPause::Change::Resumed);
}

}  // namespace
}  // namespace wr
