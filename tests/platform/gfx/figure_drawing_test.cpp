// People's faces and moods, the swinging door, the swaying carried column, and labels that
// keep their smallest capitals on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/gfx/appear_pop.h"
#include "platform/gfx/figure_drawing.h"
#include "platform/gfx/font_atlas.h"
#include "platform/gfx/prop_drawing.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/text_fit.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/gfx/ui_layout.h"
#include "platform/ui/label.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

// The centre is half the height up, so the body stands on y = 0 and its top is at 0.85 + 0.85 =
// 1.7.
constexpr Vec3 kBody{0.7f, 1.7f, 0.7f};
constexpr Vec3 kCentre{0, 0.85f, 0};

DrawList3D figureIn(Mood mood, float time = 0.4f, bool lying = false) {
    FigureLook look;
    look.clothes = {0.3f, 0.6f, 0.9f, 1};
    look.mood = mood;
    look.time = time;
    look.lying = lying;
    DrawList3D list;
    addFigure(Mat4::identity(), kBody, kCentre, look, list);
    return list;
}

Vec3 centreOf(const Instance3D& i) { return transformPoint(i.model, {0, 0, 0}); }

// Instances drawn wholly above the top of the body: the mood's mark over the head.
int marksAbove(const DrawList3D& list) {
    // The limit is 0.85 + 0.85 + 0.1 = 1.8. It is tested against a part's centre, so a part
    // centred at the very top of the head, 1.7, does not count as a mark.
    return static_cast<int>(std::count_if(list.instances.begin(), list.instances.end(), [](const Instance3D& i) {
        return centreOf(i).y > kCentre.y + kBody.y * 0.5f + 0.1f;
    }));
}

TEST(FigureDrawing, EachMoodShowsOnTheFaceAndTheHappyOnesFloatAMark) {
    struct Case {
        Mood mood;
        bool mark;
    };
    const Case cases[] = {{Mood::Calm, false},    {Mood::Sick, false},  {Mood::Impatient, false},
                          {Mood::Treated, true},  {Mood::Paying, true}, {Mood::Happy, true}};
    // The reference every other mood is held against, drawn at the same default time.
    const DrawList3D calm = figureIn(Mood::Calm);
    for (const Case& c : cases) {
        const DrawList3D list = figureIn(c.mood);
        EXPECT_EQ(marksAbove(list) > 0, c.mark) << static_cast<int>(c.mood);
        // Calm is in the table for its missing mark alone; compared with itself it could not
        // differ and would fail below.
        if (c.mood == Mood::Calm) continue;
        // The face differs from a calm one: some part is placed, sized or coloured otherwise.
        bool differs = list.instances.size() != calm.instances.size();
        // The loop runs only when both lists are equally long, since unequal sizes have already
        // set differs; that keeps the index into calm within range. It stops at the first
        // difference.
        for (std::size_t i = 0; !differs && i < list.instances.size(); ++i) {
            const Instance3D &a = list.instances[i], &b = calm.instances[i];
            for (int k = 0; k < 16 && !differs; ++k) differs = std::fabs(a.model.m[k] - b.model.m[k]) > 1e-4f;
            // Of the colour, red alone is compared, so a mood told by nothing but a colour change
            // has to change red to count here.
            differs = differs || std::fabs(a.color.r - b.color.r) > 1e-4f;
        }
        EXPECT_TRUE(differs) << "mood " << static_cast<int>(c.mood) << " looks calm";
    }
}

