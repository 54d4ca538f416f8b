// A game recorded through the window's pointer router and direct feeds, played into a second
// engine: every frame samples the same input, with the same taps and durations.
#include "app/replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/input/pointer_router.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace wr::app {
namespace {

// A button in the middle of a 1280 x 720 screen (540..740 x 310..410), a second on the same
// object, and one elsewhere.
const char* const kLevel = R"({"format": 1, "objects": [
  {"name": "Canvas", "children": [
    {"name": "Two Buttons", "components": {"Button": {"anchor": "Center", "size": [200, 100, 0], "onClick": ""}}},
    {"name": "Other", "components": {"Button": {"anchor": "TopLeft", "size": [100, 100, 0], "onClick": ""}}}]}]})";

// The fields are compared exactly, with no tolerance, so a position or a duration that changes at
// all on its way through the recording file fails the test.
struct Seen {
    bool down, held, released;
    float x, y, h, v, width;
    std::size_t taps;
    double scale, time;
    bool operator==(const Seen&) const = default;
};

// The tap count is handed in because it has to be taken before the frame runs, while everything
// else here is read after it.
Seen seen(const Engine& e, std::size_t taps) {
    const InputState& in = e.input;
    return {in.pointerDown(), in.pointerHeld(), in.pointerReleased(), in.pointerPosition().x,
            in.pointerPosition().y, in.axisRaw("Horizontal"), in.axisRaw("Vertical"), in.screenWidth,
            taps, e.time.timeScale, e.time.frameTime};
}

struct ReplayTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(recorded.load(kLevel), "");
        ASSERT_EQ(replayed.load(kLevel), "");
        // The router needs to know where the buttons lie on screen. The layout is done once, for
        // the recorded world at 1280 x 720, and stays as it is when a later frame changes the
        // screen width.
        gfx::layoutWidgets(recorded.engine.scene, Mat4::identity(), 1280, 720, placed);
        // The process id in the folder name keeps test programs running side by side from writing
        // over each other's recording.
        const auto dir = std::filesystem::temp_directory_path() / ("wr-replay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "game.rec").string();
    }
    // One frame of the recorded game: what the window saw, then what a script or bot fed.
    template <class Feed>
    void play(double seconds, const RawInput& window, Feed&& feed) {
        // The order matters: whatever the window and the feed put in comes before frameStarts, so
        // it belongs to the frame about to run, and the replay loop likewise feeds before it runs
        // a frame.
        router.route(window, placed, recorded.engine.input, recorded.engine.ui);
        feed(recorded.engine);
        const std::size_t taps = recorded.engine.ui.pendingTaps();
        recorder.frameStarts(seconds);
        recorded.engine.frame(seconds);
        recorder.frameEnded();
        expected.push_back(seen(recorded.engine, taps));
    }
    void play(double seconds, const RawInput& window) { play(seconds, window, [](Engine&) {}); }

    // Both worlds load the same level. The first is driven by hand, and the second gets its input
    // from the recording, so their objects have to match for a tap to find its button.
    test::TestWorld recorded, replayed;
    std::vector<gfx::PlacedWidget> placed;
    PointerRouter router;
    ReplayRecorder recorder;
    std::string path;
    std::vector<Seen> expected;
};

RawInput pointer(bool down, bool held, bool released, float x, float y) {
    RawInput r;
    r.pointerDown = down;
    r.pointerHeld = held;
    r.pointerReleased = released;
    r.pointerX = x;
    r.pointerY = y;
    return r;
}

