/*
 * Checks components that turn an object: the flat direction arrow, signs that face the main
 * camera, and decorations that spin. The arrow and sign tests build a bare Engine by hand and run
 * a single frame. The spinner tests go through spunRotation, which loads a one-object scene from
 * JSON and returns the rotation after a number of frames. Each case gets a new engine or world, so
 * no rotation carries over.
 */
#include <gtest/gtest.h>

#include "game/presentation/LookAtTarget.h"
#include "game/presentation/LookAtTarget_PlayerInfo.h"
#include "game/presentation/Rotate_OBJ.h"
#include "game/presentation/presentation_types.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

float wrapped(float degrees) { return wrapDegrees360(degrees); }

// The arrow swivels toward its marker wherever the marker is, and never tips up or down.
TEST(DirectionArrow, LiesFlatAndOnlyTurnsItsHeading) {
    struct Case { Vec3 marker; float heading; };
    // Headings are in degrees from +z toward +x, and the marker's height plays no part: {4, -6, 4}
    // has equal x and z and gives 45, while {-3, 10, 0} lies straight along -x and gives 270.
    for (const Case c : {Case{{0, 8, 5}, 0}, Case{{4, -6, 4}, 45}, Case{{-3, 10, 0}, 270}, Case{{0, 2, -7}, 180}}) {
        SCOPED_TRACE(c.heading);
        Engine engine;
        GameObject& marker = engine.scene.createObject("Marker");
        marker.setPosition(c.marker);
        GameObject& arrow = engine.scene.createObject("Arrow");
        arrow.setPosition({0, 0.05f, 0});
        auto& pointer = arrow.addComponent<LookAtTarget_PlayerInfo>("LookAtTarget_PlayerInfo");
        engine.scene.place(marker);
        engine.scene.place(arrow);
        EXPECT_EQ(LookAtTarget_PlayerInfo::instance, &pointer);
        pointer._target = &marker;
        engine.frame(1.0 / 60.0);
        const Vec3 e = arrow.eulerAngles();
        // The shift before wrapping keeps tiny negative errors from reading as nearly 360. An
        // angle of 359.9999 becomes 0.0099 and passes, where unshifted it would fail. The heading
        // check below does the same with 0.5.
        EXPECT_NEAR(wrapped(e.x + 0.01f), 0.01f, 1e-3f) << "no pitch";
        EXPECT_NEAR(wrapped(e.z + 0.01f), 0.01f, 1e-3f) << "no roll";
        EXPECT_NEAR(wrapped(e.y - c.heading + 0.5f), 0.5f, 1e-2f);
    }
}

// Signs face the camera: wholly, or only by their heading when Only_Y is set.
TEST(FacingSigns, TurnTowardTheMainCamera) {
    for (const bool onlyY : {false, true}) {
        SCOPED_TRACE(onlyY);
        Engine engine;
        GameObject& cam = engine.scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 15, -15});
        GameObject& other = engine.scene.createObject("Elsewhere");
        other.setPosition({30, 0, 30});
        GameObject& sign = engine.scene.createObject("Sign");
        auto& look = sign.addComponent<LookAtTarget>("LookAtTarget");
        look._target = &other;  // replaced by the camera at the first frame
        look.Only_Y = onlyY;
        engine.scene.place(cam);
        engine.scene.place(other);
        engine.scene.place(sign);
        engine.frame(1.0 / 60.0);
        EXPECT_EQ(look._target.get(), &cam);
        const Vec3 f = sign.forward();
        if (onlyY) {
            EXPECT_NEAR(f.x, 0.0f, 1e-4f);
            EXPECT_NEAR(f.y, 0.0f, 1e-4f);
            EXPECT_NEAR(f.z, -1.0f, 1e-4f);
        } else {
            // The camera is 15 up and 15 back from the sign, so the full direction rises at 45
            // degrees, with 0.7071 on each of the two axes. With Only_Y the height is dropped and
            // plain -z remains.
            EXPECT_NEAR(f.y, 0.7071f, 1e-3f);
            EXPECT_NEAR(f.z, -0.7071f, 1e-3f);
        }
    }
}

struct Spinner {
    const char* type;
    int axis;  // 0 x, 1 y, 2 z
    // Degrees turned in one frame at full speed. The tests use it to work out the expected
    // rotation; spunRotation reads only the type.
    float step;
};

/// Runs `frames` frames (each one a step, the first included) of a decoration of `spinner.type`
/// with the given flags, starting level; returns its rotation.
Quat spunRotation(const Spinner& spinner, const char* flags, int frames, double timeScale) {
    test::TestWorld w;
    registerPresentationTypes(w.registry, w.engine.ui);
    const std::string json = std::string(R"({ "objects": [ { "name": "Deco", "euler": [0, 0, 0], "components": { ")") +
                             spinner.type + R"(": { )" + flags + R"( } } } ] })";
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(w.load(json), "");
    // Set before the first frame, since that frame already counts as a step.
    w.engine.setTimeScale(timeScale);
    w.frames(frames);
    return w.find("Deco")->localRotation();
}

TEST(SpinningDecorations, TurnTheirOwnAxisByTheirStepPerFrameOnlyAtFullSpeed) {
    const Spinner spinners[] = {{"Rotate_OBJ_X", 0, 5}, {"Rotate_OBJ_Y", 1, 5}, {"Rotate_OBJ_Z", 2, 4}};
    struct Flags { const char* json; float sign; };
    // No flags turns the positive way. Left wins when both are set, right alone reverses the turn,
    // and with neither the decoration stands still.
    const Flags flagCases[] = {{"", 1}, {R"("Left": false, "right": true)", -1}, {R"("Left": true, "right": true)", 1},
                               {R"("Left": false, "right": false)", 0}};
    for (const Spinner& s : spinners) {
        for (const Flags& f : flagCases) {
            SCOPED_TRACE(std::string(s.type) + " " + f.json);
            const Vec3 axis = s.axis == 0 ? Vec3::right() : s.axis == 1 ? Vec3::up() : Vec3::forward();
            // Seven frames at 5 degrees make 35, or -35 when reversed; the z spinner at 4 makes
            // 28.
            const Quat expected = angleAxis(f.sign * s.step * 7, axis);
            EXPECT_LT(angleBetween(spunRotation(s, f.json, 7, 1.0), expected), 0.05f);
            // Half speed stops the spin just as a full pause does; it does not slow it down.
            for (const double scale : {0.0, 0.5}) {
                EXPECT_LT(angleBetween(spunRotation(s, f.json, 7, scale), Quat{}), 1e-3f) << "time scale " << scale;
            }
        }
    }
}

TEST(SpinningDecorations, TheZSpinnerTakesItsStepFromTheScene) {
    const Spinner z{"Rotate_OBJ_Z", 2, 2};
    // 11 frames at the scene's 2 degrees make 22; the spinner's usual 4 would give 44.
    EXPECT_LT(angleBetween(spunRotation(z, R"("Value": 2)", 11, 1.0), angleAxis(22, Vec3::forward())), 0.05f);
}

}  // namespace
}  // namespace wr::game