TEST(FigureDrawing, AStandingFigureBreathesWithItsChestNotItsHead) {
    const DrawList3D a = figureIn(Mood::Calm, 0.0f), b = figureIn(Mood::Calm, 0.7f);
    // Shapes are of unit size about their own origin, so {0, 0.5, 0} is the top of the part. This
    // reads the last instance and so depends on the head being added last; its top should be at
    // 1.7.
    const Vec3 top = transformPoint(a.instances.back().model, {0, 0.5f, 0});
    EXPECT_NEAR(top.y, kCentre.y + kBody.y * 0.5f, 1e-4f) << "the head comes last, its top at the capsule's";
    EXPECT_NEAR(transformPoint(b.instances.back().model, {0, 0.5f, 0}).y, top.y, 1e-4f);
    // m[0] is the x part of the instance's x axis, which for an unturned part is its width. One
    // part changing between 0.0 and 0.7 seconds is enough. Both lists are walked by one index, so
    // the figure must have the same parts at both times.
    bool chestMoved = false;
    for (std::size_t i = 0; i < a.instances.size(); ++i)
        chestMoved = chestMoved || std::fabs(a.instances[i].model.m[0] - b.instances[i].model.m[0]) > 1e-4f;
    EXPECT_TRUE(chestMoved);
}

TEST(FigureDrawing, MoodComesFromTheAnimatorsBooleans) {
    struct Case {
        const char* set;
        bool standing;
        Mood mood;
    };
    // IsSick is the one boolean listed both ways: it reads as Sick when not standing and as
    // Impatient when standing. The null entry sets nothing and must give Calm.
    const Case cases[] = {{nullptr, false, Mood::Calm},         {"IsSick", false, Mood::Sick},
                          {"IsSick", true, Mood::Impatient},    {"IsTreated", false, Mood::Treated},
                          {"IsPaying", true, Mood::Paying},     {"IsLeaving", false, Mood::Happy}};
    for (const Case& c : cases) {
        Animator a;
        if (c.set) a.SetBool(c.set, true);
        EXPECT_EQ(moodOf(a, c.standing), c.mood) << (c.set ? c.set : "none");
    }
}

// The box is 2.6 high with its centre at 1.3, so the door stands on the ground, and it is centred
// on z = 0, so a shut leaf has its middle near zero depth.
const char* const kDoor = R"({"format": 1, "objects": [
  {"name": "Door", "position": [0, 0, 0], "components": {"ClipPlayer": {},
     "MeshRenderer": {"shape": "Box", "size": [2.4, 2.6, 0.3], "center": [0, 1.3, 0]}}}]})";

// How far in (+z) the leaves reach, at most, over every drawn part.
float deepest(const DrawList3D& list) {
    // Depth is taken at each part's middle, not its far edge, so a leaf swung fully in counts for
    // about half its width.
    float z = -1e9f;
    for (const Instance3D& i : list.instances) z = std::max(z, centreOf(i).z);
    return z;
}

TEST(PropDrawing, TheDoorSwingsOpenOnItsOpenClipAndShutOnItsCloseClip) {
    test::TestWorld world;
    ASSERT_EQ(world.load(kDoor), "");
    auto& clips = *world.find("Door")->getComponent<ClipPlayer>();
    DrawList3D list;
    // The same list serves each frame of this test. Every drawScene call has to start it afresh,
    // or the last check would still find the open leaves from the earlier frames.
    drawScene(world.engine.scene, 1.0, list);
    const float shut = deepest(list);
    EXPECT_LT(shut, 0.2f) << "never played: shut";
    // The clip's record is written by hand instead of playing a clip. The swing then follows from
    // the time given to drawScene less lastPlayedAt: with the start at 2.0, drawing at 2.0 plus
    // half of kDoorSwingSeconds catches the leaves midway, and a second past the end finds them at
    // rest.
    clips.lastClip = "Main_door_open_anim";
    clips.playCount = 1;
    clips.lastPlayedAt = 2.0;
    drawScene(world.engine.scene, 2.0 + kDoorSwingSeconds * 0.5, list);
    const float half = deepest(list);
    drawScene(world.engine.scene, 2.0 + kDoorSwingSeconds + 1.0, list);
    const float open = deepest(list);
    EXPECT_GT(half, shut + 0.1f);
    EXPECT_GT(open, half);
    EXPECT_GT(open, 0.45f) << "each leaf, over half a metre wide, turned most of the way in";
    clips.lastClip = "Main_door_close_anim";
    clips.playCount = 2;
    clips.lastPlayedAt = 5.0;
    // Drawn exactly when the swing ends, with no time to spare: the leaves must already be back
    // where the unplayed door had them.
    drawScene(world.engine.scene, 5.0 + kDoorSwingSeconds, list);
    EXPECT_NEAR(deepest(list), shut, 1e-4f);
}

