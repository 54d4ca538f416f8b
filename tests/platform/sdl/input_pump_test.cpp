/*
 * Feeds hand-built SDL events to an InputPump and checks the RawInput it fills in. Each event
 * passes through apply() with the view's sizes, which turn mouse positions and finger fractions
 * into pixels counted up from the bottom edge. The pump outlives a frame, so held keys, the held
 * pointer and the finger that owns it carry over, while beginFrame() clears flags that mark a
 * single moment. Many tests therefore play several frames and check what stays and what goes.
 */
#include "platform/sdl/input_pump.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr::sdl {
namespace {

// A 640 x 360 window drawn at twice the pixels, as on a high-DPI screen.
constexpr ViewMetrics kView{640, 360, 1280, 720};

// Positions are in window units, not pixels. The default `which` of 0 stands for a real mouse, as
// it differs from SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                      Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

class InputPumpTest : public ::testing::Test {
protected:
    // beginFrame() has to come before the events: it would otherwise wipe the flags they raise. An
    // empty list plays a frame in which nothing happens.
    void frame(std::initializer_list<SDL_Event> events) {
        pump.beginFrame(input);
        for (const SDL_Event& e : events) pump.apply(e, kView, input);
    }
    InputPump pump;
    RawInput input;
};

TEST_F(InputPumpTest, MousePressHoldReleaseInPixelsWithYUp) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)});
    EXPECT_TRUE(input.pointerDown);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_FLOAT_EQ(input.pointerX, 200.0f);
    EXPECT_FLOAT_EQ(input.pointerY, 720.0f - 120.0f);

    frame({mouseMotion(320, 180)});
    EXPECT_FALSE(input.pointerDown);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_FLOAT_EQ(input.pointerX, 640.0f);
    EXPECT_FLOAT_EQ(input.pointerY, 360.0f);

    frame({mouseButton(SDL_MOUSEBUTTONUP, 320, 180)});
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FALSE(input.pointerHeld);

    frame({});
    EXPECT_FALSE(input.pointerReleased);
}

TEST_F(InputPumpTest, TapWithinOneFrameIsDownAndReleasedButNotHeld) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_TRUE(input.pointerDown);
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FALSE(input.pointerHeld);
}

TEST_F(InputPumpTest, FirstFingerOwnsThePointerAndLaterFingersAreIgnored) {
    frame({finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)});
    EXPECT_TRUE(input.pointerDown);
    EXPECT_FLOAT_EQ(input.pointerX, 320.0f);
    EXPECT_FLOAT_EQ(input.pointerY, 360.0f);

    // Finger 8 goes down, moves and lifts while finger 7 still holds the pointer, and a mouse
    // press follows; x stays at finger 7's 320.
    frame({finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
           finger(SDL_FINGERUP, 8, 0.8f, 0.8f), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)});
    EXPECT_FALSE(input.pointerDown);
    EXPECT_FALSE(input.pointerReleased);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_FLOAT_EQ(input.pointerX, 320.0f);

    // The move counts before the lift, and y = 0 is the window's top, hence the full 720.
    frame({finger(SDL_FINGERMOTION, 7, 0.5f, 0.0f), finger(SDL_FINGERUP, 7, 0.5f, 0.0f)});
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FLOAT_EQ(input.pointerX, 640.0f);
    EXPECT_FLOAT_EQ(input.pointerY, 720.0f);
}

TEST_F(InputPumpTest, OnlyTheLeftButtonOfARealMouseCounts) {
    // SDL marks the mouse events it makes up from touches with SDL_TOUCH_MOUSEID; taking those too
    // would count one touch twice.
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
           mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(input.pointerDown);
    EXPECT_FALSE(input.pointerHeld);
}

TEST_F(InputPumpTest, ArrowsAndWasdMakeTheTwoAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel, as LEFT and D give -1 + 1 = 0. Two keys for one direction give -1, not
    // -2, and a diagonal stays (1, 1) rather than being shortened to length 1.
    const Case cases[] = {
        {{SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_UP}, 0, 1},
        {{SDL_SCANCODE_S}, 0, -1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0, 0},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, 1, 1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, -1, 0},
    };
    for (const Case& c : cases) {
        // Held keys stay with the pump, so each case needs its own.
        InputPump fresh;
        RawInput in;
        for (SDL_Scancode k : c.held) fresh.apply(key(SDL_KEYDOWN, k), kView, in);
        EXPECT_EQ(in.horizontal, c.horizontal);
        EXPECT_EQ(in.vertical, c.vertical);
    }
}

TEST_F(InputPumpTest, ReleasingOneOfTwoKeysForTheSameDirectionKeepsTheAxis) {
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), key(SDL_KEYDOWN, SDL_SCANCODE_A),
           key(SDL_KEYUP, SDL_SCANCODE_A)});
    EXPECT_EQ(input.horizontal, -1.0f);
    frame({key(SDL_KEYUP, SDL_SCANCODE_LEFT)});
    EXPECT_EQ(input.horizontal, 0.0f);
}

TEST_F(InputPumpTest, LosingFocusLetsGoOfKeysAndPointer) {
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_W), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)});
    // No key-up or button-up is sent, so the focus loss alone must let go of both.
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(input.focusLost);
    EXPECT_EQ(input.vertical, 0.0f);
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FALSE(input.pointerHeld);
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(input.focusLost);
    EXPECT_TRUE(input.focusGained);
}

TEST_F(InputPumpTest, EscapeIsSeenForTheFrameItWentDownInAndMovesNoAxis) {
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(input.escapePressed);
    EXPECT_EQ(input.horizontal, 0.0f);
    EXPECT_EQ(input.vertical, 0.0f);
    EXPECT_FALSE(input.quitRequested);  // only a replay quits on it
    frame({});
    EXPECT_FALSE(input.escapePressed);
}

TEST_F(InputPumpTest, AppAndWindowEventsRaiseTheirFlags) {
    SDL_Event background{}, foreground{}, quit{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    quit.type = SDL_QUIT;
    // The window event carries no size of its own, so 1280 x 720 can only come from kView.
    frame({background, windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)});
    EXPECT_TRUE(input.enteredBackground);
    EXPECT_TRUE(input.resized);
    EXPECT_EQ(input.widthPx, 1280);
    EXPECT_EQ(input.heightPx, 720);
    frame({foreground, quit});
    EXPECT_FALSE(input.enteredBackground);
    EXPECT_FALSE(input.resized);
    EXPECT_TRUE(input.enteredForeground);
    EXPECT_TRUE(input.quitRequested);
    // Unlike the flags cleared above, a quit request outlasts its frame.
    frame({});
    EXPECT_TRUE(input.quitRequested);
}

}  // namespace
}  // namespace wr::sdl
