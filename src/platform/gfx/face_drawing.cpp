/*
 * Builds a figure's face, role dress and floating mood mark by appending coloured primitives to a
 * DrawList3D. Nothing is kept between calls; movement comes purely from look.time and look.seed.
 * addFigure works out the frames and sizes, then calls addRoleGear and addFace, and addMoodMark
 * for three of the moods. Face and headgear hang from the head frame, so they nod and turn with
 * it, while chest pieces hang from the body frame and ignore the head's turn. Offsets and sizes
 * are fractions of the head size or body width, so the drawing scales with the figure.
 */
#include "platform/gfx/face_drawing.h"

#include <cmath>

namespace wr::gfx {

namespace {

constexpr Color kEyeWhite{0.98f, 0.98f, 0.96f, 1.0f};
constexpr Color kBlush{0.95f, 0.45f, 0.45f, 1.0f};
constexpr Color kFever{0.92f, 0.22f, 0.18f, 1.0f};
constexpr Color kPaleGreen{0.72f, 0.86f, 0.62f, 1.0f};
constexpr Color kHeart{0.93f, 0.2f, 0.32f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.18f, 1.0f};
constexpr Color kSparkle{1.0f, 0.95f, 0.55f, 1.0f};
constexpr Color kHair{0.32f, 0.2f, 0.12f, 1.0f};
constexpr Color kWhite{0.96f, 0.96f, 0.98f, 1.0f};
constexpr Color kRed{0.85f, 0.15f, 0.15f, 1.0f};
constexpr float kMarkTiltDegrees = 45.0f;

// The pattern is left out of the initialiser, so the piece takes Instance3D's default of None. An
// alpha below 1 in c would make it draw blended.
void put(DrawList3D& list, Shape s, const Mat4& m, Color c) { list.instances.push_back({s, m, c}); }

// Scales first, then rolls about the piece's own z axis, then moves to p. A Cylinder is 2 high at
// unit size, so its y size gives half the height.
Mat4 at(const Mat4& base, Vec3 p, Vec3 size, float rollDegrees = 0.0f) {
    return base * trs(p, angleAxis(rollDegrees, Vec3::forward()), size);
}

// A mouth of three strokes: `curve` > 0 smiles, < 0 frowns, 0 is a straight line.
void addMouth(const Mat4& head, float s, float width, float curve, DrawList3D& list) {
    // width already includes the head size, while curve is a plain factor. The middle stroke
    // reaches 0.25 of width to each side and the outer ones begin at 0.42 - 0.21 = 0.21, so they
    // overlap.
    const float y = -0.2f * s, z = 0.46f * s, stroke = 0.06f * s;
    put(list, Shape::Box, at(head, {0, y, z}, {width * 0.5f, stroke, stroke}), kInk);
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * width * 0.42f;
        put(list, Shape::Box, at(head, {x, y + curve * 0.05f * s, z - 0.02f * s}, {width * 0.42f, stroke, stroke},
                                 side * curve * 32.0f),
            kInk);
    }
}

}  // namespace

// Alpha is kept and nothing is clamped, so a k above 1 can push a channel past 1.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves from a at t = 0 to b at t = 1, but the alpha stays a's throughout.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