// Both items hang from CarryPoint, at heights 1.06 + 0.45 - 0.8 = 0.71 and 1.06 + 0.45 + 0.1 =
// 1.61. The carrier is running as well as carrying, and Item2 is the top of the column.
const char* const kCarrier = R"({"format": 1, "objects": [
  {"name": "Carrier", "position": [0, 1.06, 0], "components": {
     "Animator": {"bools": {"IsRunning": true, "IsCarrying": true}},
     "MeshRenderer": {"shape": "Capsule", "size": [0.8, 2.1, 0.8], "castShadow": true}},
   "children": [{"name": "CarryPoint", "position": [0, 0.45, 0.75], "children": [
     {"name": "Item", "position": [0, -0.8, 0], "components": {"MeshRenderer": {"shape": "Box", "size": [0.3, 0.3, 0.3]}}},
     {"name": "Item2", "position": [0, 0.1, 0], "components": {"MeshRenderer": {"shape": "Box", "size": [0.3, 0.3, 0.3]}}}]}]}]})";

TEST(PropDrawing, ACarriedColumnSwaysInTheDrawingOnly) {
    test::TestWorld world;
    ASSERT_EQ(world.load(kCarrier), "");
    GameObject* top = world.find("Carrier/CarryPoint/Item2");
    ASSERT_NE(top, nullptr);
    // Kept from before the first draw, to show afterwards that the sway was never written back to
    // the object.
    const Vec3 local = top->localPosition();
    DrawList3D list;
    float lowest = 1e9f, highest = -1e9f;
    // About twenty samples over one second. Taking the spread between the two extremes makes the
    // result independent of where in its sway the column starts.
    for (double t = 0.0; t < 1.0; t += 0.05) {
        drawScene(world.engine.scene, t, list);
        const float x = centreOf(list.instances.back()).x;  // the column's top item is drawn last
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_GT(highest - lowest, 0.03f) << "the top of the column leans from side to side";
    EXPECT_LT(highest - lowest, 0.3f) << "a little";
    // Compared exactly, not nearly: drawing must leave the position untouched, so there is no
    // rounding to allow for.
    EXPECT_EQ(top->localPosition().x, local.x);
    EXPECT_EQ(top->localPosition().y, local.y);
}

TEST(PropDrawing, AMarkedPadlockPopsAwayWhenHiddenAndAnUnmarkedBoxJustGoes) {
    test::TestWorld world;
    // The lock is at x = 2 and the crate at x = -2, so the sign of x tells them apart in the draw
    // list. Only the lock carries PopAway.
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [{"name": "Room", "children": [
        {"name": "Lock", "position": [2, 0, 0], "components": {"PopAway": {},
           "MeshRenderer": {"shape": "Box", "size": [1, 1, 1], "center": [0, 0.5, 0]}}},
        {"name": "Crate", "position": [-2, 0, 0], "components": {
           "MeshRenderer": {"shape": "Box", "size": [1, 1, 1], "center": [0, 0.5, 0]}}}]}]})"), "");
    AppearPops pops;
    DrawList3D list;
    // The pops are told the time before the scene is drawn with the same time. They remember
    // earlier frames, so one AppearPops has to be kept through the whole sequence and the times
    // must go forward.
    const auto frameAt = [&](double t) {
        pops.beginFrame(t);
        drawScene(world.engine.scene, t, list, {}, nullptr, 0.0f, &pops);
    };
    // The lock's drawn width, or 0 when it is not drawn.
    const auto lockWidth = [&] {
        // The length of the transformed x axis is the drawn width however the box is turned. The
        // crate, on the negative side, never matches.
        for (const Instance3D& i : list.instances)
            if (centreOf(i).x > 1.0f) return length(transformDirection(i.model, {1, 0, 0}));
        return 0.0f;
    };
    // The lock has to be seen shown before hiding it can start a pop. The second frame, a second
    // later, also confirms that it is drawn at its full width of 1.
    frameAt(0.0);
    frameAt(1.0);
    ASSERT_NEAR(lockWidth(), 1.0f, 1e-4f);
    world.find("Room/Lock")->setActive(false);
    world.find("Room/Crate")->setActive(false);
    const double hidden = 1.02;  // the first frame that finds it hidden starts its pop
    frameAt(hidden);
    EXPECT_NEAR(lockWidth(), 1.0f, 1e-4f);
    EXPECT_EQ(list.instances.size(), 1u) << "the crate is simply gone";
    // Times are fractions of kSeconds, so the checks hold if the length of the pop is changed: at
    // 0.2 it is wider than 1.05, at 0.8 narrower than 0.6, and at 1.2 it is no longer drawn.
    frameAt(hidden + AppearPops::kSeconds * 0.2);
    EXPECT_GT(lockWidth(), 1.05f) << "swells first";
    frameAt(hidden + AppearPops::kSeconds * 0.8);
    EXPECT_GT(lockWidth(), 0.0f);
    EXPECT_LT(lockWidth(), 0.6f) << "then shrinks to nothing";
    frameAt(hidden + AppearPops::kSeconds * 1.2);
    EXPECT_EQ(lockWidth(), 0.0f);
    // Hidden from the start, it never pops.
    test::TestWorld again;
    // A new world and a new AppearPops, which has no earlier frame in which the lock was shown.
    // The list is the one used above and must come out empty.
    ASSERT_EQ(again.load(R"({"format": 1, "objects": [{"name": "Lock", "active": false, "components": {"PopAway": {},
        "MeshRenderer": {"shape": "Box", "size": [1, 1, 1]}}}]})"), "");
    AppearPops fresh;
    fresh.beginFrame(0.0);
    drawScene(again.engine.scene, 0.0, list, {}, nullptr, 0.0f, &fresh);
    EXPECT_TRUE(list.instances.empty());
}