TEST_F(ReplayTest, TheReplayedEngineSamplesWhatTheRecordedOneDidFrameForFrame) {
    std::string error;
    RecordingHeader header;
    header.seed = 42;
    ASSERT_TRUE(recorder.open(path, header, recorded.engine, &error)) << error;
    // With a second Button on one object, the object's path alone no longer tells which button was
    // tapped. The replayed world gets the same addition, or the bot's tap below would have no
    // counterpart there.
    Button* second = &recorded.find("Canvas/Two Buttons")->addComponent<Button>("Button");
    replayed.find("Canvas/Two Buttons")->addComponent<Button>("Button");

    play(1.0 / 60.0, pointer(true, true, false, 100, 100));   // a drag on the joystick
    // The uneven durations here and below show that each frame replays with its own length rather
    // than a fixed step.
    play(0.021, pointer(false, true, false, 160, 80));
    RawInput keys = pointer(false, false, true, 160, 80);
    keys.horizontal = -1.0f;
    play(0.013, keys);
    play(1.0 / 60.0, pointer(true, true, false, 640, 360));    // a click on the middle button
    play(1.0 / 60.0, pointer(false, false, true, 640, 360));
    play(1.0 / 60.0, {}, [&](Engine& e) { e.ui.tap(*second); });  // the bot taps the second one
    // The scale is 0 for the half-second frame and 1 again after it. The replay loop never sets a
    // scale itself, so the comparison holds only if feeding the player's frames brings both
    // changes back.
    recorded.engine.setTimeScale(0.0);                          // the window lost focus
    recorder.noteSuspend();
    play(0.5, {});
    recorded.engine.setTimeScale(1.0);
    recorder.noteResume();
    // Press and release fall within a single frame, and the new width has to hold for the frames
    // after it too, since each one is compared.
    play(1.0 / 60.0, {}, [](Engine& e) {
        e.input.screenWidth = 390.0f;                           // turned upright
        e.input.pointerPress(1, 2);
        e.input.pointerRelease();
    });
    recorded.engine.services.adverts.showInterstitial();        // the game shows the advert card
    play(1.0 / 60.0, {});
    recorded.engine.services.adverts.cardVisible = false;       // and the window closes it
    play(1.0 / 60.0, {});
    // Ten frames have been played so far, so these bring the total to 110.
    for (int i = 0; i < 100; ++i) play(1.0 / 60.0, {});
    // The game feeding itself during a frame is the game's own doing, not the player's.
    recorded.engine.input.onFed(FedKind::Press, 9, 9);
    ASSERT_TRUE(recorder.finish(&error)) << error;

    ReplayPlayer player;
    ASSERT_TRUE(player.load(path, &error)) << error;
    EXPECT_EQ(player.header().seed, 42u);
    std::vector<Seen> got;
    bool suspended = false;
    while (const RecordedFrame* f = player.next()) {
        suspended = suspended || f->suspended;
        // Eight frames are done, so this is the ninth, the one the recorded game showed the card
        // before. The card is closed ahead of the tenth, where got.size() is 9, and feeding that
        // frame must take it down before the engine runs.
        if (got.size() == 8) replayed.engine.services.adverts.showInterstitial();  // as the game did
        player.feed(replayed.engine, *f);
        if (got.size() == 9) {
            EXPECT_FALSE(replayed.engine.services.adverts.cardVisible) << "closed as it was";
        }
        const std::size_t taps = replayed.engine.ui.pendingTaps();
        replayed.engine.frame(f->seconds);
        got.push_back(seen(replayed.engine, taps));
    }
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(suspended);
    // A differing count stops the test here, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "frame " << i + 1;
}

TEST_F(ReplayTest, ATapOnAButtonTheReplayDoesNotHaveIsSkipped) {
    std::string error;
    ASSERT_TRUE(recorder.open(path, {}, recorded.engine, &error)) << error;
    play(1.0 / 60.0, {}, [&](Engine& e) { e.ui.tap(*recorded.find("Canvas/Other")->getComponent<Button>()); });
    ASSERT_TRUE(recorder.finish(&error));
    // The recorded tap names an object that the replayed world no longer has. The frame run after
    // the removal also moves this engine on by one, so the recording's single frame becomes its
    // second, as the message below says.
    replayed.engine.scene.destroy(*replayed.find("Canvas/Other"));
    replayed.frames(1);
    ReplayPlayer player;
    ASSERT_TRUE(player.load(path, &error)) << error;
    const RecordedFrame* f = player.next();
    ASSERT_NE(f, nullptr);
    ::testing::internal::CaptureStderr();
    // Feeding the same frame twice meets the missing button twice, yet the captured text must hold
    // the message once.
    player.feed(replayed.engine, *f);
    player.feed(replayed.engine, *f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "wardround: replay: frame 2 taps Canvas/Other, which is not there\n") << "said once";
    EXPECT_EQ(replayed.engine.ui.pendingTaps(), 0u);
    EXPECT_EQ(player.next(), nullptr);
}

// While a recording plays, the live window must not steer the game: pointer, keys and focus
// changes are dropped, and the new size passes through.
TEST(ReplayWindow, OnlyTheWindowsSizeAndTheWishToQuitGetThrough) {
    RawInput live;
    live.pointerDown = live.pointerHeld = true;
    live.pointerX = 5;
    live.horizontal = 1;
    live.focusLost = live.enteredBackground = true;
    live.resized = true;
    live.widthPx = 390;
    live.heightPx = 844;
    RawInput r = windowEventsOnly(live);
    EXPECT_FALSE(r.pointerDown || r.pointerHeld || r.focusLost || r.enteredBackground || r.quitRequested);
    EXPECT_EQ(r.horizontal, 0.0f);
    EXPECT_EQ(r.pointerX, 0.0f);
    EXPECT_TRUE(r.resized);
    EXPECT_EQ(r.widthPx, 390);
    // Escape comes out as a wish to quit. It is cleared again before quitRequested is set, so each
    // of the two is shown to be enough alone.
    live.escapePressed = true;
    EXPECT_TRUE(windowEventsOnly(live).quitRequested);
    live.escapePressed = false;
    live.quitRequested = true;
    EXPECT_TRUE(windowEventsOnly(live).quitRequested);
}

}  // namespace
}  // namespace wr::app