void addFace(const Mat4& head, float s, const FigureLook& look, DrawList3D& list) {
    const Mood mood = look.mood;
    // Where the eyes look: an impatient patient glances aside now and then.
    float glance = 0.0f;
    // addFigure turns the head by the sign of this same sine, so eyes and head switch sides
    // together, about every 1.85 seconds (pi / 1.7).
    if (mood == Mood::Impatient) glance = std::sin(look.time * 1.7f + look.seed) > 0.0f ? 0.07f : -0.07f;
    const bool closedSmile = mood == Mood::Treated;
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * 0.19f * s, y = 0.05f * s;
        if (closedSmile) {
            // Eyes shut in a smile: two strokes meeting in a peak.
            for (int half = -1; half <= 1; half += 2)
                put(list, Shape::Box, at(head, {x + half * 0.05f * s, y + 0.01f * s, 0.45f * s},
                                         {0.12f * s, 0.05f * s, 0.05f * s}, -half * 35.0f),
                    kInk);
        } else {
            put(list, Shape::Sphere, at(head, {x, y, 0.4f * s}, {0.27f * s, 0.31f * s, 0.14f * s}), kEyeWhite);
            const float droop = mood == Mood::Sick ? -0.04f * s : 0.0f;
            // The pupil's front lies at 0.46 + 0.035 = 0.495 s, ahead of the white's 0.47 s, so it
            // is not buried.
            put(list, Shape::Sphere, at(head, {x + glance * s, y - 0.02f * s + droop, 0.46f * s},
                                        {0.16f * s, 0.19f * s, 0.07f * s}),
                kInk);
            if (mood == Mood::Sick) {  // heavy lids over the top half
                // The lid's lower edge is at y + 0.035 s, just where the drooped pupil's top lands
                // (-0.06 s + 0.095 s). Moving one without the other opens a gap or cuts into the
                // pupil.
                put(list, Shape::Box, at(head, {x, y + 0.1f * s, 0.45f * s}, {0.3f * s, 0.13f * s, 0.08f * s}),
                    shade(look.skin, 0.92f));
            }
        }
        // Brows: worried when sick (inner ends up), cross when impatient, raised when glad.
        float roll = 0.0f, lift = 0.0f;
        // lift is a fraction of the head size, multiplied by s below. Calm and Paying take the
        // default and keep level brows.
        switch (mood) {
            case Mood::Sick: roll = side * 20.0f; break;
            case Mood::Impatient: roll = -side * 18.0f; lift = -0.02f; break;
            case Mood::Treated:
            case Mood::Happy: lift = 0.04f; break;
            default: break;
        }
        put(list, Shape::Box, at(head, {x, (0.25f + lift) * s, 0.43f * s}, {0.22f * s, 0.055f * s, 0.06f * s}, roll),
            kInk);
    }
    switch (mood) {
        case Mood::Calm: addMouth(head, s, 0.22f * s, 0.5f, list); break;
        case Mood::Sick: addMouth(head, s, 0.2f * s, -1.0f, list); break;
        case Mood::Impatient: addMouth(head, s, 0.18f * s, 0.0f, list); break;
        case Mood::Treated:
        case Mood::Happy: addMouth(head, s, 0.3f * s, 1.2f, list); break;
        case Mood::Paying:
            put(list, Shape::Sphere, at(head, {0, -0.2f * s, 0.43f * s}, {0.15f * s, 0.12f * s, 0.08f * s}), kInk);
            break;
    }
    // Cheeks: a fever's flush or glad pink.
    if (mood == Mood::Sick || mood == Mood::Impatient || mood == Mood::Treated || mood == Mood::Happy) {
        const bool sick = mood == Mood::Sick || mood == Mood::Impatient;
        const Color cheek = sick ? (look.pale ? shade(kPaleGreen, 0.85f) : kFever) : kBlush;
        // At this offset the head's surface is at about 0.39 s and the ball reaches 0.43 s, so
        // only a shallow cap shows.
        for (int side = -1; side <= 1; side += 2)
            put(list, Shape::Sphere, at(head, {side * 0.3f * s, -0.09f * s, 0.38f * s}, {0.18f * s, 0.12f * s, 0.1f * s}),
                cheek);
    }
}

void addMoodMark(const Mat4& frame, Vec3 p, Vec3 up, float s, const FigureLook& look, DrawList3D& list) {
    const float bob = std::sin(look.time * 3.0f + look.seed) * 0.06f * s;
    // p and up are in the figure's frame. Only this point goes through frame below, so the frame's
    // turn and scale do not reach the mark's own pieces.
    const Vec3 c = p + up * (bob);
    // Marks face the camera, however the figure is turned: upright in the world, leaning back
    // towards the game's camera, which looks down on the floor from the -z side.
    const Mat4 base = translation(transformPoint(frame, c)) * rotation(angleAxis(kMarkTiltDegrees, Vec3::right()));
    switch (look.mood) {
        case Mood::Treated: {
            // The max flattens the lower half of the sine: the heart swells by up to 12 percent
            // for half of each cycle and rests at its plain size for the other half.
            const float beat = 1.0f + 0.12f * std::max(0.0f, std::sin(look.time * 7.0f));
            const float k = s * beat;
            for (int side = -1; side <= 1; side += 2)
                put(list, Shape::Sphere, at(base, {side * 0.17f * k, 0.08f * k, 0}, {0.42f * k, 0.42f * k, 0.2f * k}), kHeart);
            // A square on its corner makes the point: its half diagonal is about 0.3 k, so the tip
            // lands near y = -0.39 k, below the two lobes.
            put(list, Shape::Box, at(base, {0, -0.09f * k, 0}, {0.42f * k, 0.42f * k, 0.2f * k}, 45.0f), kHeart);
            break;
        }
        case Mood::Paying: {
            // A big coin held up to the camera, rocking a little.
            const float rock = std::sin(look.time * 3.0f + look.seed) * 30.0f;
            // The turn about x brings the cylinder's axis onto z, with its local -y side towards
            // the camera. It applies before the rocking; the other way round, the coin would spin
            // in its own plane.
            const Mat4 coin = base * trs({}, angleAxis(rock, Vec3::up()) * angleAxis(90.0f, Vec3::right()), {1, 1, 1});
            put(list, Shape::Cylinder, coin * scaling({0.85f * s, 0.06f * s, 0.85f * s}), shade(kGold, 0.75f));
            // Negative y offsets bring each layer nearer the viewer: the rim's front is at 0.06 s,
            // this face's at 0.08 s and the bar's at 0.115 s.
            put(list, Shape::Cylinder, coin * trs({0, -0.04f * s, 0}, {}, {0.7f * s, 0.04f * s, 0.7f * s}), kGold);
            put(list, Shape::Box, coin * trs({0, -0.1f * s, 0}, {}, {0.1f * s, 0.03f * s, 0.4f * s}), shade(kGold, 0.6f));
            break;
        }
        case Mood::Happy:
            for (int i = 0; i < 2; ++i) {
                // 3.1 is close to half a turn, so the sparkles keep to opposite sides. Only x
                // follows the cosine, so they slide instead of circling.
                const float a = look.time * 2.0f + i * 3.1f + look.seed;
                const Vec3 q{std::cos(a) * 0.35f * s, 0.1f * s * i, 0};
                // Twinkles four times per turn of a, between 0.108 s and 0.18 s.
                const float k = 0.18f * s * (0.6f + 0.4f * std::fabs(std::sin(a * 2.0f)));
                put(list, Shape::Box, at(base, q, {k, k, k}, 45.0f), kSparkle);
            }
            break;
        default: break;
    }
}