TEST(LabelType, APhoneKeepsEachLabelsSmallestCapitals) {
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [{"name": "Price", "components": {
                               "Label": {"text": "HIRE", "fontSize": 24, "size": [100, 30, 0]}}}]})"), "");
    Label& label = *world.find("Price")->getComponent<Label>();
    // The tallest glyph quad of a label of capitals, drawn at a phone's scale (390 px wide).
    const auto capitals = [&](float minCap, float pointPx) {
        // The label belongs to the world and is laid out again on each call, so the new minimum
        // takes effect from here on.
        label.minCap = minCap;
        std::vector<PlacedWidget> placed;
        layoutWidgets(world.engine.scene, Mat4::identity(), 390, 844, placed);
        UiBatch batch(&atlas);
        drawWidgets(placed, uiScale(390, 844), batch, pointPx, 390);
        // Glyph quads carry the outline's room: take the ink as the field's inner part.
        float tallest = 0.0f;
        // Each glyph is four vertices, with 0 and 2 at opposite corners, so their y difference is
        // the quad's height. HIRE is all capitals, so the tallest quad is a capital's.
        for (std::size_t q = 0; q < batch.quadCount(); ++q) {
            const UiVertex* v = &batch.vertices()[q * 4];
            tallest = std::max(tallest, v[2].y - v[0].y);
        }
        return tallest;
    };
    // The cap height at size 1 is the capital's share of the font size, so this is how many pixels
    // high the layout alone would draw it. It must be under 12, or the cases below could pass
    // without minCap doing anything.
    const float unscaled = 24 * uiScale(390, 844) * atlas.capHeight(1, FontStyle::Bold);
    ASSERT_LT(unscaled, 12.0f) << "the layout alone would draw it small";
    struct Case {
        float minCap, pointPx;
    };
    // The expected capitals are 12, 16 and 12 * 3 = 36 pixels: the minimum is in points and grows
    // with the pixels in a point.
    for (const Case c : {Case{12, 1}, Case{16, 1}, Case{12, 3}}) {
        // The outline's room is measured at the bake size. Dividing the wanted capital by the
        // baked one gives the scale from the atlas to the screen, and the 2 takes in both the top
        // and the bottom.
        const float capPx = c.minCap * c.pointPx;
        // A quad is the capital plus the outline's room above and below.
        const float room = 2.0f * FontAtlas::kSdfOutlineRoom * capPx / atlas.capHeight(FontAtlas::kBakePx, FontStyle::Bold);
        EXPECT_NEAR(capitals(c.minCap, c.pointPx) - room, capPx, capPx * 0.08f) << c.minCap << " pt at " << c.pointPx;
    }
}

// A sign in the world drawn larger than its box (its smallest capitals, far off) is spaced by
// the text itself: its box becomes the text's, about its middle; one reaching past the screen's
// side is kept (the sign spacer moves it in), and a screen label keeps to the safe area.
TEST(LabelType, ASignInTheWorldIsSpacedByTheTextItDraws) {
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [
        {"name": "Sells", "components": {"Label": {"text": "NEW BED", "fontSize": 20, "worldSpace": true, "size": [60, 20, 0]}}},
        {"name": "Edge", "components": {"Label": {"text": "EAST WING", "fontSize": 20, "worldSpace": true, "size": [60, 20, 0]}}},
        {"name": "Hint", "components": {"Label": {"text": "A LONG LINE OF HINT", "size": [60, 20, 0]}}}]})"), "");
    const auto widget = [&](const char* path) { return Ref<Widget>(world.find(path)->getComponent<Label>()); };
    // Placed by hand, without layoutWidgets. The last pair of each sign is the middle of its box,
    // such as 170 + 30 = 200 and 400 + 10 = 410, and that is the point it must grow about. The
    // screen label has a negative value where the signs have 0.5, and no such point.
    std::vector<PlacedWidget> placed = {
        {widget("Sells"), WidgetKind::Label, {170, 400, 60, 20}, 0.5f, 0.3f, {}, {200, 410}},
        {widget("Edge"), WidgetKind::Label, {2, 300, 60, 20}, 0.5f, 0.3f, {}, {32, 310}},
        {widget("Hint"), WidgetKind::Label, {2, 40, 60, 20}, -1.0f, 0.3f, {}, {}},
    };
    fitTexts(placed, {0, 0, 390, 844}, atlas, {});
    ASSERT_EQ(placed.size(), 3u);
    const Rect r = placed[0].rect;
    // The font size whose capitals are 12 pixels high: 12 divided by the capital's share of the
    // size. The sign's text must be raised to it, and the box is then measured at that size.
    const float floorPx = 12.0f / atlas.capHeight(1.0f, FontStyle::Bold);
    EXPECT_NEAR(placed[0].textPx, floorPx, 0.01f);
    EXPECT_NEAR(r.w, atlas.measure("NEW BED", floorPx, FontStyle::Bold), 0.5f);
    EXPECT_GT(r.w, 60.0f);
    EXPECT_NEAR(r.x + r.w * 0.5f, 200.0f, 0.01f) << "grown about its middle";
    // Its middle is at x = 32, so once the text is wider than 64 the left side passes the screen's
    // edge. The hint also starts at x = 2, but it is moved in to at least 8.
    EXPECT_LT(placed[1].rect.x, 0.0f) << "a sign in the world is left where it is for the spacer";
    EXPECT_GE(placed[2].rect.x, 8.0f) << "a label on the screen keeps inside the safe area";
}

}  // namespace
}  // namespace wr::gfx