void addRoleGear(const Mat4& frame, const Mat4& head, float s, Vec3 chest, float w, const FigureLook& look,
                 DrawList3D& list) {
    switch (look.role) {
        case FigureRole::Visitor: return;  // the level dresses patients: hair, wax, gowns
        // The hair ball is wider and higher than the head but set back: beside an eye its surface
        // is at about 0.42 s against the head's 0.46 s, so the face stays clear.
        case FigureRole::Player:
            // Short hair and a white collar over the player's own colour.
            put(list, Shape::Sphere, at(head, {0, 0.14f * s, -0.05f * s}, {1.06f * s, 0.8f * s, 1.04f * s}), kHair);
            put(list, Shape::Box, at(head, {0, 0.36f * s, 0.32f * s}, {0.7f * s, 0.12f * s, 0.18f * s}, 8.0f), kHair);
            put(list, Shape::Box, frame * trs(chest + Vec3{0, 0.16f * w, -0.02f * w}, {}, {w * 0.5f, w * 0.1f, w * 0.2f}),
                kWhite);
            break;
        case FigureRole::Cashier: {
            // A peaked cap, a white shirt front and a red tie.
            const Color cap = shade(look.clothes, 0.6f);
            // A y size of 0.16 s makes the cap 0.32 s tall, from 0.2 s to 0.52 s, just over the
            // crown at 0.5 s.
            put(list, Shape::Cylinder, at(head, {0, 0.36f * s, 0}, {1.02f * s, 0.16f * s, 1.02f * s}), cap);
            put(list, Shape::Box, at(head, {0, 0.32f * s, 0.5f * s}, {0.8f * s, 0.05f * s, 0.36f * s}), shade(cap, 0.8f));
            put(list, Shape::Box, at(head, {0, 0.48f * s, 0.32f * s}, {0.22f * s, 0.14f * s, 0.06f * s}), kGold);
            put(list, Shape::Box, frame * trs(chest + Vec3{0, 0.05f * w, 0}, {}, {w * 0.34f, w * 0.42f, w * 0.06f}), kWhite);
            // The knot and tie are centred on the shirt's front surface, 0.03 w ahead, so half
            // their depth shows.
            put(list, Shape::Box, frame * trs(chest + Vec3{0, 0.0f, 0.03f * w}, angleAxis(45.0f, Vec3::forward()),
                                              {w * 0.12f, w * 0.12f, w * 0.06f}),
                kRed);
            put(list, Shape::Box, frame * trs(chest + Vec3{0, -0.14f * w, 0.03f * w}, {}, {w * 0.08f, w * 0.26f, w * 0.06f}),
                kRed);
            break;
        }
        case FigureRole::Helper: {
            // A name badge with a red cross, and a stethoscope round the neck.
            const Vec3 badge = chest + Vec3{0.22f * w, 0, 0};
            put(list, Shape::Box, frame * trs(badge, {}, {w * 0.28f, w * 0.2f, w * 0.06f}), kWhite);
            // The bars reach 0.045 w forward against the badge's 0.03 w, which keeps the cross
            // visible.
            put(list, Shape::Box, frame * trs(badge + Vec3{0, 0, 0.02f * w}, {}, {w * 0.16f, w * 0.05f, w * 0.05f}), kRed);
            put(list, Shape::Box, frame * trs(badge + Vec3{0, 0, 0.02f * w}, {}, {w * 0.05f, w * 0.16f, w * 0.05f}), kRed);
            const Color steel{0.3f, 0.32f, 0.36f, 1.0f};
            put(list, Shape::Box, frame * trs(chest + Vec3{-0.16f * w, 0.12f * w, 0}, angleAxis(-12.0f, Vec3::forward()),
                                              {w * 0.05f, w * 0.4f, w * 0.05f}),
                steel);
            put(list, Shape::Sphere, frame * trs(chest + Vec3{-0.2f * w, -0.1f * w, 0.01f * w}, {}, Vec3{1, 1, 1} * (w * 0.12f)),
                steel);
            break;
        }
    }
}

}  // namespace wr::gfx
